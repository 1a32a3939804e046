// A rectangular mask clips what its subtree draws and what the pointer hits.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiScene.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/WidgetModule.h"

using namespace engine;
using namespace uitest;

namespace {

// The drawn area and bounding box of one canvas's triangles.
struct Drawn {
  float area = 0;
  Vec2 lo{1e9f}, hi{-1e9f};
};

Drawn Measure(const UiCanvasDraw& canvas) {
  Drawn d;
  for (const UiBatch& b : canvas.batches)
    for (size_t i = 0; i + 2 < b.vertices.size(); i += 3) {
      Vec2 p = b.vertices[i].position, q = b.vertices[i + 1].position, r = b.vertices[i + 2].position;
      d.area += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
      for (Vec2 v : {p, q, r}) {
        d.lo = glm::min(d.lo, v);
        d.hi = glm::max(d.hi, v);
      }
    }
  return d;
}

struct RectMaskTest : ::testing::Test {
  Runtime rt;
  GameObject* canvas = MakeCanvas("Canvas");
  Image* frame = MakeImage(canvas, "Frame", {100, 100, 200, 100});
  void SetUp() override {
    World::instance().module<WidgetModule>()->setBuildVertices(true);
    frame->gameObject()->AddComponent<RectMask>();
    frame->raycastTarget = false;
  }
};

TEST_F(RectMaskTest, KeepsOnlyThePartOfAWidgetInsideTheMaskWithItsPictureCutToMatch) {
  // Half of the picture sticks out on the right, and it draws over the frame.
  Image* picture = MakeImage(frame->gameObject(), "Picture", {100, 0, 200, 100});
  picture->color = Color(1, 0, 0, 1);
  rt.Step();
  ASSERT_EQ(UiDrawList::current().size(), 1u);
  Drawn d = Measure(UiDrawList::current()[0]);
  EXPECT_NEAR(d.area, 200 * 100 + 100 * 100, 1e-2);  // the frame, then the picture's left half
  EXPECT_NEAR(d.hi.x, 300, 1e-3);
  // The cut edge carries the colour and the middle of the texture coordinates.
  const auto& v = UiDrawList::current()[0].batches.back().vertices;
  float uAtEdge = -1;
  for (size_t i = 6; i < v.size(); ++i)
    if (std::abs(v[i].position.x - 300) < 1e-3) uAtEdge = v[i].uv.x;
  EXPECT_NEAR(uAtEdge, 0.5f, 1e-4);

  // Moved wholly outside, it draws nothing at all; a widget beside the mask is untouched.
  RectTransform::Ensure(picture->gameObject())->anchoredPosition = {250, 0};
  MakeImage(canvas, "Beside", {400, 100, 50, 50});
  rt.Step();
  d = Measure(UiDrawList::current()[0]);
  EXPECT_NEAR(d.area, 200 * 100 + 50 * 50, 1e-2);
}

TEST_F(RectMaskTest, MasksInsideMasksClipToTheOverlapAndTheMaskMayBeSwitchedOff) {
  Image* inner = MakeImage(frame->gameObject(), "Inner", {150, 50, 100, 100});  // x 250..350, y 150..250
  inner->gameObject()->AddComponent<RectMask>();
  inner->color = Color(0, 0, 0, 0);
  MakeImage(inner->gameObject(), "Picture", {-100, -100, 400, 400});
  rt.Step();
  // The frame, the inner mask's own visible half, then the picture inside both: x 250..300, y 150..200.
  Drawn d = Measure(UiDrawList::current()[0]);
  EXPECT_NEAR(d.area, 200 * 100 + 50 * 50 + 50 * 50, 1e-2);
  EXPECT_NEAR(d.hi.x, 300, 1e-3);
  EXPECT_NEAR(d.hi.y, 200, 1e-3);

  frame->gameObject()->GetComponent<RectMask>()->setEnabled(false);
  inner->gameObject()->GetComponent<RectMask>()->setEnabled(false);
  rt.Step();
  d = Measure(UiDrawList::current()[0]);
  EXPECT_NEAR(d.area, 200 * 100 + 100 * 100 + 400 * 400, 1e-2);
}

TEST_F(RectMaskTest, ThePointerMissesTheClippedPartOfAWidget) {
  Image* picture = MakeImage(frame->gameObject(), "Picture", {100, 0, 200, 100});
  rt.Step();
  EXPECT_EQ(EventSystem::RaycastTarget({250, 150}), picture);
  EXPECT_EQ(EventSystem::RaycastTarget({350, 150}), nullptr);  // outside the frame
  frame->gameObject()->GetComponent<RectMask>()->setEnabled(false);
  rt.Step();
  EXPECT_EQ(EventSystem::RaycastTarget({350, 150}), picture);
}

}  // namespace
