#pragma once
// The settings menu of every scene, menu and level: restores and stores the
// graphics settings with defaults by device class, the volumes, the camera's
// sensitivity and field of view; plays the scene's music; answers the back
// key (the pause toggle in a level, closing the top canvas in the menu);
// shows the first-run prompt until it is answered; reloads, leaves and quits.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class AudioSource;
class CameraShake;
class Dropdown;
class Slider;
class Text;
}  // namespace engine
class CanvasManager;
class Core;
class ItemManager;

class Options : public engine::Component {
 public:
  engine::Ref<engine::Dropdown> resolutionDropdwon, TextureDropdown, ppDropdown, cameraShakeDropdown, shadowsDropdown,
      antiAliasingDropdown;
  engine::Ref<engine::Slider> audioSlider, musicSlider, cameraSenSilder;
  engine::Ref<engine::CameraShake> cloudsProjector;
  engine::Ref<engine::Text> cameraFocalLengthext;
  std::vector<std::string> musics;
  engine::Ref<engine::GameObject> TutorialMenu;
  engine::Ref<engine::GameObject> AD_ChoiceMenu;
  engine::Ref<engine::GameObject> advertisePrefab;
  engine::Ref<engine::GameObject> advertise;

  void Awake() override;
  void Start() override;
  void Update() override;

  void ChangeShadows(int index);
  void ChangeTexture(int index);
  void ChangePP(int index);
  void ChangeAntiAliasing(int index);
  void ChangeClouds(int index);
  void SetResolution(int index);
  void GetResolutions();
  void ResetOptions();
  void SetCameraSpeed(float value);
  void SetCameraFOV(float value);
  void SetVolume(float) {}
  void SetMusicVolume(float) {}
  // The pause toggle of a level; the back key calls it too.
  void BackUI();
  // Plays the active scene again, keeping the tutorial switch true only in the tutorial.
  void ApplicationReload();
  void ApplicationMainMenu();
  void ApplicationQuit();
  // Shows the honor-points offer.
  void GainHP();

  const std::vector<std::string>& resolutionLabels() const { return options; }

  static void Reflect(engine::TypeBuilder<Options>& t);

 private:
  // The resolutions that pass the filter, as labels, and the position of the
  // current screen's among them (0 when it is not there).
  int BuildLabels();
  // The volumes go to the engine's one mixer, whose exposed parameters are
  // "AudioVol" and "MusicVol".
  void RestoreVolume(const char* key, const char* parameter, engine::Slider* slider);
  void BackKey();
  bool high() const { return processorcount > 3; }

  int processorcount = 0;
  bool showingCurrent_ = false;
  std::vector<std::string> options;
  float mainCameraFocalLenth = 0;
  engine::Ref<Core> core;
  engine::Ref<ItemManager> im;
  engine::Ref<CanvasManager> canvasManager;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::GameObject> upgradeUI;
};
