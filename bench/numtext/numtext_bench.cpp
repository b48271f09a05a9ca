// Number text conversions against the bare standard calls they wrap.
//
// Each wrapper is measured beside the std::from_chars / std::to_chars call it
// is built on, over the same inputs; the wrapper's own work (finding the
// number's extent, trimming the digits, reading the pattern) should stay
// within a budget: ParseNumber within kReadBudget times from_chars, each
// writer within kWriteBudget times its to_chars call. Each pair is also
// measured taking turns (see Paired); after the usual report the ratios are
// printed, with "OVER BUDGET" beside a ratio beyond its budget.
//
// The writers return a NumberText, which holds its characters inline; the
// bare calls write into a buffer on the stack, so the two sides differ only
// by the wrapper's own work. FormatNumber is measured both as the screens
// call it (the display pattern read once per conversion) and with the
// pattern text read again at every call.
#include <benchmark/benchmark.h>

#include "benchmark_run.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "numtext/numtext.h"

namespace {

constexpr double kReadBudget = 1.3;
constexpr double kWriteBudget = 1.5;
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
    for (double x : Values()) t.push_back(numtext::NumberToText(x).str());
    return t;
  }();
  return texts;
}

// One pass over the inputs: each wrapper and the bare call it is built on.
// The bare calls write into a stack buffer, as the writers do, and stop
// there.
void PassParseNumber() {
  for (const std::string& text : Texts()) benchmark::DoNotOptimize(numtext::ParseNumber(text));
}

void PassFromChars() {
  for (const std::string& text : Texts()) {
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    benchmark::DoNotOptimize(value);
  }
}

void PassNumberToText() {
  for (double x : Values()) benchmark::DoNotOptimize(numtext::NumberToText(x));
}

// The pattern comes as the settings hold it: a string.
const std::string kFixedPattern = "0.00000";
const std::string kScientificPattern = "0.00000E-";

template <const std::string& kPattern>
void PassFormatNumber() {
  for (double x : Values()) benchmark::DoNotOptimize(numtext::FormatNumber(x, kPattern));
}

// As a screen writes its boxes: the pattern read once for the whole pass
// (one pass writes as many numbers as 64 conversions of the largest screen).
template <const std::string& kPattern>
void PassFormatNumberRead() {
  const numtext::DisplayPattern pattern = numtext::ReadPattern(kPattern);
  for (double x : Values()) benchmark::DoNotOptimize(numtext::FormatNumber(x, pattern));
}

template <std::chars_format kFormat, int kPrecision>
void PassToChars() {
  for (double x : Values()) {
    char buffer[400];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, x, kFormat, kPrecision);
    benchmark::DoNotOptimize(buffer);
    benchmark::DoNotOptimize(r.ptr);
  }
}

constexpr auto PassToCharsGeneral15 = PassToChars<std::chars_format::general, 15>;
constexpr auto PassToCharsScientific14 = PassToChars<std::chars_format::scientific, 14>;
constexpr auto PassToCharsFixed5 = PassToChars<std::chars_format::fixed, 5>;
constexpr auto PassToCharsScientific5 = PassToChars<std::chars_format::scientific, 5>;

using Pass = void (*)();

// Each side on its own, as the usual report shows it.
void Alone(benchmark::State& state, Pass pass) {
  for (auto _ : state) pass();
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kInputs));
}

