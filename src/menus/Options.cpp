/*
 * Restores the player's settings from Prefs, applies them to the quality, audio and screen
 * services, and stores later changes. Start finds the scene's tagged objects, then sets the
 * dropdowns and sliders from the stored values, with defaults by processor count where a key is
 * absent. Later changes come in through the methods registered in Reflect. Start must set
 * processorcount before high() is asked, and BuildLabels must fill the label list before
 * SetResolution reads it. Update keeps the music going and passes Escape to BackKey.
 */
#include "menus/Options.h"

#include <algorithm>
#include <cmath>

#include "ads/AndroidCustomAPI.h"
#include "battle/Core.h"
#include "control/MouseController.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Format.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Quality.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/CanvasManager.h"
#include "progression/ItemManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Options);

void Options::Reflect(TypeBuilder<Options>& t) {
  t.field("resolutionDropdwon", &Options::resolutionDropdwon);
  t.field("TextureDropdown", &Options::TextureDropdown);
  t.field("ppDropdown", &Options::ppDropdown);
  t.field("cameraShakeDropdown", &Options::cameraShakeDropdown);
  t.field("shadowsDropdown", &Options::shadowsDropdown);
  t.field("antiAliasingDropdown", &Options::antiAliasingDropdown);
  t.field("audioSlider", &Options::audioSlider);
  t.field("musicSlider", &Options::musicSlider);
  t.field("cameraSenSilder", &Options::cameraSenSilder);
  t.field("cloudsProjector", &Options::cloudsProjector);
  t.field("cameraFocalLengthext", &Options::cameraFocalLengthext);
  t.field("musics", &Options::musics);
  t.field("TutorialMenu", &Options::TutorialMenu);
  t.field("AD_ChoiceMenu", &Options::AD_ChoiceMenu);
  t.field("advertisePrefab", &Options::advertisePrefab);
  t.method("ChangeShadows", &Options::ChangeShadows);
  t.method("ChangeTexture", &Options::ChangeTexture);
  t.method("ChangePP", &Options::ChangePP);
  t.method("ChangeAntiAliasing", &Options::ChangeAntiAliasing);
  t.method("ChangeClouds", &Options::ChangeClouds);
  t.method("SetResolution", &Options::SetResolution);
  t.method("GetResolutions", &Options::GetResolutions);
  t.method("ResetOptions", &Options::ResetOptions);
  t.method("SetCameraSpeed", &Options::SetCameraSpeed);
  t.method("SetCameraFOV", &Options::SetCameraFOV);
  t.method("SetVolume", &Options::SetVolume);
  t.method("SetMusicVolume", &Options::SetMusicVolume);
  t.method("BackUI", &Options::BackUI);
  t.method("ApplicationReload", &Options::ApplicationReload);
  t.method("ApplicationMainMenu", &Options::ApplicationMainMenu);
  t.method("ApplicationQuit", &Options::ApplicationQuit);
  t.method("GainHP", &Options::GainHP);
}

namespace {

template <class T>
T* Tagged(const char* tag) {
  // Null both when no object bears the tag and when the object lacks the component, so callers
  // test one pointer.
  GameObject* go = GameObject::FindWithTag(tag);
  return go ? go->GetComponent<T>() : nullptr;
}

// A scene may leave a dropdown unset. Setting the value can run the dropdown's change handler,
// which is why GetResolutions raises showingCurrent_ around one call.
void Select(Dropdown* d, int entry) {
  if (d) d->setValue(entry);
}

// A stored digit "0".."3", or -1 for an absent or other value.
int StoredDigit(const char* key) {
  if (!Prefs::HasKey(key)) return -1;
  const std::string v = Prefs::GetString(key);
  // The length test comes first, so an empty string is never indexed and "12" is refused; "2"
  // gives '2' - '0' = 2.
  return v.size() == 1 && v[0] >= '0' && v[0] <= '3' ? v[0] - '0' : -1;
}

// The refresh rate is left out, so one size at 60 and at 144 Hz gives the same text and
// BuildLabels can drop the repeat. SetResolution parses this text back and relies on the " x "
// between the numbers.
std::string Label(const Resolution& r) { return std::to_string(r.width) + " x " + std::to_string(r.height); }

}  // namespace

