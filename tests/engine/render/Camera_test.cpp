/*
 * Checks the camera's geometry, its lens settings and the choice and order of cameras in a scene.
 * The projection tests send a known world point through several independent routes and require the
 * same answer from each. Most of them use an 800 by 600 screen, so expected pixels can be worked
 * out by hand. Cameras are found through the running Runtime, so each test creates one before its
 * first camera.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/TempFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

RuntimeOptions Screen800x600() {
  RuntimeOptions o;
  o.width = 800;
  o.height = 600;
  return o;
}

// Places the object before adding the Camera, so the component starts with its final pose. Needs a
// live Runtime.
Camera* MakeCamera(const char* name, Vec3 position, Vec3 euler) {
  GameObject* go = GameObject::Create(name);
  go->transform()->setPosition(position);
  go->transform()->setEulerAngles(euler);
  return go->AddComponent<Camera>();
}

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// One camera pose and one world point, which has to lie in front of that camera.
struct ProjectionCase {
  const char* name;
  bool orthographic;
  Vec3 position;
  Vec3 euler;
  Vec3 world;
};

class CameraProjection : public ::testing::TestWithParam<ProjectionCase> {};

// Screen points, rays and the GL matrices must all agree on where a point lands.
TEST_P(CameraProjection, ScreenPointsRaysAndMatricesAgree) {
  const ProjectionCase& c = GetParam();
  Runtime rt(Screen800x600());
  Camera* cam = MakeCamera("Cam", c.position, c.euler);
  cam->orthographic = c.orthographic;
  cam->fieldOfView = 50;
  cam->orthographicSize = 7;

  Vec3 screen = cam->WorldToScreenPoint(c.world);
  // Stops here for a point behind the camera, since the ray check below would then fail for a
  // reason that has nothing to do with the ray.
  ASSERT_GT(screen.z, 0) << "the case's point should be in front of the camera";
  ExpectNear(cam->ScreenToWorldPoint(screen), c.world, 1e-3f, "back from the screen");

  // The depth is dropped, so the ray knows just the pixel. Projecting the world point onto the ray
  // and walking that far gives the point back only if it lies on the ray.
  Ray ray = cam->ScreenPointToRay(Vec2(screen));
  Vec3 toPoint = c.world - ray.origin;
  float along = glm::dot(toPoint, ray.direction);
  EXPECT_GT(along, 0);
  ExpectNear(ray.GetPoint(along), c.world, 1e-3f, "the ray through the screen point");
  // The dot product above is a distance along the ray only for a direction of length 1.
  EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);

  // Dividing by w turns clip space into the range -1 to 1, which is then scaled to pixels: an x of
  // 0 becomes 400. Screen y grows upwards here, so it is not flipped.
  Vec4 clip = cam->projectionMatrix() * cam->viewMatrix() * Vec4(c.world, 1);
  Vec3 ndc = Vec3(clip) / clip.w;
  EXPECT_NEAR((ndc.x + 1) / 2 * 800, screen.x, 1e-2f);
  EXPECT_NEAR((ndc.y + 1) / 2 * 600, screen.y, 1e-2f);
  // GL depth runs from -1 at the near plane to 1 at the far plane, so the point must fall strictly
  // between them.
  EXPECT_GT(ndc.z, -1);
  EXPECT_LT(ndc.z, 1);
}

// The last argument makes each case's name part of its test name, so names have to be unique and
// consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraProjection,
    ::testing::Values(ProjectionCase{"perspective_straight", false, {0, 0, 0}, {0, 0, 0}, {1.5f, -2, 9}},
                      ProjectionCase{"perspective_turned", false, {3, 10, -12}, {35, 20, 0}, {6, 1, 4}},
                      ProjectionCase{"perspective_rolled", false, {-4, 2, 1}, {-10, 200, 15}, {-7, 3, -9}},
                      ProjectionCase{"orthographic_straight", true, {0, 0, 0}, {0, 0, 0}, {-3, 4, 20}},
                      ProjectionCase{"orthographic_turned", true, {5, 30, -5}, {60, 45, 0}, {12, 0, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ScreenFollowsTheLeftHandedConventions) {
  Runtime rt(Screen800x600());
  Camera* cam = MakeCamera("Cam", {0, 0, 0}, {0, 0, 0});
  cam->fieldOfView = 90;  // the view's top edge is as high as it is far
  // +X is right, +Y is up, +Z is in front; z is the distance along the view.
  ExpectNear(cam->WorldToScreenPoint({0, 5, 5}), {400, 600, 5}, 1e-3f, "top edge");
  // At distance 5 the half height is 5, and the half width is that times the aspect: 5 * 800 /
  // 600, about 6.67.
  ExpectNear(cam->WorldToScreenPoint({5 * 800.f / 600.f, 0, 5}), {800, 300, 5}, 1e-2f, "right edge");
  // A point behind the camera still gets screen coordinates; the negative z is how a caller can
  // tell.
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -3}).z, 0);

  cam->orthographic = true;
  cam->orthographicSize = 5;
  // orthographicSize is half the view's height, and the depth of 40 has no effect on x and y.
  ExpectNear(cam->WorldToScreenPoint({-5 * 800.f / 600.f, -5, 40}), {0, 0, 40}, 1e-2f, "bottom-left corner");

  // Positive pitch turns the nose down.
  cam->orthographic = false;
  cam->transform()->setEulerAngles({30, 0, 0});
  Ray centre = cam->ViewportPointToRay(Vec2(0.5f, 0.5f));
  // A pitch of 30 degrees gives y = -sin 30 = -0.5 and z = cos 30, the square root of 0.75.
  EXPECT_NEAR(centre.direction.y, -0.5f, 1e-4f);
  EXPECT_NEAR(centre.direction.z, std::sqrt(0.75f), 1e-4f);
  ExpectNear(centre.origin, cam->transform()->forward() * cam->nearClipPlane, 1e-5f, "ray starts on the near plane");
}

// A camera kept to a 16:9 width shows the same width on a 4:3 screen, and
// more above and below; on wider screens it keeps its vertical view.
TEST(Camera, AMinimumAspectKeepsTheViewsWidthOnNarrowerScreens) {
  Runtime rt(Screen800x600());
  Camera* cam = MakeCamera("Cam", {0, 0, 0}, {0, 0, 0});
  cam->fieldOfView = 90;
  cam->minimumAspect = 16.f / 9;
  ExpectNear(cam->WorldToScreenPoint({5 * 16.f / 9, 0, 5}), {800, 300, 5}, 1e-2f, "right edge");
  // The half width at distance 5 is held at 5 * 16 / 9, about 8.89. Divided by the screen's 4:3
  // aspect this gives a half height of about 6.67 instead of 5.
  ExpectNear(cam->WorldToScreenPoint({0, 5 * (16.f / 9) / (4.f / 3), 5}), {400, 600, 5}, 1e-2f, "top edge");
  ExpectNear(cam->ScreenToWorldPoint({800, 300, 5}), {5 * 16.f / 9, 0, 5}, 1e-3f, "back from the screen");
  cam->orthographic = true;
  cam->orthographicSize = 5;
  ExpectNear(cam->WorldToScreenPoint({-5 * 16.f / 9, 0, 40}), {0, 300, 40}, 1e-2f, "orthographic left edge");
  cam->orthographic = false;
  // The screen's aspect of 1.33 already exceeds this minimum.
  cam->minimumAspect = 1;  // narrower than the screen: no change
  ExpectNear(cam->WorldToScreenPoint({0, 5, 5}), {400, 600, 5}, 1e-3f, "top edge, wide screen");
}

TEST(Camera, FocalLengthAndFieldOfViewAreCoupledThroughA24mmSensor) {
  struct Case {
    float focalLength, fieldOfView;
  };
  // Half of the 24 mm sensor is 12 mm, so the focal length is 12 / tan(fov / 2): 90 degrees gives
  // 12 mm, and 60 degrees gives 12 / 0.577 = 20.78 mm. Each pair is checked in both directions.
  for (Case c : {Case{12, 90}, Case{50, 26.9915f}, Case{20.7846f, 60}, Case{85, 16.0714f}}) {
    EXPECT_NEAR(Camera::FocalLengthToFieldOfView(c.focalLength), c.fieldOfView, 1e-3f) << c.focalLength << " mm";
    EXPECT_NEAR(Camera::FieldOfViewToFocalLength(c.fieldOfView), c.focalLength, 1e-3f) << c.fieldOfView << " deg";
  }
  Runtime rt;
  Camera* cam = MakeCamera("Cam", {0, 0, 0}, {0, 0, 0});
  cam->setFocalLength(35);
  EXPECT_NEAR(cam->fieldOfView, 37.8493f, 1e-3f);
  // Writing the field directly must show in focalLength(), so the earlier 35 may not linger: 12 /
  // tan 20 degrees = 32.97.
  cam->fieldOfView = 40;
  EXPECT_NEAR(cam->focalLength(), 32.9697f, 1e-3f);
}

TEST(Camera, MainPrefersTheFirstUsableTaggedCamera) {
  // A camera is usable when both the component is enabled and its object is active; the table
  // varies the two separately.
  struct Spec {
    const char* name;
    bool tagged, enabled, active;
  };
  struct Case {
    const char* what;
    std::vector<Spec> cameras;
    const char* expected;  // nullptr: no main camera
  };
  const std::vector<Case> cases = {
      {"tagged wins over an earlier untagged one",
       {{"Plain", false, true, true}, {"Tagged", true, true, true}, {"Tagged2", true, true, true}},
       "Tagged"},
      {"a disabled tagged camera does not count", {{"Tagged", true, false, true}, {"Plain", false, true, true}}, "Plain"},
      {"nor one on an inactive object", {{"Tagged", true, true, false}, {"Plain", false, true, true}}, "Plain"},
      {"without tags the first usable camera", {{"Off", false, false, true}, {"A", false, true, true}, {"B", false, true, true}}, "A"},
      {"none usable", {{"Off", false, false, true}, {"Hidden", true, true, false}}, nullptr},
  };
  for (const Case& c : cases) {
    // A new Runtime for each case keeps the cameras of the previous one out of the search.
    Runtime rt;
    for (const Spec& s : c.cameras) {
      Camera* cam = MakeCamera(s.name, {0, 0, 0}, {0, 0, 0});
      if (s.tagged) cam->gameObject()->tag = "MainCamera";
      cam->setEnabled(s.enabled);
      cam->gameObject()->SetActive(s.active);
    }
    Camera* main = Camera::main();
    // The null case is split off because the other branch reads the camera's name.
    if (!c.expected) {
      EXPECT_EQ(main, nullptr) << c.what;
    } else {
      ASSERT_NE(main, nullptr) << c.what;
      EXPECT_EQ(main->gameObject()->name, c.expected) << c.what;
    }
  }
}

TEST(Camera, ViewSettingsThatCannotDrawAreReportedAndKeptUsable) {
  TempFolder dir;
  // Each of the three values breaks a different rule, and each must be reported, so loading may
  // not stop at the first one.
  ASSERT_TRUE(Files::WriteAtomic(dir / "bad.json", R"({"objects":[{"name":"Eye","components":[
      {"type":"Camera","fieldOfView":200,"nearClipPlane":0,"farClipPlane":-5}]}]})"));
  Runtime rt;
  rt.LoadSceneFile(dir / "bad.json");
  for (const char* e : {"Camera on \"Eye\": fieldOfView 200 must lie between 0 and 180 degrees",
                        "Camera on \"Eye\": nearClipPlane 0 must be above 0",
                        "Camera on \"Eye\": farClipPlane -5 must be beyond nearClipPlane"})
    EXPECT_TRUE(rt.LogContains(e)) << e;
  // The object has no tag, so main() finds it as the first usable camera; the bad settings must
  // not have cost it its component.
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  // Both the ray and the matrix must come out finite from a camera that was loaded with such
  // values.
  Ray r = cam->ScreenPointToRay(Vec2(100, 100));
  EXPECT_TRUE(std::isfinite(r.direction.x) && std::isfinite(r.origin.z));
  Mat4 p = cam->projectionMatrix();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(p[i][j]));
}

TEST(Camera, AllCamerasRunByDepthThenSceneOrder) {
  Runtime rt;
  const std::vector<std::pair<const char*, float>> specs = {{"A", 2}, {"B", -1}, {"C", 2}, {"D", 0}};
  for (auto [name, depth] : specs) MakeCamera(name, {0, 0, 0}, {0, 0, 0})->depth = depth;
  MakeCamera("Off", {0, 0, 0}, {0, 0, 0})->setEnabled(false);
  std::string order;
  for (Camera* c : Camera::allCameras()) order += c->gameObject()->name;
  // Depths -1 and 0 come first. A and C share depth 2 and keep the order they were made in, and
  // the disabled camera is left out.
  EXPECT_EQ(order, "BDAC");
}

}  // namespace
}  // namespace engine
