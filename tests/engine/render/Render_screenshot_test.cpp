// Frames drawn by the GL backend in a real window (Xvfb and Mesa here), read
// back as screenshots and checked at known pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <tuple>

#include "support/TempFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/platform/Quality.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

struct Rgb {
  int r, g, b;
};

// Rows are stored bottom first with four bytes a pixel, so y counts up from the bottom edge: in a
// 320-wide frame (1, 1) starts at byte (1 * 320 + 1) * 4 = 1284. Alpha is dropped, and nothing
// checks the range, so x and y must lie inside the image.
Rgb At(const Texture& t, int x, int y) {
  const uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4];
  return {p[0], p[1], p[2]};
}

// The largest difference of a single channel, not the sum, so a tolerance of 3 lets red, green and
// blue each be off by 3.
int Difference(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance) {
  if (Difference(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b
                                       << ") instead of (" << expected.r << ", " << expected.g << ", " << expected.b
                                       << ")";
}

// Skips without a display, and puts back the process-wide settings that a test may change, because
// they outlive the Runtime that was drawn with.
class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, but GoogleTest still calls TearDown.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (scripts/test starts Xvfb)";
  }
  void TearDown() override {
    Quality::SetShadows(2);
    Quality::SetAntiAliasing(0);
    Quality::SetMasterTextureLimit(0);
    RenderSettings::ambientLight = ambient_;
  }

  // Runs `build` in a 320x240 window, draws three frames and reads back the last.
  std::shared_ptr<Texture> Shoot(const std::function<void()>& build) {
    RuntimeOptions o;
    o.headless = false;
    o.width = 320;
    o.height = 240;
    o.frames = 3;
    o.screenshotPath = dir / "frame.png";
    {
      // The inner scope destroys the runtime before the file is loaded. The scene has to be built
      // between the constructor and the first Step, so that all three frames show it.
      Runtime rt(o);
      build();
      for (int i = 0; i < o.frames; ++i) rt.Step(1 / 60.f);
      // These checks do not end the function, so a texture is still asked for after a failure.
      // Callers must test the result before they read pixels.
      EXPECT_TRUE(rt.LogContains("screenshot written to " + o.screenshotPath));
      EXPECT_EQ(rt.CountLog(LogKind::Error), 0) << (rt.log().empty() ? "" : rt.log().back().message);
    }
    return Texture::Load(o.screenshotPath);
  }

  TempFolder dir;
  // Read while the fixture is constructed, before the test body can change the light, so TearDown
  // restores the value from before the test.
  Color ambient_ = RenderSettings::ambientLight;
};

// The program itself: a lit cube, a world-space sign and texts in three scripts.
TEST_F(ScreenshotTest, TheProgramDrawsTheSceneAndWritesTheScreenshot) {
  const std::string out = dir / "shot.png";
  // Runs the real program in a process of its own, through the shell, with both output streams
  // sent to log.txt. That log becomes the failure message if the exit status is not 0.
  const std::string command = std::string(FRONTLINE_BINARY) + " --scene-file " + FRONTLINE_FIXTURES_DIR +
                              "/render/screenshot_scene.json --screenshot " + out + " --data-dir " + dir.path() +
                              " --frames 3 --width 320 --height 240 > " + dir / "log.txt" + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << Files::ReadAll(dir / "log.txt").value_or("");
  auto shot = Texture::Load(out);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), 320);
  ASSERT_EQ(shot->height(), 240);

  const Rgb background{51, 102, 153};
  EXPECT_TRUE(Near(At(*shot, 1, 1), background, 2)) << "bottom-left corner";
  EXPECT_TRUE(Near(At(*shot, 318, 238), background, 2)) << "top-right corner";
  // The face towards the camera: its colour times ambient 0.25 plus the light's 0.8.
  EXPECT_TRUE(Near(At(*shot, 160, 120), {161, 80, 27}, 3)) << "lit cube";
  EXPECT_TRUE(Near(At(*shot, 264, 182), {0, 255, 0}, 2)) << "world-space sign";

  struct Line {
    const char* text;
    int y;
  };
  // The boxes cover rows 60-83, 35-58 and 10-33, so ink from one line cannot count for another. Of
  // the 120 x 24 = 2880 pixels, more than 30 must differ clearly from the background; the shapes
  // of the glyphs are not checked.
  for (Line line : {Line{"Hello", 60}, Line{"你好", 35}, Line{"Привет", 10}}) {
    int inked = 0;
    for (int y = line.y; y < line.y + 24; ++y)
      for (int x = 10; x < 130; ++x) inked += Difference(At(*shot, x, y), background) > 40 ? 1 : 0;
    EXPECT_GT(inked, 30) << line.text;
  }
}

