// One calculator session on the engine: entry, a chain of operations, the
// function keys, percent, pi and the memory, as a user would press them.
#include <benchmark/benchmark.h>

#include "calc/calculator.h"

namespace {

void RunSession(calc::Calculator& c) {
  c.Clear();
  for (int d : {1, 2, 3}) c.Digit(d);
  c.Point();
  for (int d : {4, 5}) c.Digit(d);
  c.Operator(calc::kAdd);
  for (int d : {6, 7}) c.Digit(d);
  c.Operator(calc::kMultiply);
  c.Digit(8);
  c.Exponent();
  c.Operator(calc::kSubtract);  // the exponent's sign
  c.Digit(3);
  c.Operator(calc::kDivide);
  c.Digit(7);
  c.Operator(calc::kEquals);
  c.Function(calc::kSquareRoot);
  c.Function(calc::kSquare);
  c.MemoryAdd();
  c.Pi();
  c.Operator(calc::kMultiply);
  c.MemoryRecall();
  c.Function(calc::kReciprocal);
  c.Operator(calc::kEquals);
  for (int d : {5, 0}) c.Digit(d);
  c.Percent();
  c.Digit(2);
  c.Operator(calc::kEquals);
  c.MemoryClear();
}

void BM_CalculatorSession(benchmark::State& state) {
  calc::Calculator c;
  for (auto _ : state) {
    RunSession(c);
    benchmark::DoNotOptimize(c.display().data());
  }
  state.SetItemsProcessed(state.iterations() * 32);  // keys per session
}
BENCHMARK(BM_CalculatorSession);

}  // namespace

BENCHMARK_MAIN();