// The receiver of the ad SDK's messages, kept across scenes: a copy of the
// template is made only while none is kept, so scene loads do not pile up
// copies each with a bridge of its own.
void Options::Awake() {
  GameObject* receiver = GameObject::Find("AndroidCustomAPI");
  if (!receiver && advertisePrefab) {
    advertise = Instantiate(advertisePrefab.get());
    // Find looks by name, so the copy must bear exactly this one for the next scene's Awake to
    // meet it.
    advertise->name = "AndroidCustomAPI";
    receiver = advertise.get();
  }
  if (!receiver) receiver = GameObject::Create("AndroidCustomAPI");
  // Covers a template without the bridge as well as the bare object created above; a bridge
  // already there is kept.
  if (!receiver->GetComponent<AndroidCustomAPI>()) receiver->AddComponent<AndroidCustomAPI>();
  KeepAcrossLoads(receiver);
}

void Options::Start() {
  // Both answers of the prompt store 2, so any other value brings it up.
  if (Prefs::GetInt("tips") != 2 && TutorialMenu) TutorialMenu->SetActive(true);
  core = Tagged<Core>("Core");
  im = Tagged<ItemManager>("ItemManager");
  canvasManager = Tagged<CanvasManager>("CanvasManager");
  audioSource = GetComponent<AudioSource>();
  // The level-up card panel, counted from the end of the HUD's children.
  if (core && core->mainCanvases.size() > 1 && core->mainCanvases[1]) {
    Transform* hud = core->mainCanvases[1]->transform();
    // With 10 children the panel is child 3 in HoldTheLine and child 4 in the other modes. A HUD
    // with too few children gives a negative index, and upgradeUI stays null.
    const int i = hud->childCount() - (core->gameMode == Core::GameMode::HoldTheLine ? 7 : 6);
    if (i >= 0 && i < hud->childCount()) upgradeUI = hud->GetChild(i)->gameObject();
  }
  // The base that SetCameraFOV scales. It is read once, so later slider moves do not compound.
  if (Camera* cam = Camera::main()) mainCameraFocalLenth = cam->focalLength();
  processorcount = Application::processorCount();

  // This may apply a stored resolution, which re-scales the HUD through core and canvasManager, so
  // the look-ups above must come first.
  GetResolutions();

  // The "clouds" value is shown by cameraShakeDropdown: entry 1 for a stored 1, entry 0 for the
  // rest. An odd value such as 5 is also rewritten to 0.
  if (Prefs::GetInt("clouds") == 1) {
    Select(cameraShakeDropdown.get(), 1);
  } else {
    Select(cameraShakeDropdown.get(), 0);
    if (Prefs::GetInt("clouds") != 0) Prefs::SetInt("clouds", 0);
  }

  // An absent key takes entry 0 with more than three processors and entry 1 otherwise. A stored
  // "0" or "1" is applied through ChangeShadows, and other text leaves the dropdown alone.
  if (!Prefs::HasKey("shadows")) {
    Select(shadowsDropdown.get(), high() ? 0 : 1);
    Prefs::SetString("shadows", high() ? "0" : "1");
  } else if (Prefs::GetString("shadows") == "0") {
    Select(shadowsDropdown.get(), 0);
    ChangeShadows(0);
  } else if (Prefs::GetString("shadows") == "1") {
    Select(shadowsDropdown.get(), 1);
    ChangeShadows(1);
  }

  // A stored size outside 0..3 counts as absent.
  if (const int texture = StoredDigit("texture"); texture < 0) {
    Select(TextureDropdown.get(), high() ? 0 : 2);
    Prefs::SetString("texture", high() ? "0" : "2");
  } else {
    Select(TextureDropdown.get(), texture);
  }

  // The stored text is one more than the entry: "1" belongs to entry 0 and "2" to entry 1, as
  // ChangePP writes them.
  if (!Prefs::HasKey("pp")) {
    Select(ppDropdown.get(), high() ? 0 : 1);
    Prefs::SetString("pp", high() ? "1" : "2");
  } else if (Prefs::GetString("pp") == "1") {
    Select(ppDropdown.get(), 0);
  } else if (Prefs::GetString("pp") == "2") {
    Select(ppDropdown.get(), 1);
  }

  // Here the stored digit is the entry itself, unlike "pp". A present key with a value outside
  // 0..3 changes neither the dropdown nor the store.
  if (!Prefs::HasKey("antiAlaising")) {
    Select(antiAliasingDropdown.get(), high() ? 1 : 3);
    Prefs::SetString("antiAlaising", high() ? "1" : "3");
  } else if (const int aa = StoredDigit("antiAlaising"); aa >= 0) {
    Select(antiAliasingDropdown.get(), aa);
    Prefs::SetString("antiAlaising", std::to_string(aa));
  }

  if (high() && cameraSenSilder && im) {
    cameraSenSilder->setValue(im->camera_Sen);
    SetCameraSpeed(im->camera_Sen);
  }

  RestoreVolume("Audio", "AudioVol", audioSlider.get());
  RestoreVolume("music", "MusicVol", musicSlider.get());
}

