/*
 * Feeds mouse and finger input into a running Runtime and checks which components get the pointer
 * calls, and in what order. MouseFrame, Click and InputScript supply the input, probes on the
 * widgets add an entry to the Journal for a call, and the test compares Journal::Joined() with a
 * string of entries separated by spaces. The Journal is shared by all probes, so it is cleared
 * wherever earlier entries would spoil a comparison. The button tests at the end count listener
 * calls instead and don't read the Journal.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiScene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "support/Probe.h"

using namespace engine;
using namespace uitest;

// Writes every pointer call it gets to the journal, and its updates when asked.
class PointerProbe : public Component {
 public:
  // Prefix of the probe's entries. Probe() sets a different one for each widget, so the journal
  // shows who got a call.
  std::string label = "p";
  // Off by default, since an entry for each frame would get into the strings that the other tests
  // compare.
  bool logUpdates = false;
  void OnPointerEnter(const PointerEventData&) override { Journal::Add(label + ".enter"); }
  void OnPointerExit(const PointerEventData&) override { Journal::Add(label + ".exit"); }
  void OnPointerDown(const PointerEventData&) override { Journal::Add(label + ".down"); }
  void OnPointerUp(const PointerEventData&) override { Journal::Add(label + ".up"); }
  void OnPointerClick(const PointerEventData& e) override {
    // The count is written only from 2 up: a single click gives "p.click", the second of a quick
    // pair "p.click2".
    Journal::Add(label + ".click" + (e.clickCount > 1 ? std::to_string(e.clickCount) : ""));
  }
  void Update() override {
    if (logUpdates) Journal::Add(label + ".update");
  }
};
ENGINE_REGISTER_COMPONENT(PointerProbe);

// A component with no pointer calls: it must not stop events going up.
class Bystander : public Component {};
ENGINE_REGISTER_COMPONENT(Bystander);

namespace {

// Lies beyond Back, which ends at 400, and Popup, which ends at 450. Only Cover of the disabled
// canvas spans it, so a pointer here is over nothing.
const Vec2 kEmpty{900, 600};

// Sets up three overlapping canvases for the pointer tests. The runtime is a member, so it exists
// before SetUp creates objects and lasts until the test ends.
struct PointerTest : ::testing::Test {
  Runtime rt;
  PointerProbe* front = nullptr;

  // Returns the probe so that a test can keep it and change it later, as is done with front.
  static PointerProbe* Probe(Graphic* g, const std::string& label) {
    auto* p = g->gameObject()->AddComponent<PointerProbe>();
    p->label = label;
    return p;
  }

  // "High" (order 5) comes first in the hierarchy but draws over "Low";
  // "Hidden" is disabled and covers everything.
  void SetUp() override {
    // Drops what an earlier test may have left in the shared journal.
    Journal::Clear();
    GameObject* high = MakeCanvas("High", 5);
    // Covers 350..450 both ways and so overlaps the corner of Back at 350..400. The point (380,
    // 380) lies on both, and the sorting order has to decide.
    Probe(MakeImage(high, "Popup", {350, 350, 100, 100}), "popup");
    GameObject* low = MakeCanvas("Low", 0);
    Probe(MakeImage(low, "Back", {0, 0, 400, 400}), "back");
    Image* frontImage = MakeImage(low, "Front", {100, 100, 200, 200});
    front = Probe(frontImage, "front");
    // Placed relative to Front: 100 + 100 gives 200..250 on the screen, so (210, 210) and (215,
    // 215) hit this child and not Front's own image.
    Image* label = MakeImage(frontImage->gameObject(), "Label", {100, 100, 50, 50});
    label->gameObject()->AddComponent<Bystander>();
    // The last sibling and as large as Back, so it would take the hits on Low if it were a raycast
    // target.
    MakeImage(low, "Ghost", {0, 0, 400, 400})->raycastTarget = false;
    GameObject* hidden = MakeCanvas("Hidden", 10);
    Probe(MakeImage(hidden, "Cover", {0, 0, 1280, 720}), "hidden");
    hidden->GetComponent<Canvas>()->setEnabled(false);
    // Starts each test with the mouse known to be off the widgets. The journal is then cleared
    // again, so the first entry a test sees comes from its own input.
    MouseFrame(rt, kEmpty);
    Journal::Clear();
  }
};

TEST_F(PointerTest, AClickGoesToTheTopmostTargetOrTheFirstAncestorThatHandlesIt) {
  struct Case {
    const char* what;
    Vec2 at;
    const char* journal;
  };
  const Case cases[] = {
      {"only the back", {50, 50}, "back.enter back.down back.up back.click"},
      {"the later sibling is on top", {150, 150}, "front.enter front.down front.up front.click"},
      {"a child without handlers passes to its parent", {210, 210}, "front.enter front.down front.up front.click"},
      {"the higher sorting order wins over hierarchy order", {380, 380}, "popup.enter popup.down popup.up popup.click"},
      {"nothing there", kEmpty, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Takes the pointer off the last case's widget so that the next case logs its enter again. The
    // exit this causes goes with the Clear below.
    MouseFrame(rt, kEmpty);
    rt.Step(0.5f);  // too late for a double click
    Journal::Clear();
    Click(rt, c.at);
    EXPECT_EQ(Journal::Joined(), c.journal);
  }
}

TEST_F(PointerTest, EnterAndExitComeBeforeTheUpdatesOfTheFrame) {
  front->logUpdates = true;
  MouseFrame(rt, {150, 150});
  EXPECT_EQ(Journal::Joined(), "front.enter front.update");
  Journal::Clear();
  // Label has no pointer calls, so the handler under the pointer is still Front and neither exit
  // nor enter is logged.
  MouseFrame(rt, {215, 215});  // onto the label: still the front's
  EXPECT_EQ(Journal::Joined(), "front.update");
  Journal::Clear();
  MouseFrame(rt, {50, 50});
  // Front's update still runs after the pointer has left it. The exit of the old handler comes
  // first, then the enter of the new one, and only then the update.
  EXPECT_EQ(Journal::Joined(), "front.exit back.enter front.update");
}

TEST_F(PointerTest, AClickNeedsDownAndUpOnTheSameHandlerAndQuickClicksCount) {
  MouseFrame(rt, {50, 50}, true);
  // Pressed on Back and released over Front. The up goes to Back, which took the press, even
  // though it has already had its exit. Front gets only an enter, and nobody gets a click.
  MouseFrame(rt, {150, 150}, false, true);
  EXPECT_EQ(Journal::Joined(), "back.enter back.down back.exit front.enter back.up");
  Journal::Clear();
  // The pointer already rests on Front, so no enter is logged. The release before gave no click,
  // so counting starts at one here and the second click, with no pause between, counts as two.
  Click(rt, {150, 150});
  Click(rt, {150, 150});
  EXPECT_EQ(Journal::Joined(), "front.down front.up front.click front.down front.up front.click2");
}

TEST_F(PointerTest, FingersAreRoutedLikeTheMouseAndLeaveWhenLifted) {
  InputScript::Push(0, InputEvent::TouchBegan(4, {150, 150}));
  InputScript::Push(1, InputEvent::TouchEnded(4, {150, 150}));
  rt.Run(2);
  // Ends with an exit although the finger never moved: once lifted, it is no longer over anything.
  // A mouse click has no such exit, because the mouse stays where it is.
  EXPECT_EQ(Journal::Joined(), "front.enter front.down front.up front.click front.exit");
}

TEST_F(PointerTest, PointerOverWidgetForTheMouseAndForEachFinger) {
  struct Case {
    const char* what;
    Vec2 at;
    bool over;
  };
  const Case cases[] = {
      {"over an image", {50, 50}, true},
      {"over a child image", {210, 210}, true},
      {"only the disabled canvas covers it", kEmpty, false},
      {"outside the window", {-50, 900}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MouseFrame(rt, c.at);
    // Without an argument the question is about the mouse. Below, the argument is the id the
    // finger was given in TouchBegan.
    EXPECT_EQ(EventSystem::IsPointerOverWidget(), c.over);
  }

  // A finger over a widget while the mouse is elsewhere.
  InputScript::Push(0, InputEvent::TouchBegan(2, {150, 150}));
  // Finger 3 is down but on the empty point, so touching the screen is not enough to count as
  // being over a widget.
  InputScript::Push(0, InputEvent::TouchBegan(3, kEmpty));
  MouseFrame(rt, kEmpty);
  EXPECT_FALSE(EventSystem::IsPointerOverWidget());
  EXPECT_TRUE(EventSystem::IsPointerOverWidget(2));
  EXPECT_FALSE(EventSystem::IsPointerOverWidget(3));
  EXPECT_FALSE(EventSystem::IsPointerOverWidget(7));  // no such finger
  InputScript::Push(0, InputEvent::TouchEnded(2, {150, 150}));
  rt.Step();
  EXPECT_TRUE(EventSystem::IsPointerOverWidget(2));  // lifted this frame, still where it was
  rt.Step();
  EXPECT_FALSE(EventSystem::IsPointerOverWidget(2));
}

TEST_F(PointerTest, TheTouchTheMouseDrivesAsksTheMouse) {
  InputScript::Push(0, InputEvent::TouchEnded(3, kEmpty));
  MouseFrame(rt, {50, 50}, true);
  // An ASSERT, because the checks below mean something only if touch 0 is the one driven by the
  // mouse.
  ASSERT_TRUE(Input::isSimulatedTouch(0));
  // No finger 0 was pushed. The answer comes from the mouse, which is on Back.
  EXPECT_TRUE(EventSystem::IsPointerOverWidget(0));
  EXPECT_EQ(Journal::Joined(), "back.enter back.down");  // one pointer, not two
}

TEST_F(PointerTest, WorldSpaceCanvasesAreHitThroughTheMainCamera) {
  GameObject* cam = GameObject::Create("Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  cam->transform()->setPosition({0, 0, -10});
  GameObject* world = GameObject::Create("Sign");
  world->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  world->GetComponent<RectTransform>()->sizeDelta = {200, 200};
  world->transform()->setLocalScale(Vec3(0.01f));  // 2 x 2 units around the origin
  Image* board = MakeImage(world, "Board", {0, 0, 200, 200});
  Probe(board, "board");
  Click(rt, {640, 360});  // the middle of the screen looks at the origin
  EXPECT_EQ(Journal::Joined(), "board.enter board.down board.up board.click");
  Journal::Clear();
  Click(rt, {50, 50});  // overlay canvases stay on top
  // The board's exit comes first because the mouse was still resting on it after the click before.
  EXPECT_EQ(Journal::Joined(), "board.exit back.enter back.down back.up back.click");
}

// The widgets are listed once a frame and the list may be kept from one
// frame to the next: whatever changes in between, the next frame's pointer
// finds the widgets as they stand. Each case builds a canvas over the Low
// one, held by a plain object: "over" lies on "under", and a hidden "late"
// widget would lie on both.
TEST_F(PointerTest, AWidgetChangedBetweenTwoFramesIsHitAsItNowStands) {
  // What a case may change. The pointers own nothing: the objects all hang under holder and go
  // when it is destroyed at the end of the case.
  struct Widgets {
    GameObject* holder;
    Canvas* canvas;
    Image *under, *over, *late;
  };
  struct Case {
    const char* what;
    // Runs after the frames that list the widgets and before the frame that is checked. Some
    // changes step frames of their own, which is why they capture the fixture.
    std::function<void(Widgets&)> change;
    // One enter at most, with no exit before it, since the pointer arrives from the empty point.
    const char* journal;
  };
  const Case cases[] = {
      {"nothing changed", [](Widgets&) {}, "over.enter"},
      {"deactivated", [](Widgets& w) { w.over->gameObject()->SetActive(false); }, "under.enter"},
      {"its holder deactivated", [](Widgets& w) { w.holder->SetActive(false); }, "back.enter"},
      {"the image disabled", [](Widgets& w) { w.over->setEnabled(false); }, "under.enter"},
      {"the canvas disabled", [](Widgets& w) { w.canvas->setEnabled(false); }, "back.enter"},
      {"a canvas on the widget disabled",
       [](Widgets& w) { w.over->gameObject()->AddComponent<Canvas>()->setEnabled(false); }, "under.enter"},
      {"the canvas sorted under the Low one", [](Widgets& w) { w.canvas->sortingOrder = -1; }, "back.enter"},
      {"moved to the back of its siblings", [](Widgets& w) { w.over->transform()->SetAsFirstSibling(); },
       "under.enter"},
      {"moved by its anchored position", [](Widgets& w) { w.over->rectTransform()->anchoredPosition = {0, 0}; },
       "under.enter"},
      {"moved by its transform", [](Widgets& w) { w.over->transform()->setLocalPosition({0, 0, 0}); },
       "under.enter"},
      {"no longer a raycast target", [](Widgets& w) { w.over->raycastTarget = false; }, "under.enter"},
      {"a hidden widget shown", [](Widgets& w) { w.late->gameObject()->SetActive(true); }, "late.enter"},
      {"shown again after a frame hidden",
       [this](Widgets& w) {
         w.over->gameObject()->SetActive(false);
         // A frame passes with the widget hidden, so the list has to lose it and then take it
         // back.
         MouseFrame(rt, kEmpty);
         w.over->gameObject()->SetActive(true);
       },
       "over.enter"},
      {"destroyed at the end of the last frame",
       [this](Widgets& w) {
         Destroy(w.over->gameObject());
         // Lets the destruction happen before the checked frame. From here on w.over must not be
         // used.
         MouseFrame(rt, kEmpty);
       },
       "under.enter"},
      {"an object above a canvas drawn over it moved before it",
       [this](Widgets& w) {
         GameObject* wrap = Child(w.holder, "RivalWrap");
         GameObject* rival = Child(wrap, "Rival");
         // The same order as the case's canvas, so the hierarchy decides. Rival comes later and is
         // on top until its parent, which has no canvas itself, moves to the front of the siblings
         // and puts it below.
         rival->AddComponent<Canvas>()->sortingOrder = 1;
         Probe(MakeImage(rival, "RivalImage", {300, 100, 200, 200}), "rival");
         MouseFrame(rt, kEmpty);
         MouseFrame(rt, kEmpty);
         wrap->transform()->SetAsFirstSibling();
       },
       "over.enter"},
      {"hidden as a canvas drawn under the rest is shown",
       [this](Widgets& w) {
         GameObject* rival = Child(w.holder, "Rival");
         rival->AddComponent<Canvas>()->sortingOrder = -1;
         Probe(MakeImage(rival, "RivalImage", {300, 100, 200, 200}), "rival");
         rival->SetActive(false);
         MouseFrame(rt, kEmpty);
         // One canvas appears as the other goes, so the number of active canvases stays the same.
         // Rival's order of -1 is below Low's 0, which leaves Back on top.
         rival->SetActive(true);
         w.canvas->gameObject()->SetActive(false);
       },
       "back.enter"},
      {"a hidden widget shown a frame after another canvas came",
       [this](Widgets& w) {
         GameObject* other = Child(w.holder, "Other");
         other->AddComponent<Canvas>()->sortingOrder = 2;
         // A small image far from both the empty point and the tested one. Its canvas changes the
         // list without ever being hit itself.
         Probe(MakeImage(other, "OtherImage", {900, 0, 10, 10}), "other");
         MouseFrame(rt, kEmpty);
         w.late->gameObject()->SetActive(true);
       },
       "late.enter"},
      {"a canvas moved under the widget's canvas",
       [this](Widgets& w) {
         GameObject* rival = Child(w.holder, "Rival");
         rival->AddComponent<Canvas>()->sortingOrder = -1;
         Place(rival, {0, 0, 1280, 720});
         Probe(MakeImage(rival, "RivalImage", {300, 100, 200, 200}), "rival");
         MouseFrame(rt, kEmpty);
         // On its own, the order of -1 puts Rival below Low. Under the case's canvas it is hit
         // ahead of Over, so the old place in the order must not be kept.
         rival->transform()->SetParent(w.canvas->transform(), false);
       },
       "rival.enter"},
      {"a canvas moved out from under the widget's canvas",
       [this](Widgets& w) {
         GameObject* rival = Child(w.canvas->gameObject(), "Rival");
         rival->AddComponent<Canvas>()->sortingOrder = -1;
         Place(rival, {0, 0, 1280, 720});
         Probe(MakeImage(rival, "RivalImage", {300, 100, 200, 200}), "rival");
         MouseFrame(rt, kEmpty);
         // The reverse of the case before: out from under the canvas, the order of -1 counts again
         // and Rival falls below Over.
         rival->transform()->SetParent(w.holder->transform(), false);
       },
       "over.enter"},
      {"a new widget on top", [](Widgets& w) { Probe(MakeImage(w.canvas->gameObject(), "New", {0, 0, 400, 400}), "new"); },
       "new.enter"},
  };
  const Vec2 at{350, 150};  // on Low's back, outside its front and the popup
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Widgets w;
    w.holder = GameObject::Create("Holder");
    GameObject* canvas = Child(w.holder, "Case");
    w.canvas = canvas->AddComponent<Canvas>();
    // Between Low at 0 and High at 5.
    w.canvas->sortingOrder = 1;
    w.under = MakeImage(canvas, "Under", {300, 100, 200, 200});
    // Covers 320..380 by 120..180 and so holds the tested point, with Under beneath it. Moving it
    // away or hiding it uncovers Under.
    w.over = MakeImage(canvas, "Over", {320, 120, 60, 60});
    w.late = MakeImage(canvas, "Late", {300, 100, 200, 200});
    Probe(w.under, "under");
    Probe(w.over, "over");
    Probe(w.late, "late");
    w.late->gameObject()->SetActive(false);
    // Frames without any change, so that a list kept from one frame to the next exists before the
    // change is made.
    MouseFrame(rt, kEmpty);
    MouseFrame(rt, kEmpty);
    c.change(w);
    Journal::Clear();
    MouseFrame(rt, at);
    EXPECT_EQ(Journal::Joined(), c.journal);
    Destroy(w.holder);
    // Lets the holder go and takes the pointer off the widgets, so the next case starts from the
    // same scene.
    MouseFrame(rt, kEmpty);
    Journal::Clear();
  }
}

struct ButtonTest : ::testing::Test {
  Runtime rt;
  Button* button = nullptr;
  int clicks = 0;
  void SetUp() override {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* img = MakeImage(canvas, "Button", {0, 0, 100, 100});
    // The test never sets targetGraphic, yet reads the tint through it below. The button has to
    // find the image on its own object.
    button = img->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }
};

TEST_F(ButtonTest, OnlyAnInteractableEnabledButtonClicks) {
  struct Case {
    const char* what;
    bool interactable, enabled;
    int clicks;
    // The tint expected after the click, while the pointer still rests on the button. That is why
    // a working button shows the highlighted colour and not the normal one.
    Color tint;
  };
  // The default colours, which match the button's because the test never changes them.
  const ColorBlock colours;
  const Case cases[] = {
      {"interactable", true, true, 1, colours.highlightedColor},
      {"not interactable", false, true, 0, colours.disabledColor},
      {"disabled", true, false, 0, colours.normalColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clicks = 0;
    button->interactable = c.interactable;
    button->setEnabled(c.enabled);
    Click(rt, {50, 50});
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(button->targetGraphic->tint(), c.tint);
    // Moves off the button so that the next case starts without a hover left over from this one.
    MouseFrame(rt, kEmpty);
  }
}

TEST_F(ButtonTest, ListenersAddedInCodeCanBeRemovedById) {
  int other = 0;
  int id = button->onClick.AddListener([&] { ++other; });
  button->onClick.AddListener([] { throw std::runtime_error("broken listener"); });
  Click(rt, {50, 50});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(other, 1);
  EXPECT_TRUE(rt.LogContains("broken listener"));  // logged; the others still ran
  EXPECT_TRUE(button->onClick.RemoveListener(id));
  // The id is used up by the first removal, so a second one finds nothing and returns false.
  EXPECT_FALSE(button->onClick.RemoveListener(id));
  MouseFrame(rt, kEmpty);
  Click(rt, {50, 50});
  // The throwing listener is still attached and still doesn't keep the fixture's own listener from
  // being called. Only the removed one stays at 1.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(other, 1);
}

}  // namespace
