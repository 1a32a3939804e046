/*
 * Checks that one static Shake call moves enabled receivers, leaves disabled ones alone, and ends
 * with the camera exactly at its starting position. Two objects with the same position run side by
 * side in one Runtime, so the disabled one serves as the control.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraShake.h"

using namespace engine;

namespace {

TEST(CameraShake, AnEnabledReceiverShakesAndSettlesBackADisabledOneStaysStill) {
  Runtime rt;
  auto* on = GameObject::Create("On")->AddComponent<CameraShake>();
  auto* off = GameObject::Create("Off")->AddComponent<CameraShake>();
  on->transform()->setLocalPosition({1, 2, 3});
  off->transform()->setLocalPosition({1, 2, 3});
  off->setEnabled(false);
  rt.Step();
  CameraShake::Shake(0.5f, 0.2f);
  rt.Step();
  EXPECT_TRUE(on->shaking());
  EXPECT_NE(on->transform()->localPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(off->transform()->localPosition(), (Vec3{1, 2, 3}));
  rt.RunFor(0.5f);
  EXPECT_FALSE(on->shaking());
  EXPECT_EQ(on->transform()->localPosition(), (Vec3{1, 2, 3}));
  // Switched off in the middle of a shake, it leaves the camera where it was.
  CameraShake::Shake(0.5f, 1);
  rt.Step();
  on->setEnabled(false);
  // No step runs after the switch-off, so setEnabled itself has to put the position back.
  EXPECT_EQ(on->transform()->localPosition(), (Vec3{1, 2, 3}));
}

}  // namespace
