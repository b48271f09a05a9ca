// Number text conversions against the bare standard calls they wrap.
//
// Each wrapper is measured beside the std::from_chars / std::to_chars call it
// is built on, over the same inputs; the wrapper's own work (finding the
// number's extent, arranging digits, building the result string) should stay
// within kBudget times the bare call. After the usual report the ratios are
// printed, with "OVER BUDGET" beside a ratio beyond it.
//
// The writers return a std::string, and a text longer than 15 characters
// needs a heap allocation; the "...String" benchmarks measure the bare call
// plus building that string, the least any writer with this interface can
// cost, and a second ratio compares the wrapper with that.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "numtext/numtext.h"

namespace {

constexpr double kBudget = 1.3;
constexpr std::size_t kInputs = 1024;

// Values as the conversions produce them: full 17-digit mantissas spread over
// the decades 1E-10 to 1E+14, of either sign.
const std::vector<double>& Values() {
  static const std::vector<double> values = [] {
    std::mt19937_64 engine(42);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> decade(-10, 14);
    std::vector<double> v;
    for (std::size_t i = 0; i < kInputs; ++i) {
      const double x = mantissa(engine) * std::pow(10.0, decade(engine));
      v.push_back(i % 4 == 0 ? -x : x);
    }
    return v;
  }();
  return values;
}

// The texts the screens read back: general-form texts of those values.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    for (double x : Values()) t.push_back(numtext::NumberToText(x));
    return t;
  }();
  return texts;
}

void ParseNumber(benchmark::State& state) {
  const auto& texts = Texts();
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(numtext::ParseNumber(text));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}

void BareFromChars(benchmark::State& state) {
  const auto& texts = Texts();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      double value = 0.0;
      std::from_chars(text.data(), text.data() + text.size(), value);
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}

void NumberToText(benchmark::State& state) {
  const auto& values = Values();
  for (auto _ : state) {
    for (double x : values) benchmark::DoNotOptimize(numtext::NumberToText(x));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

// The bare calls write into a stack buffer, as the wrappers do, and stop
// there: building the returned string is part of the wrapper's cost.
template <std::chars_format kFormat, int kPrecision>
void BareToChars(benchmark::State& state) {
  const auto& values = Values();
  for (auto _ : state) {
    for (double x : values) {
      char buffer[400];
      const auto r = std::to_chars(buffer, buffer + sizeof buffer, x, kFormat, kPrecision);
      benchmark::DoNotOptimize(buffer);
      benchmark::DoNotOptimize(r.ptr);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

// The pattern comes as the settings hold it: a string.
// The bare call and the std::string the writers must return.
template <std::chars_format kFormat, int kPrecision>
void BareToCharsString(benchmark::State& state) {
  const auto& values = Values();
  for (auto _ : state) {
    for (double x : values) {
      char buffer[400];
      const auto r = std::to_chars(buffer, buffer + sizeof buffer, x, kFormat, kPrecision);
      benchmark::DoNotOptimize(std::string(buffer, r.ptr));
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

void FormatNumber(benchmark::State& state, const char* pattern_text) {
  const std::string pattern = pattern_text;
  const auto& values = Values();
  for (auto _ : state) {
    for (double x : values) benchmark::DoNotOptimize(numtext::FormatNumber(x, pattern));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

BENCHMARK(ParseNumber);
BENCHMARK(BareFromChars);
BENCHMARK(NumberToText);
BENCHMARK_TEMPLATE(BareToChars, std::chars_format::scientific, 14)->Name("BareToCharsScientific14");
BENCHMARK_TEMPLATE(BareToCharsString, std::chars_format::scientific, 14)
    ->Name("BareToCharsScientific14String");
BENCHMARK_CAPTURE(FormatNumber, Fixed, "0.00000")->Name("FormatNumberFixed");
BENCHMARK_TEMPLATE(BareToChars, std::chars_format::fixed, 5)->Name("BareToCharsFixed5");
BENCHMARK_TEMPLATE(BareToCharsString, std::chars_format::fixed, 5)->Name("BareToCharsFixed5String");
BENCHMARK_CAPTURE(FormatNumber, Scientific, "0.00000E-")->Name("FormatNumberScientific");
BENCHMARK_TEMPLATE(BareToChars, std::chars_format::scientific, 5)->Name("BareToCharsScientific5");
BENCHMARK_TEMPLATE(BareToCharsString, std::chars_format::scientific, 5)
    ->Name("BareToCharsScientific5String");

// Passes every report on to the console and keeps each benchmark's CPU time
// per iteration (the median when repetitions are asked for).
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") median_[name] = run.GetAdjustedCPUTime();
      } else {
        single_[name] = run.GetAdjustedCPUTime();
      }
    }
  }

  // 0 when the benchmark did not run.
  double Time(const std::string& name) const {
    if (auto it = median_.find(name); it != median_.end()) return it->second;
    if (auto it = single_.find(name); it != single_.end()) return it->second;
    return 0.0;
  }

 private:
  std::map<std::string, double> median_;
  std::map<std::string, double> single_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  struct Pair {
    const char* wrapper;
    const char* bare;
    const char* bare_with_string;  // nullptr for the reader
  };
  const Pair pairs[] = {
      {"ParseNumber", "BareFromChars", nullptr},
      {"NumberToText", "BareToCharsScientific14", "BareToCharsScientific14String"},
      {"FormatNumberFixed", "BareToCharsFixed5", "BareToCharsFixed5String"},
      {"FormatNumberScientific", "BareToCharsScientific5", "BareToCharsScientific5String"}};
  std::printf("\nwrapper / bare call (budget %.2f); wrapper / (bare call + result string)\n",
              kBudget);
  for (const Pair& p : pairs) {
    const double wrapper = reporter.Time(p.wrapper);
    const double bare = reporter.Time(p.bare);
    if (wrapper == 0.0 || bare == 0.0) continue;  // filtered out
    const double ratio = wrapper / bare;
    std::printf("  %-24s / %-24s %5.2f %-12s", p.wrapper, p.bare, ratio,
                ratio <= kBudget ? "ok" : "OVER BUDGET");
    const double floor = p.bare_with_string ? reporter.Time(p.bare_with_string) : 0.0;
    if (floor != 0.0) std::printf("  %5.2f", wrapper / floor);
    std::printf("\n");
  }
  return 0;
}