// An absent key reads 0 and so sets full volume, as a stored 0 does.
void Options::RestoreVolume(const char* key, const char* parameter, Slider* slider) {
  const float v = Prefs::GetFloat(key);
  float db = 0, shown = 1;
  // The mixer takes decibels: 1 gives 0, 0.5 about -6 and 0.001 gives -60. Smaller values skip the
  // logarithm, which has no finite result at 0, and keep the full-volume default; a stored -80 is
  // the exception and sets -80 dB with the slider at 0.
  if (v >= 0.001f) {
    db = 20 * std::log10(v);
    shown = v;
  } else if (v == -80) {
    db = -80;
    shown = 0;
  }
  AudioMixer::SetFloat(parameter, db);
  if (slider) slider->setValue(shown);
}

void Options::ChangeShadows(int index) {
  // Entry 0 passes 2 and any other entry 0. The stored text is reduced to "0" or "1", the two that
  // Start recognises.
  Quality::SetShadows(index == 0 ? 2 : 0);
  Prefs::SetString("shadows", index == 0 ? "0" : "1");
}

void Options::ChangeTexture(int index) {
  // Refused before anything is stored, so an entry from outside the range can't replace a digit
  // that StoredDigit accepts.
  if (index < 0 || index > 3) return;
  Prefs::SetString("texture", std::to_string(index));
  Quality::SetMasterTextureLimit(index);
}

// Only stores the choice: entry 1 becomes "2", any other entry "1".
void Options::ChangePP(int index) { Prefs::SetString("pp", index == 1 ? "2" : "1"); }

void Options::ChangeAntiAliasing(int index) {
  // Sample counts by entry: entry 1 gives 4 and entry 3 gives 0. The range check must stay ahead
  // of the look-up.
  static const int samples[] = {8, 4, 2, 0};
  if (index < 0 || index > 3) return;
  Prefs::SetString("antiAlaising", std::to_string(index));
  Quality::SetAntiAliasing(samples[index]);
}

void Options::ChangeClouds(int index) {
  // Despite the names, this switches a CameraShake component: entry 1 disables it, any other entry
  // enables it.
  if (cloudsProjector) cloudsProjector->setEnabled(index != 1);
  Prefs::SetInt("clouds", index == 1 ? 1 : 0);
}

