#pragma once
// Routines: C++20 coroutines that wait on game time, real time, frames or
// physics steps. A routine belongs to the component that started it (its host)
// and ends unfinished when the host's object is deactivated or destroyed.
// When a routine's body is a member of a component, it also ends once that
// component is gone, so its code never touches a dead `this`.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

enum class WaitKind { None, Seconds, Realtime, NextFrame, Fixed, EndOfFrame };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;        // game or real time to resume at
    uint64_t frame = 0;      // frame in which the wait began
    std::exception_ptr error;
    Life owner;  // the component whose member the body is, if any

    promise_type() = default;
    template <class Self, class... A>
    explicit promise_type(Self& self, A&&...) {
      if constexpr (std::is_base_of_v<Object, std::remove_cvref_t<Self>>) owner = self.lifeToken();
    }

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = o.h_;
      o.h_ = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  promise_type& promise() const { return h_.promise(); }
  void Resume() { h_.resume(); }
  void Reset() {
    if (h_) h_.destroy();
    h_ = nullptr;
  }

 private:
  Handle h_;
};

// Identifies a running routine for StopRoutine; 0 is none.
using RoutineHandle = uint64_t;

namespace detail {
double GameTimeNow();
double RealTimeNow();
uint64_t FrameNow();
}  // namespace detail

// co_await WaitSeconds{1.5f}: resumes once 1.5 s of game time have passed.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::Seconds;
    p.until = detail::GameTimeNow() + seconds;
    p.frame = detail::FrameNow();
  }
  void await_resume() const noexcept {}
};

// co_await WaitRealtime{0.2f}: the same in real (unscaled) time.
struct WaitRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::Realtime;
    p.until = detail::RealTimeNow() + seconds;
    p.frame = detail::FrameNow();
  }
  void await_resume() const noexcept {}
};

// Resumes after the updates of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::NextFrame;
    h.promise().frame = detail::FrameNow();
  }
  void await_resume() const noexcept {}
};

// Resumes after the FixedUpdate calls of the next physics step.
struct WaitFixed {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::Fixed; }
  void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after rendering.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::EndOfFrame;
    h.promise().frame = detail::FrameNow();
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
