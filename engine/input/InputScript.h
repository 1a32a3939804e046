#pragma once
// Scripted input: a text file of timed events that replays through the same
// queue as the window's events (see docs/input-script.md), and the schedule
// that tests push events into.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class InputScript {
 public:
  struct Entry {
    uint64_t frame = 0;  // 1-based, counted from the first frame of the run
    InputEvent event;
  };

  // Throws LoadError "file:line: problem" on the first bad line.
  static std::vector<Entry> Parse(std::string_view text, const std::string& file);
  static std::vector<Entry> Load(const std::string& path);

  // Schedules an event for the start of the frame `frameOffset` frames after
  // the next one (0: the next frame).
  static void Push(int frameOffset, InputEvent event);
  // Adds entries with absolute frame numbers.
  static void Schedule(const std::vector<Entry>& entries);
  static void Clear();
  // Moves the events due at `frame` (and any overdue) into Input's queue, in order.
  static void Feed(uint64_t frame);
  static size_t pendingCount();
};

}  // namespace engine
