/*
 * Sets both time values again every frame; 0.12 gives a physics step of 0.0024.
 */
#include "menus/MainMenu_TimeSlowDown.h"

#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(MainMenu_TimeSlowDown);

void MainMenu_TimeSlowDown::Update() {
  engine::Time::setTimeScale(slowMotionSpeed);
  engine::Time::setFixedDeltaTime(slowMotionSpeed * 0.02f);
}
