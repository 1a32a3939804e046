/*
 * Reads timed input events from text and releases them into Input's queue when their frame comes.
 * Parse turns each line into an Entry, Schedule merges entries into the shared pending list, and
 * Feed moves out those that are due. The list stays sorted by frame, with events of the same frame
 * in the order they were added, and both Schedule and Feed depend on that.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/LoadError.h"

namespace engine {

namespace {

// Feed takes events from the front and stops at the first later frame, so additions must go
// through Schedule to keep the order.
std::vector<InputScript::Entry>& Pending() {
  static std::vector<InputScript::Entry> list;  // sorted by frame, stable
  return list;
}

// The words are views into the caller's text, not copies, so that text must outlive them. Runs of
// blanks produce no empty words: "5  key_down A" gives "5", "key_down" and "A".
std::vector<std::string_view> Split(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// Checks the words of one line and puts the file and line number into each error. It keeps a
// reference to the file name, so it must not outlive that string.
class LineParser {
 public:
  LineParser(const std::string& file, int line) : file_(file), line_(line) {}

  [[noreturn]] void Fail(const std::string& problem) const {
    throw LoadError(file_ + ":" + std::to_string(line_) + ": " + problem);
  }

  float Number(std::string_view s, const char* what) const {
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word must be used up, so "1.5x" fails. from_chars also accepts "inf" and "nan",
    // which the isfinite test turns away.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
      Fail(std::string(what) + " \"" + std::string(s) + "\" is not a number");
    return v;
  }

  long Whole(std::string_view s, const char* what) const {
    long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // "12.5" stops at the point and fails here; a value too large for long comes back as an error
    // code and fails too.
    if (ec != std::errc() || p != s.data() + s.size())
      Fail(std::string(what) + " \"" + std::string(s) + "\" is not a whole number");
    return v;
  }

  int Button(std::string_view s) const {
    if (s == "left" || s == "0") return 0;
    if (s == "right" || s == "1") return 1;
    if (s == "middle" || s == "2") return 2;
    Fail("unknown mouse button \"" + std::string(s) + "\" (expected 0, 1, 2, left, right or middle)");
  }

  KeyCode Key(std::string_view s) const {
    KeyCode k = KeyCodeFromName(s);
    // A failed name lookup comes back as None, so a script can't name None as a key either.
    if (k == KeyCode::None || k == KeyCode::Count) Fail("unknown key \"" + std::string(s) + "\"");
    return k;
  }

  void Count(const std::vector<std::string_view>& args, size_t n, const char* usage) const {
    if (args.size() != n) Fail("expected \"" + std::string(usage) + "\"");
  }

 private:
  const std::string& file_;
  int line_;
};

}  // namespace

std::vector<InputScript::Entry> InputScript::Parse(std::string_view text, const std::string& file) {
  std::vector<std::string_view> lines;
  // The <= gives text that ends in a newline one last empty line, which the loop below skips. The
  // last line sets pos past the size, which ends the loop.
  for (size_t pos = 0; pos <= text.size();) {
    size_t end = std::min(text.find('\n', pos), text.size());
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  std::vector<Entry> out;
  for (size_t n = 0; n < lines.size(); ++n) {
    std::string_view line = lines[n];
    // Removes what a Windows line ending leaves behind, which would otherwise stick to the last
    // word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;
    line.remove_prefix(first);
    // Blank and comment lines are counted as well, so the number matches what a text editor shows.
    LineParser p(file, static_cast<int>(n + 1));

    // "<frame> <event> <arguments>"
    auto words = Split(line);
    if (words.size() < 2) p.Fail("expected \"<frame> <event> <arguments>\"");
    long frame = p.Whole(words[0], "frame");
    if (frame < 1) p.Fail("frame " + std::to_string(frame) + " must be 1 or more");
    std::string_view name = words[1];
    Entry e;
    e.frame = static_cast<uint64_t>(frame);
    if (name == "text") {
      // The rest of the line after one space, taken as it is.
      size_t at = static_cast<size_t>(words[1].data() - line.data()) + 4;
      if (at < line.size()) ++at;
      e.event = InputEvent::TextTyped(std::string(line.substr(at)));
      out.push_back(std::move(e));
      continue;
    }
    std::vector<std::string_view> args(words.begin() + 2, words.end());
    // Only a word that starts with # opens a comment. Reading its first character is valid because
    // Split returns no empty words.
    for (size_t i = 0; i < args.size(); ++i)
      if (args[i][0] == '#') {  // a trailing comment
        args.resize(i);
        break;
      }
    if (name == "key_down" || name == "key_up") {
      p.Count(args, 1, name == "key_down" ? "key_down NAME" : "key_up NAME");
      KeyCode k = p.Key(args[0]);
      e.event = name == "key_down" ? InputEvent::KeyDown(k) : InputEvent::KeyUp(k);
    } else if (name == "mouse_move") {
      p.Count(args, 2, "mouse_move X Y");
      e.event = InputEvent::MouseMove({p.Number(args[0], "X"), p.Number(args[1], "Y")});
    } else if (name == "mouse_down" || name == "mouse_up") {
      p.Count(args, 1, name == "mouse_down" ? "mouse_down BUTTON" : "mouse_up BUTTON");
      int b = p.Button(args[0]);
      e.event = name == "mouse_down" ? InputEvent::MouseDown(b) : InputEvent::MouseUp(b);
    } else if (name == "wheel") {
      p.Count(args, 1, "wheel DY");
      e.event = InputEvent::Wheel(p.Number(args[0], "DY"));
    } else if (name == "touch_began" || name == "touch_moved" || name == "touch_ended") {
      p.Count(args, 3, (std::string(name) + " ID X Y").c_str());
      long id = p.Whole(args[0], "finger id");
      if (id < 0) p.Fail("finger id must be 0 or more");
      // long can be wider than int, so the range is checked before the cast below.
      if (id > std::numeric_limits<int>::max())
        p.Fail("finger id " + std::to_string(id) + " is too large (at most " +
               std::to_string(std::numeric_limits<int>::max()) + ")");
      Vec2 at{p.Number(args[1], "X"), p.Number(args[2], "Y")};
      int f = static_cast<int>(id);
      e.event = name == "touch_began"   ? InputEvent::TouchBegan(f, at)
                : name == "touch_moved" ? InputEvent::TouchMoved(f, at)
                                        : InputEvent::TouchEnded(f, at);
    } else {
      p.Fail("unknown event \"" + std::string(name) +
             "\" (expected key_down, key_up, mouse_move, mouse_down, mouse_up, wheel, touch_began, "
             "touch_moved, touch_ended or text)");
    }
    out.push_back(std::move(e));
  }
  // Lines may come in any frame order. A stable sort keeps those of one frame in file order, so a
  // key_down written before its key_up is still applied first.
  std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
  return out;
}

std::vector<InputScript::Entry> InputScript::Load(const std::string& path) {
  auto text = Files::ReadAll(path);
  if (!text) throw LoadError(path + ": cannot read file");
  return Parse(*text, path);
}

// A negative offset counts as 0. At frame count 10, an offset of 2 schedules the event for frame
// 13.
void InputScript::Push(int frameOffset, InputEvent event) {
  uint64_t frame = Time::frameCount() + 1 + static_cast<uint64_t>(std::max(0, frameOffset));
  Schedule({Entry{frame, std::move(event)}});
}

void InputScript::Schedule(const std::vector<Entry>& entries) {
  auto& list = Pending();
  for (auto& e : entries) {
    // upper_bound finds the place after entries of the same frame: a new 3 added to frames 1, 3,
    // 3, 5 goes just before the 5. Events pushed one by one thus keep their order.
    auto at = std::upper_bound(list.begin(), list.end(), e.frame,
                               [](uint64_t f, const Entry& x) { return f < x.frame; });
    list.insert(at, e);
  }
}

void InputScript::Clear() { Pending().clear(); }

// Counts the due entries at the front, moves their events out in order, then erases the emptied
// entries in one go.
void InputScript::Feed(uint64_t frame) {
  auto& list = Pending();
  size_t n = 0;
  while (n < list.size() && list[n].frame <= frame) ++n;
  for (size_t i = 0; i < n; ++i) Input::Enqueue(std::move(list[i].event));
  list.erase(list.begin(), list.begin() + static_cast<long>(n));
}

size_t InputScript::pendingCount() { return Pending().size(); }

}  // namespace engine
