#pragma once
// A widget event (a click, a new value): calls stored in data, then the
// listeners code added, in the order they were added. Listeners are not
// copied by Instantiate; stored calls are, with their targets remapped.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/PersistentCall.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  static_assert(sizeof...(Args) <= 1, "a widget event passes at most one value");

  std::vector<PersistentCall> calls;

  // The owner and the event's name, for error messages.
  void SetOwner(const Component* owner, const char* name) {
    owner_ = owner;
    name_ = name;
  }

  // Returns an id for RemoveListener.
  int AddListener(Listener f) {
    listeners_.emplace_back(++nextId_, std::move(f));
    return nextId_;
  }
  bool RemoveListener(int id) { return std::erase_if(listeners_, [&](auto& l) { return l.first == id; }) > 0; }
  // Removes the listeners added in code; the calls from data stay.
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) {
    Value v{};
    if constexpr (sizeof...(Args) == 1) v = Value(args...);
    for (const auto& c : std::vector<PersistentCall>(calls)) c.Invoke(v, owner_, name_);
    auto copy = listeners_;  // listeners may add or remove listeners
    for (auto& [id, f] : copy) {
      try {
        f(args...);
      } catch (const std::exception& e) {
        World::instance().ReportException(owner_, std::string(name_) + " listener", e.what());
      } catch (...) {
        World::instance().ReportException(owner_, std::string(name_) + " listener", "unknown exception");
      }
    }
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 0;
  const Component* owner_ = nullptr;
  const char* name_ = "event";
};

template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
  static std::string TypeName() { return "event"; }
  static void Load(UiEvent<Args...>& v, const Json& j, LoadContext& ctx) {
    FieldCodec<std::vector<PersistentCall>>::Load(v.calls, j, ctx);
  }
  static void Copy(const UiEvent<Args...>& s, UiEvent<Args...>& d, CloneContext& ctx) {
    FieldCodec<std::vector<PersistentCall>>::Copy(s.calls, d.calls, ctx);
  }
  static void Save(const UiEvent<Args...>& v, Json& out) {
    FieldCodec<std::vector<PersistentCall>>::Save(v.calls, out);
  }
};

}  // namespace engine