// The wrapper and its bare call taking turns: each iteration times one pass
// of each (in alternating order) and keeps the ratio of the two; the median
// of those ratios is reported as the counter "ratio". A machine whose speed
// drifts while the benchmarks run (other load, clock changes) slows both
// halves of a pair alike, so this ratio is much steadier than the quotient
// of two benchmarks timed minutes apart.
double Seconds(Pass pass) {
  const auto start = std::chrono::steady_clock::now();
  pass();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Paired(benchmark::State& state, Pass wrapper, Pass bare) {
  std::vector<double> ratios;
  bool wrapper_first = false;
  for (auto _ : state) {
    double w = 0.0;
    double b = 0.0;
    if (wrapper_first) {
      w = Seconds(wrapper);
      b = Seconds(bare);
    } else {
      b = Seconds(bare);
      w = Seconds(wrapper);
    }
    wrapper_first = !wrapper_first;
    ratios.push_back(w / b);
  }
  const auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
  std::nth_element(ratios.begin(), middle, ratios.end());
  state.counters["ratio"] = ratios.empty() ? 0.0 : *middle;
}

BENCHMARK_CAPTURE(Alone, ParseNumber, PassParseNumber)->Name("ParseNumber");
BENCHMARK_CAPTURE(Alone, BareFromChars, PassFromChars)->Name("BareFromChars");
BENCHMARK_CAPTURE(Alone, NumberToText, PassNumberToText)->Name("NumberToText");
BENCHMARK_CAPTURE(Alone, BareToCharsGeneral15, PassToCharsGeneral15)->Name("BareToCharsGeneral15");
BENCHMARK_CAPTURE(Alone, BareToCharsScientific14, PassToCharsScientific14)
    ->Name("BareToCharsScientific14");
BENCHMARK_CAPTURE(Alone, FormatNumberFixedText, PassFormatNumber<kFixedPattern>)
    ->Name("FormatNumberFixedText");
BENCHMARK_CAPTURE(Alone, BareToCharsFixed5, PassToCharsFixed5)->Name("BareToCharsFixed5");
BENCHMARK_CAPTURE(Alone, FormatNumberScientificText, PassFormatNumber<kScientificPattern>)
    ->Name("FormatNumberScientificText");
BENCHMARK_CAPTURE(Alone, BareToCharsScientific5, PassToCharsScientific5)
    ->Name("BareToCharsScientific5");
BENCHMARK_CAPTURE(Alone, FormatNumberFixed, PassFormatNumberRead<kFixedPattern>)
    ->Name("FormatNumberFixed");
BENCHMARK_CAPTURE(Alone, FormatNumberScientific, PassFormatNumberRead<kScientificPattern>)
    ->Name("FormatNumberScientific");

BENCHMARK_CAPTURE(Paired, ParseNumber, PassParseNumber, PassFromChars)->Name("Paired/ParseNumber");
BENCHMARK_CAPTURE(Paired, NumberToText, PassNumberToText, PassToCharsGeneral15)
    ->Name("Paired/NumberToText");
BENCHMARK_CAPTURE(Paired, NumberToTextScientific14, PassNumberToText, PassToCharsScientific14)
    ->Name("Paired/NumberToTextScientific14");
BENCHMARK_CAPTURE(Paired, FormatNumberFixedText, PassFormatNumber<kFixedPattern>, PassToCharsFixed5)
    ->Name("Paired/FormatNumberFixedText");
BENCHMARK_CAPTURE(Paired, FormatNumberScientificText, PassFormatNumber<kScientificPattern>,
                  PassToCharsScientific5)
    ->Name("Paired/FormatNumberScientificText");
BENCHMARK_CAPTURE(Paired, FormatNumberFixed, PassFormatNumberRead<kFixedPattern>, PassToCharsFixed5)
    ->Name("Paired/FormatNumberFixed");
BENCHMARK_CAPTURE(Paired, FormatNumberScientific, PassFormatNumberRead<kScientificPattern>,
                  PassToCharsScientific5)
    ->Name("Paired/FormatNumberScientific");

// Passes every report on to the console and keeps each benchmark's CPU time
// per iteration and its "ratio" counter (the medians when repetitions are
// asked for).
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (RunFailed(run)) continue;
      const std::string name = run.run_name.function_name;
      const auto ratio = run.counters.find("ratio");
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name != "median") continue;
        median_[name] = run.GetAdjustedCPUTime();
        if (ratio != run.counters.end()) median_ratio_[name] = ratio->second;
      } else {
        single_[name] = run.GetAdjustedCPUTime();
        if (ratio != run.counters.end()) single_ratio_[name] = ratio->second;
      }
    }
  }

  // 0 when the benchmark did not run.
  double Time(const std::string& name) const {
    if (auto it = median_.find(name); it != median_.end()) return it->second;
    if (auto it = single_.find(name); it != single_.end()) return it->second;
    return 0.0;
  }

  double Ratio(const std::string& name) const {
    if (auto it = median_ratio_.find(name); it != median_ratio_.end()) return it->second;
    if (auto it = single_ratio_.find(name); it != single_ratio_.end()) return it->second;
    return 0.0;
  }

 private:
  std::map<std::string, double> median_;
  std::map<std::string, double> single_;
  std::map<std::string, double> median_ratio_;
  std::map<std::string, double> single_ratio_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  // FormatNumber is judged as the screens call it, with the pattern read
  // once for all the boxes of a conversion. With the pattern text read again
  // at every call (the "Text" pairs) it does work the bare call has no part
  // in; that figure is shown beside, unjudged, as is NumberToText beside the
  // scientific to_chars call that gives the same 15 digits.
  struct Pair {
    const char* name;  // of the paired benchmark, after "Paired/"
    const char* wrapper;
    const char* bare;
    double budget;  // 0: shown, not judged
  };
  const Pair pairs[] = {
      {"ParseNumber", "ParseNumber", "BareFromChars", kReadBudget},
      {"NumberToText", "NumberToText", "BareToCharsGeneral15", kWriteBudget},
      {"FormatNumberFixed", "FormatNumberFixed", "BareToCharsFixed5", kWriteBudget},
      {"FormatNumberScientific", "FormatNumberScientific", "BareToCharsScientific5", kWriteBudget},
      {"FormatNumberFixedText", "FormatNumberFixedText", "BareToCharsFixed5", 0.0},
      {"FormatNumberScientificText", "FormatNumberScientificText", "BareToCharsScientific5", 0.0},
      {"NumberToTextScientific14", "NumberToText", "BareToCharsScientific14", 0.0}};
  // The verdict is the paired ratio; the quotient of the two benchmarks run
  // on their own is shown beside it.
  std::printf("\nwrapper / bare call, paired (budget); quotient of the separate runs\n");
  for (const Pair& p : pairs) {
    const double paired = reporter.Ratio(std::string("Paired/") + p.name);
    const double wrapper = reporter.Time(p.wrapper);
    const double bare = reporter.Time(p.bare);
    if (paired == 0.0 && (wrapper == 0.0 || bare == 0.0)) continue;  // filtered out
    std::printf("  %-26s / %-24s", p.wrapper, p.bare);
    char verdict[32] = "(unjudged)";
    if (p.budget != 0.0) {
      std::snprintf(verdict, sizeof verdict, "%s <= %.1f",
                    paired <= p.budget ? "ok" : "OVER BUDGET", p.budget);
    }
    if (paired != 0.0) {
      std::printf(" %5.2f %-17s", paired, verdict);
    } else {
      std::printf(" %5s %-17s", "-", "");
    }
    if (wrapper != 0.0 && bare != 0.0) std::printf(" %5.2f", wrapper / bare);
    std::printf("\n");
  }
  return 0;
}
