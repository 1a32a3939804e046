#pragma once
// Base of everything a handle can point at (game objects, transforms,
// components), and the handle type `Ref<T>`.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Thrown when a handle to a destroyed object is dereferenced.
class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Shared between an object and every handle to it; `alive` turns false when
// the object is really destroyed (at the end of the frame of its Destroy).
struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t instanceId() const { return id_; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
  bool alive() const { return life_->alive; }

 protected:
  void ShareLife(const std::shared_ptr<LifeToken>& token) { life_ = token; }
  friend class World;
  friend class GameObject;

 private:
  std::shared_ptr<LifeToken> life_;
  uint64_t id_;
};

// A handle to an object that may be destroyed under it. Reads as none once its
// target is destroyed; dereferencing it then throws MissingReference.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), life_(p ? p->lifeToken() : nullptr) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : ptr_(o.raw()), life_(o.token()) {}

  explicit operator bool() const { return ptr_ && life_->alive; }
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
  const std::shared_ptr<LifeToken>& token() const { return life_; }

 private:
  T* Checked() const {
    if (!*this) throw MissingReference(ptr_ ? "the object of this reference has been destroyed"
                                            : "the reference is not set");
    return ptr_;
  }
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