// With no mode passing the filter, the current screen's is listed, so the
// list is never empty.
int Options::BuildLabels() {
  options.clear();
  const std::vector<Resolution> modes = Quality::resolutions();
  const int w = Quality::displayWidth(), h = Quality::displayHeight();
  // The rate listed for the current size, the last one if several match, or 60 if none does.
  int currentRate = 60;
  for (const Resolution& r : modes)
    if (r.width == w && r.height == h) currentRate = r.refreshRate;
  for (const Resolution& r : modes) {
    // Drops sizes narrower than 800 and modes more than 4 Hz below the current rate: at 60, a 59
    // Hz mode stays and a 50 Hz one goes.
    if (r.width < 800 || r.refreshRate < currentRate - 4) continue;
    const std::string label = Label(r);
    // The first of equal labels stays and the order is kept, because "Res" stores a position in
    // this list.
    if (std::find(options.begin(), options.end(), label) == options.end()) options.push_back(label);
  }
  if (options.empty()) options.push_back(Label({w, h, currentRate}));
  const auto it = std::find(options.begin(), options.end(), Label({w, h, 0}));
  return it == options.end() ? 0 : static_cast<int>(it - options.begin());
}

void Options::GetResolutions() {
  const int current = BuildLabels();
  if (resolutionDropdwon) {
    // Cleared first, so a repeated call does not append the entries a second time.
    resolutionDropdwon->ClearOptions();
    resolutionDropdwon->AddOptions(options);
  }
  // Showing the current screen's entry is not a choice: the list's handler
  // does not switch the screen or store it.
  if (!Prefs::HasKey("resSet")) {
    showingCurrent_ = true;
    Select(resolutionDropdwon.get(), current);
    showingCurrent_ = false;
    return;
  }
  // A stored entry beyond the list takes the current screen's.
  int stored = Prefs::GetInt("Res");
  if (stored < 0 || stored >= static_cast<int>(options.size())) stored = current;
  Select(resolutionDropdwon.get(), stored);
  // Called directly as well, so the stored choice is applied even where no dropdown is set.
  SetResolution(stored);
}

void Options::SetResolution(int index) {
  if (showingCurrent_ || index < 0 || index >= static_cast<int>(options.size())) return;
  // Read before the key is written below, so "resSet" is stored once only.
  const bool firstChoice = !Prefs::HasKey("resSet");
  const std::string& label = options[index];
  const size_t x = label.find(" x ");
  // In "1280 x 720" the separator is found at 4: the first four characters give 1280 and the text
  // from 7 on gives 720. stoi throws on text without a number, so labels must keep the form that
  // Label gives them.
  Quality::SetResolution(std::stoi(label.substr(0, x)), std::stoi(label.substr(x + 3)), Quality::fullScreen(), 60);
  Prefs::SetInt("Res", index);
  if (firstChoice) Prefs::SetString("resSet", "Yes");
  // A level's HUD was laid out by the battle's own scale rule (twice the
  // menus' at 1280 wide): re-scaled by the menus' table it would shrink to half.
  if (core && canvasManager)
    for (auto& c : core->mainCanvases)
      if (c) StartRoutine(canvasManager->SetRes(c, &Core::CanvasScaleForWidth), "SetRes");
}

void Options::ResetOptions() {
  // Rebuilt first, since the entry chosen on a stronger device is the last one: with five labels,
  // entry 4.
  BuildLabels();
  if (high()) {
    Select(resolutionDropdwon.get(), static_cast<int>(options.size()) - 1);
    // The stored text is written beside each selection, so the defaults are kept even where a
    // dropdown is unset.
    Select(shadowsDropdown.get(), 0);
    Prefs::SetString("shadows", "0");
    Select(TextureDropdown.get(), 0);
    Prefs::SetString("texture", "0");
    Select(ppDropdown.get(), 0);
    Prefs::SetString("pp", "1");
    Select(antiAliasingDropdown.get(), 1);
    Prefs::SetString("antiAlaising", "1");
  } else {
    Select(resolutionDropdwon.get(), 0);
    Select(shadowsDropdown.get(), 1);
    Prefs::SetString("shadows", "1");
    Select(TextureDropdown.get(), 2);
    Prefs::SetString("texture", "2");
    Select(ppDropdown.get(), 1);
    Prefs::SetString("pp", "2");
    Select(antiAliasingDropdown.get(), 3);
    Prefs::SetString("antiAlaising", "3");
  }
  Select(cameraShakeDropdown.get(), 0);
  Prefs::SetInt("clouds", 0);
  // 0 dB is the level RestoreVolume gives for a slider at 1, so mixer and slider agree.
  AudioMixer::SetFloat("AudioVol", 0);
  if (audioSlider) audioSlider->setValue(1);
  AudioMixer::SetFloat("MusicVol", 0);
  if (musicSlider) musicSlider->setValue(1);
}

