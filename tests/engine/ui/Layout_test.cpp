#include <gtest/gtest.h>

#include <functional>

#include "UiScene.h"
#include "engine/core/World.h"
#include "engine/platform/Quality.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/WidgetModule.h"

using namespace engine;
using namespace uitest;

namespace {

void ExpectCorners(RectTransform* r, Vec2 bottomLeft, Vec2 topRight) {
  Vec3 c[4];
  r->GetWorldCorners(c);
  EXPECT_NEAR(c[0].x, bottomLeft.x, 1e-3);
  EXPECT_NEAR(c[0].y, bottomLeft.y, 1e-3);
  EXPECT_NEAR(c[2].x, topRight.x, 1e-3);
  EXPECT_NEAR(c[2].y, topRight.y, 1e-3);
}

TEST(Layout, AnchorsPivotAndScaleFactorPlaceRectanglesInScreenPixels) {
  Runtime rt;  // 1280 x 720
  GameObject* canvas = MakeCanvas("Canvas");
  canvas->GetComponent<Canvas>()->setScaleFactor(2);  // the canvas is 640 x 360 units
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect rect;  // in its own space
    Vec2 bottomLeft, topRight;  // on the screen
  };
  const Case cases[] = {
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20},
       {-310, -170, 620, 340}, {20, 20}, {1260, 700}},
      {"pinned to the top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50},
       {-100, -50, 100, 50}, {1060, 600}, {1260, 700}},
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100},
       {-50, -50, 100, 100}, {540, 260}, {740, 460}},
      {"a bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 40}, {-320, 0, 640, 40}, {0, 10}, {1280, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* r = RectTransform::Ensure(Child(canvas, c.what));
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->anchoredPosition = c.anchoredPosition;
    r->sizeDelta = c.sizeDelta;
    EXPECT_EQ(r->rect(), c.rect);
    ExpectCorners(r, c.bottomLeft, c.topRight);
  }
}