// Adds an object without a parent to the running scene, so it is meant for use inside a build
// function. The renderer is returned for further settings, such as a texture.
MeshRenderer* Shape(PrimitiveType mesh, Vec3 position, Vec3 euler, Vec3 scale, Color color) {
  auto* r = GameObject::Create("Shape")->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->color = color;
  r->transform()->setPosition(position);
  r->transform()->setEulerAngles(euler);
  r->transform()->setLocalScale(scale);
  return r;
}

// The pitch of 90 degrees turns the view from +Z to straight down, which puts +Z towards the top
// of the frame.
Camera* LookDown() {
  GameObject* cam = GameObject::Create("Camera");
  cam->tag = "MainCamera";
  cam->transform()->setPosition({0, 20, 0});
  cam->transform()->setEulerAngles({90, 0, 0});
  auto* c = cam->AddComponent<Camera>();
  c->fieldOfView = 40;
  return c;
}

TEST_F(ScreenshotTest, ShadowsFallWhereTheQualitySettingAsks) {
  for (int mode : {0, 1, 2}) {
    Quality::SetShadows(mode);
    // Filled in by the build function, because the points can only be projected while the camera
    // exists; the pixels are read after the runtime is gone.
    Vec3 shadowSpot, litSpot;
    auto shot = Shoot([&] {
      Camera* cam = LookDown();
      GameObject::Create("Sun")->AddComponent<Light>()->transform()->setEulerAngles({45, 0, 0});
      Shape(PrimitiveType::Plane, {0, 0, 0}, {0, 0, 0}, {2, 1, 2}, Color::white());
      // The cube spans heights 2 to 4 and z -1 to 1, so at 45 degrees its shadow covers z 1 to 5.
      // Seen from height 20 the cube hides the ground only up to z = 1 * 20 / 16 = 1.25, which
      // leaves the spot at z = 3 in view and the one at z = -4 clear of both.
      Shape(PrimitiveType::Cube, {0, 3, 0}, {0, 0, 0}, {2, 2, 2}, Color::red());
      // The light falls 45 degrees towards +Z: the cube's shadow lies 3 units on.
      shadowSpot = cam->WorldToScreenPoint({0, 0, 3});
      litSpot = cam->WorldToScreenPoint({0, 0, -4});
    });
    ASSERT_TRUE(shot);
    Rgb shadow = At(*shot, static_cast<int>(shadowSpot.x), static_cast<int>(shadowSpot.y));
    Rgb lit = At(*shot, static_cast<int>(litSpot.x), static_cast<int>(litSpot.y));
    // (0.25 + 0.707) * 255 is 244, and ambient light alone gives 0.25 * 255, about 64.
    EXPECT_TRUE(Near(lit, {244, 244, 244}, 3)) << "mode " << mode;  // 0.25 ambient + cos 45
    if (mode == 0) EXPECT_TRUE(Near(shadow, lit, 2)) << "mode 0 draws no shadow";
    else EXPECT_TRUE(Near(shadow, {64, 64, 64}, 3)) << "mode " << mode << ": only ambient light in the shadow";
  }
}

TEST_F(ScreenshotTest, MirroredObjectsShowTheirOutside) {
  // One negative scale mirrors the cube and reverses the winding of its triangles. Two negative
  // scales amount to a half turn and keep it, so a test for just any negative sign would get the
  // third case wrong.
  for (Vec3 scale : {Vec3(2, 2, 2), Vec3(-2, 2, 2), Vec3(2, -2, -2)}) {
    auto shot = Shoot([&] {
      GameObject::Create("Camera")->AddComponent<Camera>()->transform()->setPosition({0, 0, -5});
      GameObject::Create("Sun")->AddComponent<Light>();  // along +Z, onto the face towards the camera
      Shape(PrimitiveType::Cube, {0, 0, 0}, {0, 0, 0}, scale, Color::white());
    });
    ASSERT_TRUE(shot);
    // The near face, lit head-on (inside faces would get ambient light only).
    EXPECT_TRUE(Near(At(*shot, 160, 120), {255, 255, 255}, 2)) << scale.x << " " << scale.y << " " << scale.z;
  }
}

