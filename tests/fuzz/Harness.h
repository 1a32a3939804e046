#pragma once
// Runs a reader over the inputs of a seeded mutator and reports the first
// inputs that end badly: the seed, the index and a file holding the input.
// A crash, a sanitizer report or an abort is reported the same way before the
// process dies; an input that runs too long is reported as a hang.
//
// FRONTLINE_FUZZ_SEED, FRONTLINE_FUZZ_COUNT and FRONTLINE_FUZZ_INDEX (only that
// input) change a run, FRONTLINE_FUZZ_VERBOSE tells each input's end; FRONTLINE_FUZZ_OUT is the folder for failing inputs
// (default: fuzz-failures under the working folder).
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Sanitizers.h"
#if ENGINE_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

#include "fuzz/Mutator.h"

namespace fuzz {

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// Every file under `dir` (recursively) whose extension is `ext`, in name order.
inline std::vector<std::string> FilesUnder(const std::filesystem::path& dir, const std::string& ext) {
  std::vector<std::filesystem::path> paths;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != std::filesystem::end(it);
       it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ext) paths.push_back(it->path());
  std::sort(paths.begin(), paths.end());
  std::vector<std::string> out;
  for (auto& p : paths) out.push_back(ReadFile(p));
  return out;
}

inline uint64_t EnvNumber(const char* name, uint64_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

// The input being read, for the reports made while the process dies.
struct Current {
  std::atomic<const std::string*> input{nullptr};
  std::atomic<int64_t> startedMs{0};
  const char* reader = "";
  const char* ext = "";
  uint64_t seed = 0;
  std::atomic<uint64_t> index{0};
  std::atomic<bool> reported{false};
  uint64_t clean = 0;  // inputs that loaded; the others ended in an error
};
inline Current& current() {
  static Current c;
  return c;
}

// With FRONTLINE_FUZZ_VERBOSE set, says how each input ended.
inline void Note(const std::string& outcome) {
  static const bool verbose = std::getenv("FRONTLINE_FUZZ_VERBOSE") != nullptr;
  if (verbose) std::fprintf(stderr, "fuzz input %llu: %s\n", static_cast<unsigned long long>(current().index.load()),
                            outcome.c_str());
}

// Readers call this for each input that loaded cleanly.
inline void CountClean() { ++current().clean; }

inline int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Writes the input to the failure folder and says where; returns the path.
inline std::string Report(const std::string& problem, const std::string& input) {
  Current& c = current();
  const char* out = std::getenv("FRONTLINE_FUZZ_OUT");
  std::filesystem::path dir = out && *out ? out : "fuzz-failures";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::filesystem::path file = dir / (std::string(c.reader) + "-seed" + std::to_string(c.seed) + "-input" +
                                      std::to_string(c.index.load()) + c.ext);
  WriteFile(file, input);
  std::string where = std::filesystem::absolute(file, ec).string();
  std::fprintf(stderr,
               "\nfuzz %s: %s\n  seed %llu, input %llu; the input is in %s\n  again: FRONTLINE_FUZZ_SEED=%llu "
               "FRONTLINE_FUZZ_INDEX=%llu\n",
               c.reader, problem.c_str(), static_cast<unsigned long long>(c.seed),
               static_cast<unsigned long long>(c.index.load()), where.c_str(), static_cast<unsigned long long>(c.seed),
               static_cast<unsigned long long>(c.index.load()));
  std::fflush(stderr);
  return where;
}

inline void ReportDying(const char* why) {
  Current& c = current();
  const std::string* in = c.input.load();
  if (!in || c.reported.exchange(true)) return;
  Report(why, *in);
}

inline void OnSignal(int sig) {
  ReportDying(sig == SIGABRT ? "aborted" : "crashed (signal)");
  signal(sig, SIG_DFL);
  raise(sig);
}

inline void InstallDeathReports() {
  static bool done = false;
  if (done) return;
  done = true;
#if ENGINE_ASAN
  __sanitizer_set_death_callback([] { ReportDying("sanitizer report (see above)"); });
#else
  signal(SIGSEGV, OnSignal);
  signal(SIGBUS, OnSignal);
  signal(SIGFPE, OnSignal);
  signal(SIGILL, OnSignal);
#endif
  signal(SIGABRT, OnSignal);
}

struct Options {
  const char* reader;      // names the failure files
  const char* ext;         // extension of the failure files
  uint64_t seed;           // the default seed
  uint64_t count;          // the default number of inputs
  int64_t hangMs = 20000;  // an input that takes longer is a hang
};

struct Summary {
  uint64_t inputs = 0;
  uint64_t failures = 0;
  int64_t totalMs = 0;
  int64_t slowestMs = 0;
};

// Reads input after input with `feed(input, index)`, which returns "" when the input ended
// well (a clear error or a clean load) and what went wrong otherwise. Stops
// after five failures.
inline Summary Run(const Options& o, Mutator& m, const std::function<std::string(const std::string&, uint64_t)>& feed) {
  InstallDeathReports();
  Current& c = current();
  c.reader = o.reader;
  c.ext = o.ext;
  c.seed = EnvNumber("FRONTLINE_FUZZ_SEED", o.seed);
  c.reported = false;
  c.clean = 0;
  const uint64_t count = EnvNumber("FRONTLINE_FUZZ_COUNT", o.count);
  const char* only = std::getenv("FRONTLINE_FUZZ_INDEX");

  std::atomic<bool> stop{false};
  std::thread watchdog([&] {
    while (!stop) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      int64_t started = c.startedMs.load();
      if (started && NowMs() - started > o.hangMs) {
        ReportDying(("hang: still reading after " + std::to_string(o.hangMs) + " ms").c_str());
        std::_Exit(3);
      }
    }
  });

  Summary s;
  const int64_t begin = NowMs();
  const uint64_t first = only && *only ? std::strtoull(only, nullptr, 10) : 0;
  const uint64_t last = only && *only ? first + 1 : count;
  for (uint64_t i = first; i < last && s.failures < 5; ++i) {
    std::string input = m.Make(c.seed, i);
    c.index = i;
    c.input = &input;
    c.startedMs = NowMs();
    std::string problem;
    try {
      problem = feed(input, i);
    } catch (const std::exception& e) {
      problem = std::string("exception escaped the reader: ") + e.what();
    } catch (...) {
      problem = "unknown exception escaped the reader";
    }
    const int64_t took = NowMs() - c.startedMs.load();
    c.startedMs = 0;
    c.input = nullptr;
    s.slowestMs = std::max(s.slowestMs, took);
    ++s.inputs;
    if (!problem.empty()) {
      ++s.failures;
      std::string file = Report(problem, input);
      ADD_FAILURE() << o.reader << ": " << problem << "\n  seed " << c.seed << ", input " << i << ", written to "
                    << file;
    }
  }
  s.totalMs = NowMs() - begin;
  stop = true;
  watchdog.join();
  std::printf("fuzz %s: %llu inputs (%llu loaded, the others refused) in %lld ms (slowest %lld ms), seed %llu\n",
              o.reader, static_cast<unsigned long long>(s.inputs), static_cast<unsigned long long>(c.clean),
              static_cast<long long>(s.totalMs),
              static_cast<long long>(s.slowestMs), static_cast<unsigned long long>(c.seed));
  return s;
}

}  // namespace fuzz