// The frame lays widgets out from the top down, each in its parent's
// rectangle: read straight from the Transforms, with nothing laid out again.
TEST(Layout, TheFrameLaysNestedWidgetsOutInsideTheirParents) {
  Runtime rt;  // 1280 x 720
  GameObject* canvas = MakeCanvas("Canvas");
  canvas->GetComponent<Canvas>()->setScaleFactor(2);  // 640 x 360 units around the screen's middle
  auto make = [](GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                 Vec2 anchoredPosition, Vec2 sizeDelta) {
    auto* r = RectTransform::Ensure(Child(parent, name));
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->anchoredPosition = anchoredPosition;
    r->sizeDelta = sizeDelta;
    return r->gameObject();
  };
  GameObject* panel = make(canvas, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});  // 600 x 320
  GameObject* corner = make(panel, "Corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
  GameObject* fill = make(corner, "Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {-10, -10});
  GameObject* plain = Child(panel, "Plain");  // no rectangle of its own
  plain->transform()->setLocalPosition({50, 20, 0});
  GameObject* dot = make(plain, "Dot", {1, 1}, {1, 1}, {0.5f, 0.5f}, {5, 5}, {10, 10});
  GameObject* group = make(panel, "Group", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, 0}, {100, 100});
  group->AddComponent<Canvas>()->setScaleFactor(3);  // a canvas inside a canvas only groups
  GameObject* sign = GameObject::Create("Sign");
  sign->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  sign->GetComponent<RectTransform>()->sizeDelta = {200, 100};
  sign->transform()->setPosition({10, 0, 0});
  GameObject* bar = make(sign, "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 20});
  rt.Step();

  const std::pair<GameObject*, Vec3> cases[] = {
      {panel, {640, 360, 0}},
      {corner, {1220, 660, 0}},  // the panel's top-right corner, 10 units in
      {fill, {1020, 560, 0}},    // the corner's bottom-left
      {dot, {750, 410, 0}},      // an empty parent rectangle: the anchors meet at its origin
      {group, {700, 360, 0}},
      {bar, {10, -50, 0}},  // the bottom edge of a world-space canvas, in world units
  };
  for (auto [go, expected] : cases) {
    SCOPED_TRACE(go->name);
    Vec3 at = go->transform()->position();
    EXPECT_NEAR(at.x, expected.x, 1e-3);
    EXPECT_NEAR(at.y, expected.y, 1e-3);
    EXPECT_NEAR(at.z, expected.z, 1e-3);
  }
}

TEST(Layout, TransformScaleAndRotationApplyAroundThePivot) {
  Runtime rt;
  GameObject* canvas = MakeCanvas("Canvas");
  RectTransform* r = Place(Child(canvas, "Box"), {100, 100, 100, 50});
  r->transform()->setLocalScale({2, 2, 1});
  ExpectCorners(r, {100, 100}, {300, 200});
  r->transform()->setLocalScale({1, 1, 1});
  r->transform()->setLocalEulerAngles({0, 0, 90});  // a quarter turn anticlockwise about the pivot
  ExpectCorners(r, {100, 100}, {50, 200});
}

TEST(Layout, AnchoredPositionAndLocalPositionFollowEachOther) {
  Runtime rt;
  GameObject* canvas = MakeCanvas("Canvas");
  RectTransform* r = Place(Child(canvas, "Box"), {10, 20, 100, 50});
  rt.Step();
  // The canvas's pivot is its centre, so local positions are from the screen's middle.
  EXPECT_EQ(r->transform()->localPosition(), Vec3(10 - 640, 20 - 360, 0));
  r->transform()->setLocalPosition({0, 0, 0});
  rt.Step();
  EXPECT_EQ(r->anchoredPosition, Vec2(640, 360));
  r->anchoredPosition = {1, 2};
  rt.Step();
  EXPECT_EQ(r->transform()->localPosition(), Vec3(1 - 640, 2 - 360, 0));
  EXPECT_EQ(r->transform()->position(), Vec3(1, 2, 0));  // overlay world space is screen pixels

  Vec2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(r, {51, 12}, nullptr, local));
  EXPECT_EQ(local, Vec2(50, 10));
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(r, {51, 12}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(r, {0, 0}));
}

TEST(Layout, CanvasScalerFollowsTheScreen) {
  Runtime rt;
  GameObject* canvas = MakeCanvas("Canvas");
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  Canvas* c = canvas->GetComponent<Canvas>();
  struct Case {
    const char* what;
    ScaleMode mode;
    float constant;
    Vec2 reference;
    float match;
    float expected;
  };
  const Case cases[] = {
      {"constant", ScaleMode::ConstantPixelSize, 1.5f, {800, 600}, 0, 1.5f},
      {"match width", ScaleMode::ScaleWithScreenSize, 1, {640, 360}, 0, 2},
      {"match height", ScaleMode::ScaleWithScreenSize, 1, {1280, 360}, 1, 2},
      {"halfway on a log scale", ScaleMode::ScaleWithScreenSize, 1, {640, 720}, 0.5f, std::sqrt(2.f)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    scaler->uiScaleMode = k.mode;
    scaler->scaleFactor = k.constant;
    scaler->referenceResolution = k.reference;
    scaler->matchWidthOrHeight = k.match;
    EXPECT_FLOAT_EQ(c->scaleFactor(), k.expected);
  }
  scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
  c->setScaleFactor(0.5f);  // writes through to a constant scaler
  EXPECT_EQ(scaler->scaleFactor, 0.5f);
  EXPECT_EQ(canvas->GetComponent<RectTransform>()->rect().size(), Vec2(2560, 1440));
}

TEST(Layout, DrawListHasShownCanvasesBySortingOrderWithWidgetsInHierarchyOrder) {
  Runtime rt;
  World::instance().module<WidgetModule>()->setBuildVertices(true);
  GameObject* top = MakeCanvas("Top", 3);
  MakeImage(top, "Cover", {0, 0, 10, 10});
  GameObject* bottom = MakeCanvas("Bottom", 1);
  Image* bar = MakeImage(bottom, "Bar", {0, 0, 200, 20});
  bar->imageType = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillAmount = 0.25f;
  Place(Child(bar->gameObject(), "Caption"), {0, 0, 200, 20})->gameObject()->AddComponent<Text>()->text = "XP";
  GameObject* hidden = MakeCanvas("Hidden", 2);
  MakeImage(hidden, "Ghost", {0, 0, 10, 10});
  hidden->GetComponent<Canvas>()->setEnabled(false);
  rt.Step();

  const auto& list = UiDrawList::current();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].sortOrder, 1);
  EXPECT_EQ(list[1].sortOrder, 3);
  ASSERT_EQ(list[0].batches.size(), 2u);  // the bar (plain colour), then the caption's glyphs
  EXPECT_EQ(list[0].batches[0].texture, nullptr);
  ASSERT_EQ(list[0].batches[0].vertices.size(), 6u);
  float right = 0;
  for (auto& v : list[0].batches[0].vertices) right = std::max(right, v.position.x);
  EXPECT_FLOAT_EQ(right, 50);  // a quarter of the bar
  ASSERT_NE(list[0].batches[1].texture, nullptr);
  EXPECT_EQ(list[0].batches[1].vertices.size(), 12u);  // two glyphs
}

