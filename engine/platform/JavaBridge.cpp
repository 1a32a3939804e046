/*
 * Queues messages from any thread and delivers them to components on the thread that runs the
 * frame's end, and makes Java objects from registered factories. PostMessage and DeliverMessages
 * share a queue under one mutex; JavaMessageModule calls the latter in EndFrame. The factories are
 * kept in a separate map that the mutex does not cover.
 */
#include "engine/platform/JavaBridge.h"

#include <deque>
#include <map>
#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/core/Module.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

std::map<std::string, JavaBridge::Factory>& standIns() {
  static std::map<std::string, JavaBridge::Factory> factories;
  return factories;
}

struct Message {
  std::string object, method, text;
};

std::mutex& queueLock() {
  static std::mutex m;
  return m;
}

std::deque<Message>& queue() {
  static std::deque<Message> q;
  return q;
}

void Deliver(const Message& m) {
  GameObject* go = GameObject::Find(m.object);
  if (!go) {
    Log::Warning("Java message " + m.method + " for \"" + m.object + "\": no active object of that name; dropped");
    return;
  }
  for (const auto& c : go->components()) {
    const MethodInfo* info = c->type().method(m.method);
    // A method of the right name is passed over unless it is marked external and takes a string;
    // the search then goes on with the next component.
    if (!info || !info->external || info->arg != ArgKind::String) continue;
    Component* target = c.get();
    World::instance().SafeCall(target, info->name.c_str(), [&] { info->invoke(*target, Value(m.text)); });
    // The first component that takes the message ends the search, so a second one with the same
    // method gets nothing.
    return;
  }
  Log::Warning("Java message " + m.method + " for \"" + m.object + "\": not a message its components take; dropped");
}

// Delivers the queue at the end of each frame.
class JavaMessageModule : public Module {
 public:
  const char* name() const override { return "JavaMessages"; }
  void EndFrame() override { JavaBridge::DeliverMessages(); }
};

ENGINE_REGISTER_MODULE(JavaMessageModule, 90, [](const RuntimeOptions&) { return std::make_unique<JavaMessageModule>(); });

}  // namespace

void JavaBridge::PostMessage(const std::string& object, const std::string& method, const std::string& text) {
  std::lock_guard<std::mutex> lock(queueLock());
  queue().push_back({object, method, text});
}

size_t JavaBridge::pendingMessages() {
  std::lock_guard<std::mutex> lock(queueLock());
  return queue().size();
}

// Taken out of the queue first, so that a handler posting again (or another
// thread posting meanwhile) waits for the next frame.
void JavaBridge::DeliverMessages() {
  std::deque<Message> now;
  {
    std::lock_guard<std::mutex> lock(queueLock());
    // The swap leaves the shared queue empty, and the lock is released before any handler runs; a
    // handler that posts would otherwise lock the same mutex twice. If A and B are queued and A's
    // handler posts C, this call delivers A and B and C stays pending.
    now.swap(queue());
  }
  for (const Message& m : now) Deliver(m);
}

std::shared_ptr<JavaObject> JavaBridge::MakeObject(const std::string& className) {
  // Looked up with find, since operator[] would add an empty factory for an unknown class.
  auto it = standIns().find(className);
  if (it == standIns().end()) throw JavaError("no Java runtime on this platform: " + className);
  return it->second();
}

void JavaBridge::RegisterStandIn(const std::string& className, Factory factory) {
  // A second registration under the same name replaces the first.
  standIns()[className] = std::move(factory);
}

void JavaBridge::ClearStandIns() { standIns().clear(); }

}  // namespace engine
