// Huge inputs: the cost per digit key of a long calculator entry, and the
// Enter conversion and ParseNumber per byte of a long pasted text. Each is
// reported per item (key or byte), so a flat line from 1k to 100k keys (or
// 1 KB to 1 MB) is linear work; a line that grows with the size is not.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calc/calculator.h"
#include "numtext/numtext.h"
#include "units/category.h"
#include "units/category_screens.h"

namespace {

// n digit keys from a fresh display, then an operator, which reads the
// whole entry once.
void BM_DigitKeys(benchmark::State& state) {
  const auto keys = static_cast<int>(state.range(0));
  for (auto _ : state) {
    calc::Calculator c;
    for (int i = 0; i < keys; ++i) c.Digit(1 + i % 9);
    c.Operator(calc::kAdd);
    benchmark::DoNotOptimize(c.display().data());
  }
  state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_DigitKeys)->Arg(1000)->Arg(10000)->Arg(100000);

// The same after the point key: each digit is appended.
void BM_DecimalDigitKeys(benchmark::State& state) {
  const auto keys = static_cast<int>(state.range(0));
  for (auto _ : state) {
    calc::Calculator c;
    c.Point();
    for (int i = 0; i < keys; ++i) c.Digit(1 + i % 9);
    c.Operator(calc::kAdd);
    benchmark::DoNotOptimize(c.display().data());
  }
  state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_DecimalDigitKeys)->Arg(1000)->Arg(10000)->Arg(100000);

// Enter in the inches box holding a pasted text of n bytes: "0." and digits,
// a finite value that fills all sixteen boxes.
void BM_EnterOnLongText(benchmark::State& state) {
  const auto bytes = static_cast<std::size_t>(state.range(0));
  const units::UnitArray& array = units::Length().arrays[0];
  const std::string text = "0." + std::string(bytes - 2, '3');
  std::vector<std::string> texts(array.units.size());
  for (auto _ : state) {
    state.PauseTiming();
    texts[0] = text;
    state.ResumeTiming();
    units::EnterConversion(array, texts, 0, "0.00000");
    benchmark::DoNotOptimize(texts.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_EnterOnLongText)->Arg(1 << 10)->Arg(1 << 15)->Arg(1 << 20);

void BM_ParseLongDigits(benchmark::State& state) {
  const std::string text(static_cast<std::size_t>(state.range(0)), '7');
  for (auto _ : state) benchmark::DoNotOptimize(numtext::ParseNumber(text));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseLongDigits)->Arg(1 << 10)->Arg(1 << 15)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();