// The canvases of the last frame in draw order, each with its graphics.
std::string Drawn() {
  std::string out;
  for (const UiTree::CanvasEntry& e : UiTree::current().canvases()) {
    out += (out.empty() ? "" : " ") + e.canvas->gameObject()->name;
    for (size_t i = 0; i < e.graphics.size(); ++i)
      out += (i ? " " : "(") + e.graphics[i]->gameObject()->name + (i + 1 == e.graphics.size() ? ")" : "");
  }
  return out;
}

TEST(Layout, CanvasesDrawWorldSpaceFirstThenOverlaysBySortingOrderThenHierarchyOrder) {
  Runtime rt;
  // Scene order: H1, H2, H3, H4. The canvases are made in another order.
  GameObject* h1 = GameObject::Create("H1");
  GameObject* deep = Child(Child(h1, "Mid"), "Deep");
  GameObject* late = Child(h1, "Late");
  GameObject* h2 = GameObject::Create("H2");
  MakeImage(h2, "Badge", {100, 100, 10, 10});
  Image* innerImage = MakeImage(h2, "Inner", {200, 100, 10, 10});
  MakeImage(innerImage->gameObject(), "Icon", {300, 100, 10, 10});
  GameObject* h3 = GameObject::Create("H3");
  GameObject* sign = Child(h3, "Sign");
  MakeImage(sign, "Board", {0, 0, 10, 10});
  GameObject* back = Child(h3, "Back");
  GameObject* h4 = GameObject::Create("H4");
  GameObject* asleep = Child(GameObject::Create("Inactive"), "Asleep");
  asleep->transform()->parent()->gameObject()->SetActive(false);
  auto add = [](GameObject* go, int sortingOrder, RenderMode mode = RenderMode::ScreenSpaceOverlay) {
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    c->renderMode = mode;
    return c;
  };
  add(h4, -100, RenderMode::WorldSpace);  // sorting orders of world-space canvases do not count
  add(back, -2);
  Canvas* signCanvas = add(sign, 50, RenderMode::WorldSpace);
  add(asleep, 7);
  Canvas* inner = add(innerImage->gameObject(), 9);  // under H2's canvas: only a group
  Canvas* h2Canvas = add(h2, 0);
  add(late, 1);
  Canvas* deepCanvas = add(deep, 1);
  add(GameObject::Create("Off"), 3)->setEnabled(false);

  struct Step {
    const char* what;
    std::function<void()> change;
    const char* drawn;
  };
  const Step steps[] = {
      {"as made", [] {}, "Sign(Board) H4 Back H2(Badge Inner Icon) Deep Late"},
      {"a sibling moved first", [&] { late->transform()->SetAsFirstSibling(); },
       "Sign(Board) H4 Back H2(Badge Inner Icon) Late Deep"},
      {"a sorting order lowered", [&] { deepCanvas->sortingOrder = 0; },
       "Sign(Board) H4 Back Deep H2(Badge Inner Icon) Late"},
      {"a world-space canvas made an overlay", [&] { signCanvas->renderMode = RenderMode::ScreenSpaceOverlay; },
       "H4 Back Deep H2(Badge Inner Icon) Late Sign(Board)"},
      {"a group disabled", [&] { inner->setEnabled(false); }, "H4 Back Deep H2(Badge) Late Sign(Board)"},
      {"a root canvas disabled", [&] { h2Canvas->setEnabled(false); }, "H4 Back Deep Late Sign(Board)"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    rt.Step();
    EXPECT_EQ(Drawn(), s.drawn);
  }

  // The last canvas hidden: its widgets are neither drawn nor hit.
  Graphic* board = EventSystem::RaycastTarget({5, 5});
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->gameObject()->name, "Board");
  signCanvas->setEnabled(false);
  rt.Step();
  EXPECT_EQ(Drawn(), "H4 Back Deep Late");
  EXPECT_EQ(EventSystem::RaycastTarget({5, 5}), nullptr);
}