TEST_F(ScreenshotTest, MultisamplingBlendsEdgesOnlyWhenAsked) {
  RenderSettings::ambientLight = Color::white();  // no light: surfaces show their colour
  for (int samples : {0, 4, 8}) {
    Quality::SetAntiAliasing(samples);
    auto shot = Shoot([] {
      auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
      cam->clearColor = Color::black();
      cam->transform()->setPosition({0, 0, -5});
      // The roll of 20 degrees makes the edges cut through pixels. Edges in line with the pixel
      // grid could leave nothing to blend, even with multisampling on.
      Shape(PrimitiveType::Quad, {0, 0, 0}, {0, 0, 20}, {2, 2, 1}, Color::white());
    });
    ASSERT_TRUE(shot);
    int between = 0;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) {
        int v = At(*shot, x, y).r;
        // White on black leaves only the two extremes unless an edge is blended, so a red value
        // from 9 to 246 marks a blended pixel.
        between += v > 8 && v < 247 ? 1 : 0;
      }
    // GoogleTest's macros are built so that the else still belongs to this if, without braces.
    if (samples == 0) EXPECT_EQ(between, 0);
    else EXPECT_GT(between, 50) << samples << " samples";
  }
}

TEST_F(ScreenshotTest, AResolutionChangeResizesTheWindowAndTheFrame) {
  auto shot = Shoot([] {
    std::vector<Resolution> modes = Screen::resolutions();
    // A failed ASSERT returns from the lambda only; the frames are still drawn, and the size
    // checks after Shoot then fail as well.
    ASSERT_FALSE(modes.empty());
    // Tied pairs compare by width first and by height for equal widths; equal neighbours are
    // accepted.
    for (size_t i = 1; i < modes.size(); ++i)
      EXPECT_LE(std::tie(modes[i - 1].width, modes[i - 1].height), std::tie(modes[i].width, modes[i].height));
    // Called before the first frame, so the screenshot must have this size and not the 320x240
    // that the window was opened with.
    Screen::SetResolution(200, 150, false);
    EXPECT_EQ(Screen::width(), 200);
    EXPECT_EQ(Screen::height(), 150);
    EXPECT_FALSE(Screen::fullScreen());
    GameObject::Create("Camera")->AddComponent<Camera>()->clearColor = Color::red();
  });
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 200);
  EXPECT_EQ(shot->height(), 150);
  // The last column of the last row: the clear colour must reach the corner of the resized frame.
  EXPECT_TRUE(Near(At(*shot, 199, 149), {255, 0, 0}, 1));
}

TEST_F(ScreenshotTest, TheTextureLimitHalvesSceneTextures) {
  RenderSettings::ambientLight = Color::white();
  // Made once and shared by both passes, so the limit has to act on a texture that already exists.
  auto checks = Texture::Create(64, 64);
  // Without filtering a sample takes one texel, so the full-size texture shows pure black and
  // white.
  checks->linearFilter = false;
  // Texels with an odd x + y are white and the others black, while alpha (c == 3) is 255
  // throughout. Every 2 x 2 block therefore averages 127.5, inside the 126 to 130 allowed below.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      for (int c = 0; c < 4; ++c) checks->pixels()[(static_cast<size_t>(y) * 64 + x) * 4 + c] = (x + y) % 2 || c == 3 ? 255 : 0;
  for (int limit : {0, 1}) {
    Quality::SetMasterTextureLimit(limit);
    auto shot = Shoot([&] {
      GameObject::Create("Camera")->AddComponent<Camera>()->transform()->setPosition({0, 0, -5});
      Shape(PrimitiveType::Quad, {0, 0, 0}, {0, 0, 0}, {8, 6, 1}, Color::white())->texture = checks;
    });
    ASSERT_TRUE(shot);
    // Each starts at the opposite extreme, so the first pixel read replaces both. The quad has to
    // fill the sampled square, since a background pixel would count too.
    int darkest = 255, brightest = 0;
    for (int y = 70; y < 170; ++y)
      for (int x = 110; x < 210; ++x) {
        darkest = std::min(darkest, At(*shot, x, y).r);
        brightest = std::max(brightest, At(*shot, x, y).r);
      }
    if (limit == 0) {
      EXPECT_LT(darkest, 5);
      EXPECT_GT(brightest, 250);
    } else {
      // Each texel of the half-size texture averages two black and two white ones.
      EXPECT_GE(darkest, 126);
      EXPECT_LE(brightest, 130);
    }
  }
}

}  // namespace
}  // namespace engine
