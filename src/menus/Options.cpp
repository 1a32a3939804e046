#include "menus/Options.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Options);

void Options::Reflect(TypeBuilder<Options>& t) {
  t.method("ApplicationReload", &Options::ApplicationReload);
  t.method("ApplicationMainMenu", &Options::ApplicationMainMenu);
  t.method("ApplicationQuit", &Options::ApplicationQuit);
}

void Options::ApplicationReload() {
  const std::string scene = SceneManager::GetActiveScene().name;
  Prefs::SetString("Tutorial", scene == "Tutorial" ? "true" : "false");
  Time::setTimeScale(1);
  SceneManager::LoadScene(scene);
}

void Options::ApplicationMainMenu() {
  Time::setTimeScale(1);
  SceneManager::LoadScene(0);
}

void Options::ApplicationQuit() { Application::Quit(); }
