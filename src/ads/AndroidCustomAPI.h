#pragma once
// Receives the ad SDK's answers: the Java side sends each one as a message
// to the object named "AndroidCustomAPI", which survives scene loads. Only
// the methods of this message table can be reached that way.
#include <string>

#include "engine/core/Component.h"

class AndroidCustomAPI : public engine::Component {
 public:
  // The reward was earned: runs the pending reward callback once.
  void OnReward(const std::string& flag);
  void OnFailure(const std::string& flag);
  void OnTestCall(const std::string& text);
  void OnRewardCall(const std::string&) {}

  static void Reflect(engine::TypeBuilder<AndroidCustomAPI>& t);
};
