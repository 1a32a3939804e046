#include "control/NewCommanderController.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(NewCommanderController);

void NewCommanderController::Reflect(TypeBuilder<NewCommanderController>& t) {
  t.field("sniperMag", &NewCommanderController::sniperMag);
  t.field("bazookaMag", &NewCommanderController::bazookaMag);
  t.field("sniperAmmoText", &NewCommanderController::sniperAmmoText);
  t.field("bazookaAmmoText", &NewCommanderController::bazookaAmmoText);
  t.method("UpdateAmmo", &NewCommanderController::UpdateAmmo);
  t.method("SniperKill", &NewCommanderController::SniperKill);
}

void NewCommanderController::SetCommanderMags(int sniper, int bazooka) {
  sniperMag = sniper;
  bazookaMag = bazooka;
}

void NewCommanderController::UpdateAmmo() {
  if (sniperAmmoText) sniperAmmoText->text = std::to_string(sniperMag);
  if (bazookaAmmoText) bazookaAmmoText->text = std::to_string(bazookaMag);
  if (sniperMag < 1 && bazookaMag < 1) aim = false;
}

void NewCommanderController::Update() {
  const float dt = Time::deltaTime();
  if (sniperHitTimer > 0) sniperHitTimer -= dt;
  else sniperHitCounter = 0;
  if (bazookaHitTimer > 0) bazookaHitTimer -= dt;
  else bazookaHitCounter = 0;
}

void NewCommanderController::SniperKill() {
  sniperHitCounter += 1;
  sniperHitTimer = 5;
}

void NewCommanderController::BazookaKill() {
  bazookaHitCounter += 1;
  bazookaHitTimer = 5;
}