void Options::SetCameraSpeed(float value) {
  if (value <= 0) return;
  // Looked up again, since Start may have found none or may not have run yet.
  if (!im) im = Tagged<ItemManager>("ItemManager");
  if (!im) return;
  im->camera_Sen = value;
  // The sensitivity is held by the item store, so it is saved through it, with the items passed as
  // they are.
  im->SaveItems(im->items);
}

void Options::SetCameraFOV(float value) {
  Camera* cam = Camera::main();
  if (!cam) return;
  // The slider is centred on 0.5: from a base of 50, a value of 0 gives 25, 0.5 gives 50 and 1
  // gives 75.
  cam->setFocalLength((value + 0.5f) * mainCameraFocalLenth);
  if (cameraFocalLengthext) cameraFocalLengthext->text = FormatNumber(cam->focalLength());
}

void Options::Update() {
  if (audioSource && !audioSource->isPlaying() && !musics.empty()) {
    // With one clip there is nothing to draw, and the game's random sequence stays as it was.
    const int n = static_cast<int>(musics.size());
    audioSource->clip = musics[n == 1 ? 0 : Random::Range(0, n)];
    audioSource->Play();
  }
  if (Input::GetKeyDown(KeyCode::Escape)) BackKey();
}

void Options::BackKey() {
  if (!core) {
    // Two canvases must be open, so the bottom one of the menu is never closed by the key.
    if (canvasManager && canvasManager->equipedCanvass.size() >= 2) CanvasManager::CloseCanvas_Static();
    return;
  }
  if (core->gameEnded) return;
  // While level-up cards are showing the key does nothing, so the pause can't be toggled over
  // them.
  if (core->upgradeUI && core->upgradeUI->activeInHierarchy() && core->upgradeUI->transform()->childCount() > 0)
    return;
  // The selected unit is let go even when the health test below keeps the pause from toggling.
  if (core->mouseController) core->mouseController->DeSelectCurrentUnit();
  if (core->coreHealth >= 1) BackUI();
}

void Options::BackUI() {
  if (!core) return;
  const size_t open = canvasManager ? canvasManager->equipedCanvass.size() : 0;
  // An enabled pause menu or an open canvas means this call closes something; otherwise it pauses.
  // With two or more canvases only the top one goes and the pause stays.
  if ((core->pauseMenu && core->pauseMenu->enabled()) || open >= 1) {
    if (open >= 2) {
      CanvasManager::CloseCanvas_Static();
    } else if (upgradeUI && upgradeUI->transform()->childCount() > 0 && upgradeUI->activeInHierarchy()) {
      // The level-up panel is still up, so only the pause flag and the top canvas go: ResumeGame
      // is not called and the play button is left as it is.
      core->gameIsPause = false;
      CanvasManager::CloseCanvas_Static();
    } else {
      core->ResumeGame();
      if (core->playButton) core->playButton->setEnabled(true);
    }
    return;
  }
  core->PauseGame();
  if (core->playButton) core->playButton->setEnabled(false);
}

void Options::ApplicationReload() {
  const std::string scene = SceneManager::GetActiveScene().name;
  Prefs::SetString("Tutorial", scene == "Tutorial" ? "true" : "false");
  // Put back to 1 first, so a level left while paused or slowed does not pass its time scale to
  // the next scene.
  Time::setTimeScale(1);
  SceneManager::LoadScene(scene);
}

void Options::ApplicationMainMenu() {
  Time::setTimeScale(1);
  SceneManager::LoadScene(0);
}

void Options::ApplicationQuit() { Application::Quit(); }

void Options::GainHP() {
  if (AD_ChoiceMenu) AD_ChoiceMenu->SetActive(true);
}