TEST(Layout, CanvasesMadeInAnyOrderDrawInHierarchyOrder) {
  Runtime rt;
  GameObject* holder = GameObject::Create("Holder");
  std::vector<GameObject*> kids;
  std::string inOrder;
  for (int i = 0; i < 12; ++i) {
    kids.push_back(Child(holder, "c" + std::to_string(i)));
    inOrder += (i ? " c" : "c") + std::to_string(i);
  }
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) (*it)->AddComponent<Canvas>();
  rt.Step();
  EXPECT_EQ(Drawn(), inOrder);
  kids[11]->transform()->SetAsFirstSibling();
  rt.Step();
  EXPECT_EQ(Drawn(), "c11 " + inOrder.substr(0, inOrder.size() - 4));
}

// The tree remembers what it found on each object from one frame to the
// next: components added, removed or switched, objects made, destroyed,
// hidden or shown in between must all show in the next frame's list, its
// clips and its layout.
TEST(Layout, TheWidgetListFollowsComponentsAndObjectsFromFrameToFrame) {
  Runtime rt;
  GameObject* canvas = MakeCanvas("C");
  Image* a = MakeImage(canvas, "A", {0, 0, 10, 10});
  GameObject* b = Child(canvas, "B");  // no rectangle of its own at first
  Image* k = MakeImage(b, "K", {0, 0, 10, 10});
  k->rectTransform()->anchorMax = {1, 1};
  Image* d = MakeImage(canvas, "D", {0, 0, 10, 10});
  MakeImage(d->gameObject(), "E", {0, 0, 10, 10});
  GameObject* f = nullptr;

  // Each graphic's name, starred when it is clipped.
  auto listed = [] {
    std::string out;
    for (const UiTree::CanvasEntry& e : UiTree::current().canvases())
      for (size_t i = 0; i < e.graphics.size(); ++i)
        out += (out.empty() ? "" : " ") + e.graphics[i]->gameObject()->name + (e.ClipOf(i) ? "*" : "");
    return out;
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* listed;
  };
  const Step steps[] = {
      {"as made", [] {}, "A K D E"},
      {"an image added", [&] { b->AddComponent<Image>(); }, "A B K D E"},
      {"an image disabled", [&] { a->setEnabled(false); }, "B K D E"},
      {"an image enabled again", [&] { a->setEnabled(true); }, "A B K D E"},
      {"an object hidden", [&] { a->gameObject()->SetActive(false); }, "B K D E"},
      {"an object shown again", [&] { a->gameObject()->SetActive(true); }, "A B K D E"},
      {"a mask added", [&] { b->AddComponent<RectMask>(); }, "A B* K* D E"},
      {"an image destroyed", [&] { Destroy(b->GetComponent<Image>()); }, "A K* D E"},
      {"the mask destroyed", [&] { Destroy(b->GetComponent<RectMask>()); }, "A K D E"},
      {"an object destroyed and another made",
       [&] {
         Destroy(d->gameObject());
         f = MakeImage(canvas, "F", {0, 0, 10, 10})->gameObject();
       },
       "A K F"},
      {"three images on one object", [&] { f->AddComponent<Image>(); f->AddComponent<Image>(); }, "A K F F F"},
      {"a disabled group canvas added", [&] { f->AddComponent<Canvas>()->setEnabled(false); }, "A K"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    rt.Step();
    rt.Step();
    EXPECT_EQ(listed(), s.listed);
  }

  // The rectangle B gained with its image counts for the layout of K, which
  // stretches over it from its bottom-left corner.
  EXPECT_EQ(Vec2(k->transform()->localPosition()), Vec2(-50, -50));
  // The three images of one object come in the order of its components.
  f->GetComponent<Canvas>()->setEnabled(true);
  rt.Step();
  const UiTree::CanvasEntry& e = UiTree::current().canvases()[0];
  const std::vector<Image*> images = f->GetComponents<Image>();
  ASSERT_EQ(e.graphics.size(), 5u);
  EXPECT_EQ(std::vector<Graphic*>(e.graphics.begin() + 2, e.graphics.end()),
            std::vector<Graphic*>(images.begin(), images.end()));
}

// The fill sweeps an angle from the bottom, clockwise: every eighth of a turn
// reaches the next corner or edge middle, so those fills cover that share.
TEST(Layout, RadialFillSweepsItsShareOfATurn) {
  Runtime rt;
  World::instance().module<WidgetModule>()->setBuildVertices(true);
  GameObject* canvas = MakeCanvas("Canvas");
  Image* dial = MakeImage(canvas, "Dial", {0, 0, 100, 40});
  dial->imageType = ImageType::Filled;
  const std::pair<float, float> cases[] = {
      {0, 0}, {0.125f, 500}, {0.25f, 1000}, {0.625f, 2500}, {1, 4000},
      {0.1f, 4000 * std::tan(36 * math::kDeg2Rad) / 8},  // 36 degrees short of the first corner
  };
  for (auto [fill, expected] : cases) {
    SCOPED_TRACE(fill);
    dial->fillAmount = fill;
    rt.Step();
    float area = 0;
    for (auto& b : UiDrawList::current()[0].batches)
      for (size_t i = 0; i + 2 < b.vertices.size(); i += 3) {
        Vec2 p = b.vertices[i].position, q = b.vertices[i + 1].position, s = b.vertices[i + 2].position;
        area += std::abs((q.x - p.x) * (s.y - p.y) - (s.x - p.x) * (q.y - p.y)) / 2;
      }
    EXPECT_NEAR(area, expected, 0.5);
  }
}

}  // namespace

namespace {

// Whether a canvas is a root follows the tree: re-parenting, and a canvas
// added to or removed from an object above it.
TEST(Layout, ACanvasIsARootUntilACanvasStandsAboveIt) {
  Runtime rt;
  GameObject* outer = MakeCanvas("Outer");
  GameObject* holder = GameObject::Create("Holder");
  GameObject* inner = MakeCanvas("Inner");
  inner->transform()->SetParent(holder->transform());
  Canvas* c = inner->GetComponent<Canvas>();
  EXPECT_TRUE(c->isRootCanvas());
  holder->transform()->SetParent(outer->transform());
  EXPECT_FALSE(c->isRootCanvas());
  holder->transform()->SetParent(nullptr);
  EXPECT_TRUE(c->isRootCanvas());
  Canvas* added = holder->AddComponent<Canvas>();
  EXPECT_FALSE(c->isRootCanvas());
  Destroy(added);
  rt.Step(0.02f);
  EXPECT_TRUE(c->isRootCanvas());
}

}  // namespace
