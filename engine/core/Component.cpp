/*
 * Gives components their memory from pools by size, and passes enabling and routines on to the
 * World. What it decides itself comes from the flags and the owner: whether a component is active,
 * and whether it is ready for frame calls. Invoke finds methods by name through the type's
 * reflection data.
 */
#include "engine/core/Component.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Sanitizers.h"

namespace engine {

Component::~Component() = default;

// Size-class slabs: each class hands out fixed-size cells from 64 KiB blocks
// and keeps freed cells in a list. Under AddressSanitizer components use the
// plain heap so that use-after-free is still caught.
#if ENGINE_ASAN
void* Component::operator new(std::size_t size) { return ::operator new(size); }
void Component::operator delete(void* p, std::size_t size) { ::operator delete(p, size); }
#else
namespace {
constexpr std::size_t kGrain = 16;
constexpr std::size_t kMaxSlabbed = 1024;
constexpr std::size_t kBlockBytes = 64 * 1024;
struct SizeClass {
  std::vector<void*> freeCells;
  char* next = nullptr;
  char* end = nullptr;
};
SizeClass& ClassFor(std::size_t cell) {
  static SizeClass classes[kMaxSlabbed / kGrain + 1];
  return classes[cell / kGrain];
}
}  // namespace

void* Component::operator new(std::size_t size) {
  // Rounds up to whole grains: 100 bytes take a 112-byte cell, class 7, and a block holds 585 of
  // them.
  std::size_t cell = (size + kGrain - 1) / kGrain * kGrain;
  if (cell > kMaxSlabbed) return ::operator new(size);
  SizeClass& c = ClassFor(cell);
  if (!c.freeCells.empty()) {
    void* p = c.freeCells.back();
    c.freeCells.pop_back();
    return p;
  }
  // Also true for a class not used yet, as both pointers start null. Blocks hold a whole number of
  // cells, so next lands exactly on end.
  if (c.next == c.end) {
    std::size_t count = kBlockBytes / cell;
    c.next = static_cast<char*>(::operator new(count * cell));
    c.end = c.next + count * cell;
  }
  void* p = c.next;
  c.next += cell;
  return p;
}

// Must round as operator new does, or a cell would go to the wrong list. Freed cells are reused;
// their blocks are never returned to the heap.
void Component::operator delete(void* p, std::size_t size) {
  std::size_t cell = (size + kGrain - 1) / kGrain * kGrain;
  if (cell > kMaxSlabbed) {
    ::operator delete(p);
    return;
  }
  ClassFor(cell).freeCells.push_back(p);
}
#endif

// ready_ is a stored result, so this must run again after any of its inputs changes. A started,
// enabled component must have an owner here.
void Component::RefreshReady() { ready_ = started_ && enabled_ && !destroyed_ && owner_->activeInHierarchy(); }

Transform* Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool e) { World::instance().SetEnabled(this, e); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine r, std::string_view name) {
  return World::instance().StartRoutine(this, std::move(r), name);
}
void Component::StopRoutine(RoutineHandle h) { World::instance().StopRoutine(h); }
void Component::StopAllRoutines() { World::instance().StopRoutinesOf(this); }

bool Component::Invoke(std::string_view name, const Value& arg) {
  // type_ is null until it is set from outside this class, and the call then reports false.
  const MethodInfo* m = type_ ? type_->method(name) : nullptr;
  if (!m) return false;
  m->invoke(*this, arg);
  return true;
}

}  // namespace engine
