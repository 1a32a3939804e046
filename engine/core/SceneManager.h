#pragma once
// Scenes by build index (content/build.json) or name. Loads asked for during
// a frame are applied at its end; asynchronous loads can hold activation back.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Scene {
  std::string name;
  int buildIndex = -1;
  std::string path;
};

// Progress of an asynchronous load. Progress stops at 0.9 until
// allowSceneActivation is true; the scene then replaces the old one.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  int stage_ = 0;
  std::string path;
  int index = -1;
};

class SceneManager {
 public:
  static const Scene& GetActiveScene();
  static void LoadScene(int buildIndex);
  static void LoadScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static int sceneCountInBuildSettings();
  // Scene file of a build index ("scenes/Battle01.json"), relative to content/;
  // "" for an index that build.json keeps free (null).
  static std::vector<std::string> BuildList();
  static int BuildIndexOf(const std::string& name);  // -1 when not in the build
  static std::string NameOf(const std::string& path);

  // Replaces the running scene now. Throws LoadError on bad data (the old
  // scene is kept when the file does not even parse).
  static void LoadNow(int buildIndex);
  static void LoadNow(const std::string& name);
  static void LoadFileNow(const std::string& path, int buildIndex = -1);

 private:
  static void StepAsync();
};

}  // namespace engine
