#pragma once
// Base of everything a handle can point at (game objects, transforms,
// components), and the handle type `Ref<T>`.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

// Thrown when a handle to a destroyed object is dereferenced.
class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Shared between an object and every handle to it; `alive` turns false when
// the object is really destroyed (at the end of the frame of its Destroy).
// Counted by hand to keep objects small: the update loop walks them.
struct LifeToken {
  uint32_t refs = 1;
  bool alive = true;
};

// An owning pointer to a LifeToken.
class Life {
 public:
  Life() = default;
  static Life Make() {
    Life l;
    l.p_ = new LifeToken();
    return l;
  }
  Life(const Life& o) : p_(o.p_) {
    if (p_) ++p_->refs;
  }
  Life(Life&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  Life& operator=(Life o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~Life() {
    if (p_ && --p_->refs == 0) delete p_;
  }
  explicit operator bool() const { return p_ != nullptr; }
  LifeToken* operator->() const { return p_; }
  bool alive() const { return p_ && p_->alive; }

 private:
  LifeToken* p_ = nullptr;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique among live objects.
  uintptr_t instanceId() const { return reinterpret_cast<uintptr_t>(this); }
  const Life& lifeToken() const { return life_; }
  bool alive() const { return life_->alive; }

 protected:
  void ShareLife(const Life& token) { life_ = token; }
  friend class World;
  friend class GameObject;

 private:
  Life life_;
};

// A handle to an object that may be destroyed under it. Reads as none once its
// target is destroyed; dereferencing it then throws MissingReference.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), life_(p ? p->lifeToken() : Life()) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : ptr_(o.raw()), life_(o.token()) {}

  explicit operator bool() const { return ptr_ && life_.alive(); }
  bool isNone() const { return !static_cast<bool>(*this); }
  // The target, or nullptr when none.
  T* get() const { return *this ? ptr_ : nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  // Rebinds to another target of a related type when it is one, else none.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  // The pointer as stored, even when its target is gone (for remapping only).
  T* raw() const { return ptr_; }
  const Life& token() const { return life_; }

 private:
  T* Checked() const {
    if (!*this) throw MissingReference(ptr_ ? "the object of this reference has been destroyed"
                                            : "the reference is not set");
    return ptr_;
  }
  T* ptr_ = nullptr;
  Life life_;
};

}  // namespace engine
