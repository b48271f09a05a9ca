// The Enter conversion of every category screen, on the pure function,
// beside a floor made of the bare standard calls.
//
// For each unit array of each category, "Enter/<category>/<array>" types a
// number into the first box the array fills and runs EnterConversion with
// the default display pattern. "Floor/<category>/<array>" does, for the same
// count of boxes, what any conversion must at least do: one std::from_chars of
// the typed text, one division and one std::to_chars in fixed form with the
// pattern's places, stored into the box's string. Both cycle through the same
// typed texts.
//
// Categories whose tables have no unit array yet are skipped. After the usual
// report, each conversion's time and its ratio to its floor are printed; the
// exit status is 1 when the largest array (Length's sixteen boxes) exceeds
// kFloorBudget times its floor or any conversion takes kAbsoluteBudgetNs or
// more.
#include <benchmark/benchmark.h>

#include "benchmark_run.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "units/category.h"
#include "units/category_screens.h"

namespace {

constexpr double kFloorBudget = 1.5;
constexpr double kAbsoluteBudgetNs = 2000.0;

// The display pattern of the default settings and its decimal places.
constexpr std::string_view kPattern = "0.00000";
constexpr int kPatternPlaces = 5;
constexpr std::string_view kScientificPattern = "0.00000E-";

// What a user types: small and large, whole and fractional, with exponents.
const char* const kTyped[] = {"1234.5",     "0.001", "72",   "3.5E+3",
                              "98765.4321", "1",     "0.25", "6.02E-7"};
constexpr std::size_t kTypedCount = sizeof kTyped / sizeof kTyped[0];

struct Entry {
  const char* name;
  const units::Category& (*category)();
};

const Entry kCategories[] = {
    {"Length", units::Length},     {"Volume", units::Volume},
    {"Mass", units::Mass},         {"Area", units::Area},
    {"Time", units::Time},         {"Temperature", units::Temperature},
    {"Velocity", units::Velocity}, {"EnergyAndPower", units::EnergyAndPower},
    {"Pressure", units::Pressure},
};

// The box typed into: the first one by index that is not the base box, so
// that the conversion takes its full path through the base box. An array of
// one box has only its base.
int TypedBox(const units::UnitArray& array) {
  if (array.units.size() == 1) return array.base;
  return array.base == 0 ? 1 : 0;
}

void Enter(benchmark::State& state, const units::UnitArray* array, std::string_view pattern) {
  std::vector<std::string> texts(array->units.size());
  const int typed = TypedBox(*array);
  std::size_t next = 0;
  for (auto _ : state) {
    texts[static_cast<std::size_t>(typed)] = kTyped[next];
    next = (next + 1) % kTypedCount;
    units::EnterConversion(*array, texts, typed, pattern);
    benchmark::DoNotOptimize(texts.data());
    benchmark::ClobberMemory();
  }
  state.counters["boxes"] = static_cast<double>(array->units.size());
}

// One from_chars, one division and one to_chars (fixed) per box.
void Floor(benchmark::State& state, std::size_t boxes) {
  std::vector<std::string> texts(boxes);
  // Divisors the compiler cannot fold: read from memory on every pass.
  std::vector<double> divisors;
  divisors.reserve(boxes);
  for (std::size_t k = 0; k < boxes; ++k) divisors.push_back(1.0 + 11.0 * static_cast<double>(k));
  std::size_t next = 0;
  for (auto _ : state) {
    const std::string_view typed = kTyped[next];
    next = (next + 1) % kTypedCount;
    for (std::size_t k = 0; k < boxes; ++k) {
      double value = 0.0;
      std::from_chars(typed.data(), typed.data() + typed.size(), value);
      value /= divisors[k];
      char buffer[400];
      const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                   kPatternPlaces);
      texts[k].assign(buffer, r.ptr);
    }
    benchmark::DoNotOptimize(texts.data());
    benchmark::ClobberMemory();
  }
  state.counters["boxes"] = static_cast<double>(boxes);
}

// Passes every report on to the console and keeps each benchmark's CPU time
// per iteration in nanoseconds (the median when repetitions are asked for).
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (RunFailed(run)) continue;
      const std::string name = run.run_name.function_name;
      const double ns = run.GetAdjustedCPUTime() *
                        benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                        benchmark::GetTimeUnitMultiplier(run.time_unit);
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") median_[name] = ns;
      } else {
        single_[name] = ns;
      }
    }
  }

  // 0 when the benchmark did not run.
  double Nanoseconds(const std::string& name) const {
    if (auto it = median_.find(name); it != median_.end()) return it->second;
    if (auto it = single_.find(name); it != single_.end()) return it->second;
    return 0.0;
  }

 private:
  std::map<std::string, double> median_;
  std::map<std::string, double> single_;
};

struct Registered {
  std::string label;  // "Length/c"
  std::size_t boxes;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  std::vector<Registered> registered;
  std::map<std::size_t, bool> floors;  // box counts that have a floor
  for (const Entry& entry : kCategories) {
    const units::Category& category = entry.category();
    for (const units::UnitArray& array : category.arrays) {
      if (array.units.empty()) continue;
      std::string label = std::string(entry.name) + "/" + std::string(array.name);
      benchmark::RegisterBenchmark(("Enter/" + label).c_str(), Enter, &array, kPattern);
      if (registered.empty()) {
        // The largest array comes first: also its scientific pattern.
        benchmark::RegisterBenchmark(("EnterScientific/" + label).c_str(), Enter, &array,
                                     kScientificPattern);
      }
      const std::size_t boxes = array.units.size();
      if (!floors[boxes]) {
        floors[boxes] = true;
        benchmark::RegisterBenchmark(("Floor/" + std::to_string(boxes)).c_str(), Floor, boxes);
      }
      registered.push_back({std::move(label), boxes});
    }
  }
  if (registered.empty()) {
    std::printf("no category has a unit array yet\n");
    return 0;
  }

  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  // The largest array carries the floor budget; every array the absolute one.
  std::size_t largest = 0;
  for (const Registered& r : registered) largest = std::max(largest, r.boxes);
  bool within_budget = true;
  std::printf(
      "\nconversion / floor of as many boxes (budget %.2f for the %zu-box array; every "
      "conversion under %.0f ns)\n",
      kFloorBudget, largest, kAbsoluteBudgetNs);
  for (const Registered& r : registered) {
    const double enter = reporter.Nanoseconds("Enter/" + r.label);
    const double floor = reporter.Nanoseconds("Floor/" + std::to_string(r.boxes));
    if (enter == 0.0 || floor == 0.0) continue;  // filtered out
    const double ratio = enter / floor;
    const bool ratio_ok = r.boxes != largest || ratio <= kFloorBudget;
    const bool time_ok = enter < kAbsoluteBudgetNs;
    within_budget = within_budget && ratio_ok && time_ok;
    std::printf("  %-24s %3zu boxes %8.1f ns  floor %7.1f ns  ratio %5.2f  %s\n", r.label.c_str(),
                r.boxes, enter, floor, ratio, ratio_ok && time_ok ? "ok" : "OVER BUDGET");
  }
  return within_budget ? 0 : 1;
}
