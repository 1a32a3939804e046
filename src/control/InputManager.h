#pragma once
// Base of the two camera input sources (touch and mouse): the handler types
// of their move, rotate and zoom events, and the event itself. Each source
// keeps its own process-wide events; the camera rig subscribes while it is
// enabled.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class InputManager : public engine::Component {
 public:
  using MoveInputHandler = std::function<void(engine::Vec3 moveVector)>;
  using RotateInputHandler = std::function<void(float rotateAmount)>;
  using ZoomInputHandler = std::function<void(float zoomAmount)>;

  // A process-wide event. Subscribing hands back a token for unsubscribing.
  // Raising calls the subscribers in subscription order; one added during a
  // raise waits for the next raise, and one removed during a raise is not
  // called any more.
  template <class Handler>
  class Event {
   public:
    using Token = std::uint64_t;
    Token Subscribe(Handler h) {
      entries_.push_back({++last_, std::move(h)});
      return last_;
    }
    void Unsubscribe(Token t) {
      std::erase_if(entries_, [t](const Entry& e) { return e.token == t; });
    }
    template <class... A>
    void Raise(A&&... args) {
      if (entries_.empty()) return;
      std::vector<Token> order;
      for (auto& e : entries_) order.push_back(e.token);
      for (Token t : order) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [t](const Entry& e) { return e.token == t; });
        if (it == entries_.end()) continue;
        Handler h = it->handler;  // the subscriber may remove itself while it runs
        h(args...);
      }
    }
    int count() const { return static_cast<int>(entries_.size()); }

   private:
    struct Entry {
      Token token;
      Handler handler;
    };
    std::vector<Entry> entries_;
    Token last_ = 0;
  };

 protected:
  InputManager() = default;
};
