#pragma once

#include <string>

namespace engine {

// A Java class on the Java side (phones), reached by calling its static
// methods by name. Tests and desktop builds provide stand-ins.
class JavaObject {
 public:
  virtual ~JavaObject();
  virtual void CallStatic(const std::string& method) = 0;
  virtual void CallStatic(const std::string& method, const std::string& arg) = 0;
};

}  // namespace engine
