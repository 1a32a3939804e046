#pragma once
// The physics world's table of touching pairs: open addressing over one array
// from a 64-bit key (never 0 or 1) to a value, so that the lookups of every
// contact of a step touch little memory. An erased entry leaves a marker that
// is dropped when the table is next rebuilt.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <class V>
class PairMap {
 public:
  V* find(uint64_t key) {
    if (slots_.empty()) return nullptr;
    for (size_t i = Hash(key) & mask_;; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (s.key == key) return &s.value;
      if (s.key == kEmpty) return nullptr;
    }
  }

  // For a key that is not in the table.
  V& insert(uint64_t key) {
    if ((used_ + 1) * 2 > slots_.size()) Rebuild();
    size_t i = Hash(key) & mask_;
    while (slots_[i].key != kEmpty && slots_[i].key != kErased) i = (i + 1) & mask_;
    if (slots_[i].key == kEmpty) ++used_;
    ++live_;
    slots_[i].key = key;
    slots_[i].value = V();
    return slots_[i].value;
  }

  void erase(uint64_t key) {
    if (slots_.empty()) return;
    for (size_t i = Hash(key) & mask_;; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (s.key == kEmpty) return;
      if (s.key == key) {
        s.key = kErased;
        --live_;
        return;
      }
    }
  }

  // Erases every entry for which `erase(value)` says so.
  template <class F>
  void eraseIf(F&& erase) {
    for (Slot& s : slots_)
      if (s.key != kEmpty && s.key != kErased && erase(s.value)) {
        s.key = kErased;
        --live_;
      }
  }

  size_t size() const { return live_; }
  void clear() {
    slots_.clear();
    live_ = used_ = 0;
    mask_ = 0;
  }

 private:
  static constexpr uint64_t kEmpty = 0, kErased = 1;
  struct Slot {
    uint64_t key = kEmpty;
    V value{};
  };

  static size_t Hash(uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    return static_cast<size_t>(k);
  }

  // Room for twice the live entries, at least; markers are left behind.
  void Rebuild() {
    size_t size = 64;
    while (size < (live_ + 1) * 4) size *= 2;
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(size, Slot());
    mask_ = size - 1;
    used_ = live_;
    for (Slot& s : old)
      if (s.key != kEmpty && s.key != kErased) {
        size_t i = Hash(s.key) & mask_;
        while (slots_[i].key != kEmpty) i = (i + 1) & mask_;
        slots_[i] = std::move(s);
      }
  }

  std::vector<Slot> slots_;
  size_t live_ = 0, used_ = 0;  // used: live entries and markers
  size_t mask_ = 0;
};

}  // namespace engine
