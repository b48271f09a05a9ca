// The reporters' one question about a run the library hands them: did it end
// without a figure? Google Benchmark 1.8 replaced the run's error_occurred
// flag by its skipped state; bench/CMakeLists.txt says, by the installed
// library's version, which of the two it has.
#pragma once

#include <benchmark/benchmark.h>

inline bool RunFailed(const benchmark::BenchmarkReporter::Run& run) {
#if KX_BENCHMARK_RUN_SKIPPED
  return run.skipped != benchmark::internal::NotSkipped;
#else
  return run.error_occurred;
#endif
}
