#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/JavaError.h"
#include "engine/platform/JavaObject.h"

namespace engine {

// Makes Java objects by class name. This platform has no Java runtime, so only
// classes with a registered stand-in can be made.
class JavaBridge {
 public:
  // Throws JavaError "no Java runtime on this platform: <className>" when no
  // stand-in is registered for the class.
  static std::shared_ptr<JavaObject> MakeObject(const std::string& className);

  using Factory = std::function<std::shared_ptr<JavaObject>()>;
  static void RegisterStandIn(const std::string& className, Factory factory);
  static void ClearStandIns();
};

}  // namespace engine
