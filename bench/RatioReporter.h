#pragma once
// Runs the registered benchmarks and ends with "<name> ratio: X", the mean
// time per iteration of one benchmark over another of the same run. A
// benchmark repeated counts with its fastest repetition, the one least
// disturbed by whatever else the machine was doing. Its table is plain text:
// a reporter of our own is coloured by default, even into a pipe, whatever
// --benchmark_color says.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter(std::string numerator, std::string denominator)
      : ConsoleReporter(OO_Tabular), numerator_(std::move(numerator)), denominator_(std::move(denominator)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      double t = r.real_accumulated_time / static_cast<double>(r.iterations);
      if (r.benchmark_name().find(numerator_) == 0 && (top_ == 0 || t < top_)) top_ = t;
      if (r.benchmark_name().find(denominator_) == 0 && (bottom_ == 0 || t < bottom_)) bottom_ = t;
    }
  }
  double ratio() const { return bottom_ > 0 ? top_ / bottom_ : 0; }
  // Mean real seconds per iteration of each side (0 when it did not run).
  double numeratorSeconds() const { return top_; }
  double denominatorSeconds() const { return bottom_; }

 private:
  std::string numerator_, denominator_;
  double top_ = 0, bottom_ = 0;
};

// `summary`, when given, prints its own lines just before the ratio line.
inline int RunWithRatio(int argc, char** argv, const char* name, const char* numerator, const char* denominator,
                        const std::function<void(const RatioReporter&)>& summary = {}) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter(numerator, denominator);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (summary) summary(reporter);
  if (reporter.ratio() > 0) std::printf("%s ratio: %.2f\n", name, reporter.ratio());
  return 0;
}
