#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/JavaError.h"
#include "engine/platform/JavaObject.h"

namespace engine {

// Makes Java objects by class name, and carries the Java side's messages to
// scene objects. This platform has no Java runtime, so only classes with a
// registered stand-in can be made.
class JavaBridge {
 public:
  // Queues a message from the Java side; safe from any thread. Between frames
  // it reaches the active object named `object`: the first of its components
  // whose message table (methods registered with `externalMethod` taking a
  // string) lists `method` gets `text`. A missing object or a method outside
  // the table is logged as a warning and the message is dropped.
  static void PostMessage(const std::string& object, const std::string& method, const std::string& text);
  // Hands the queued messages over, in the order they came (the engine's
  // frame loop calls it between frames).
  static void DeliverMessages();
  static size_t pendingMessages();

  // Throws JavaError "no Java runtime on this platform: <className>" when no
  // stand-in is registered for the class.
  static std::shared_ptr<JavaObject> MakeObject(const std::string& className);

  using Factory = std::function<std::shared_ptr<JavaObject>()>;
  static void RegisterStandIn(const std::string& className, Factory factory);
  static void ClearStandIns();
};

}  // namespace engine
