#pragma once
// A seeded byte mutator for the loader fuzz tests. Input `index` of a run
// depends only on the seed, the index and the base files, so one failing
// input can be made again on its own.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// splitmix64: small, fast and the same on every platform and library.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint64_t Next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // In [0, n); 0 when n is 0.
  size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }
  bool OneIn(size_t n) { return Below(n) == 0; }

 private:
  uint64_t s_;
};

class Mutator {
 public:
  // `bases`: the files an input starts from; `donors`: where spliced pieces
  // come from (the bases are donors too).
  Mutator(std::vector<std::string> bases, std::vector<std::string> donors)
      : bases_(std::move(bases)), donors_(std::move(donors)) {
    donors_.insert(donors_.end(), bases_.begin(), bases_.end());
  }

  size_t baseCount() const { return bases_.size(); }
  const std::string& base(size_t i) const { return bases_[i]; }

  // A change that knows the format (e.g. one JSON value swapped for
  // another), made to base `b`; used for half of the inputs, which then get
  // a byte change only now and then, so that more of them reach the reader's
  // later checks.
  using Structured = std::function<std::string(Rng&, size_t b)>;
  void SetStructured(Structured f) { structured_ = std::move(f); }

  // Input `index` of the run `seed`; `base` tells which base file it grew from.
  std::string Make(uint64_t seed, uint64_t index, size_t* base = nullptr) {
    Rng r(seed * 0x2545F4914F6CDD1Dull ^ (index + 1) * 0x9E3779B97F4A7C15ull);
    size_t b = r.Below(bases_.size());
    if (base) *base = b;
    if (structured_ && r.OneIn(2)) {
      std::string s = structured_(r, b);
      if (r.OneIn(4)) Step(r, s);
      return s;
    }
    std::string s = bases_[b];
    // Mostly a few small changes, so that inputs get past the first check.
    size_t steps = 1 + (r.OneIn(3) ? r.Below(8) : r.Below(2));
    for (size_t i = 0; i < steps; ++i) Step(r, s);
    return s;
  }

 private:
  static constexpr std::string_view kBytes[] = {"\"", "{", "}", "[", "]", ",", ":", "\n", "\r", std::string_view("\0", 1),
                                                "\xff", "\xc3", "0", "9", "-", ".", "e", "#", "\\", " ", "\t"};
  // Values that tend to sit at the edges of what a field accepts.
  static constexpr std::string_view kWords[] = {
      "-1", "0", "2147483647", "2147483648", "-2147483649", "18446744073709551616", "1e999", "-1e999",
      "1e-999", "-0", "NaN", "null", "true", "\"\"", "[]", "{}", "\"\\u0000\"", "\"\\ud800\"", "\xf0\x9f\x92",
      "\"#\"", "\"@\"", "\"@Missing\"", "\"#/\"", "\"#..\"", "\"../x\"", "99999999999999999999", "4294967297",
  };

  size_t Pos(Rng& r, const std::string& s) { return r.Below(s.size() + 1); }
  size_t Len(Rng& r, size_t most) {
    if (most == 0) return 0;
    size_t cap = r.OneIn(4) ? most : std::min<size_t>(most, 16);
    return 1 + r.Below(cap);
  }

  void Step(Rng& r, std::string& s) {
    switch (r.Below(7)) {
      case 0: {  // flip bits of a few bytes
        if (s.empty()) break;
        size_t at = r.Below(s.size());
        size_t n = std::min(s.size() - at, 1 + r.Below(4));
        for (size_t i = 0; i < n; ++i) s[at + i] = static_cast<char>(s[at + i] ^ (1u << r.Below(8)));
        break;
      }
      case 1: {  // set a byte that means something to a reader
        if (s.empty()) break;
        auto w = kBytes[r.Below(std::size(kBytes))];
        s.replace(r.Below(s.size()), 1, w);
        break;
      }
      case 2: {  // cut a stretch out, or everything after a point
        if (s.empty()) break;
        size_t at = r.Below(s.size());
        if (r.OneIn(4)) s.resize(at);
        else s.erase(at, Len(r, s.size() - at));
        break;
      }
      case 3: {  // repeat a stretch, now and then many times (deep nesting, long lines)
        if (s.empty()) break;
        size_t at = r.Below(s.size());
        std::string piece = s.substr(at, Len(r, std::min<size_t>(s.size() - at, 64)));
        size_t times = r.OneIn(8) ? 100 + r.Below(2000) : 1 + r.Below(4);
        std::string run;
        run.reserve(piece.size() * times);
        for (size_t i = 0; i < times; ++i) run += piece;
        s.insert(at, run);
        break;
      }
      case 4: {  // splice in a stretch of another file
        const std::string& d = donors_[r.Below(donors_.size())];
        if (d.empty()) break;
        size_t from = r.Below(d.size());
        std::string piece = d.substr(from, Len(r, d.size() - from));
        size_t at = Pos(r, s);
        if (r.OneIn(2)) s.insert(at, piece);
        else s.replace(at, std::min(piece.size(), s.size() - at), piece);
        break;
      }
      case 5: {  // put an edge value over a number, a word or a quoted string
        auto w = kWords[r.Below(std::size(kWords))];
        size_t at = Pos(r, s);
        size_t end = at;
        while (end < s.size() && (std::isalnum(static_cast<unsigned char>(s[end])) || s[end] == '.' || s[end] == '-'))
          ++end;
        s.replace(at, end - at, w);
        break;
      }
      case 6: {  // swap two lines
        std::vector<std::pair<size_t, size_t>> lines;
        for (size_t p = 0; p < s.size();) {
          size_t e = s.find('\n', p);
          if (e == std::string::npos) e = s.size();
          lines.push_back({p, e - p});
          p = e + 1;
        }
        if (lines.size() < 2) break;
        auto a = lines[r.Below(lines.size())], b = lines[r.Below(lines.size())];
        if (a.first > b.first) std::swap(a, b);
        if (a.first == b.first) break;
        std::string la = s.substr(a.first, a.second), lb = s.substr(b.first, b.second);
        s.replace(b.first, b.second, la);
        s.replace(a.first, a.second, lb);
        break;
      }
    }
  }

  std::vector<std::string> bases_;
  std::vector<std::string> donors_;
  Structured structured_;
};

}  // namespace fuzz
