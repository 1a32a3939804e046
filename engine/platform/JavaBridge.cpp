#include "engine/platform/JavaBridge.h"

#include <map>

namespace engine {

namespace {

std::map<std::string, JavaBridge::Factory>& standIns() {
  static std::map<std::string, JavaBridge::Factory> factories;
  return factories;
}

}  // namespace

std::shared_ptr<JavaObject> JavaBridge::MakeObject(const std::string& className) {
  auto it = standIns().find(className);
  if (it == standIns().end()) throw JavaError("no Java runtime on this platform: " + className);
  return it->second();
}

void JavaBridge::RegisterStandIn(const std::string& className, Factory factory) {
  standIns()[className] = std::move(factory);
}

void JavaBridge::ClearStandIns() { standIns().clear(); }

}  // namespace engine
