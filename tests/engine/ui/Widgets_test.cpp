/*
 * Drives toggles, sliders, dropdowns and input fields from code and through scripted input, then
 * checks their values and the events they raise. The fixture gives each test a fresh runtime and
 * canvas; listeners append a short string per event to `events`, so a test can compare both the
 * content and the order. Scripted input is only queued until a frame is stepped, so the pattern is
 * push, step, then check.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;
using namespace uitest;

namespace {

// The runtime is a member, so it exists before SetUp creates the canvas in it.
struct WidgetsTest : ::testing::Test {
  Runtime rt;
  GameObject* canvas = nullptr;
  std::vector<std::string> events;

  void SetUp() override { canvas = MakeCanvas("Canvas"); }

  // `r` is measured from the canvas's bottom-left corner, and tests derive their click positions
  // from it. The Image goes on first, then the widget on the same object.
  template <class W>
  W* Make(const std::string& name, Rect r) {
    Image* img = MakeImage(canvas, name, r);
    return img->gameObject()->AddComponent<W>();
  }
  // Only creates the text under `parent`; the caller still has to assign it to the widget's
  // captionText or textComponent.
  Text* Label(GameObject* parent) {
    GameObject* go = Child(parent, "Label");
    Place(go, {0, 0, 100, 30});
    return go->AddComponent<Text>();
  }
};

TEST_F(WidgetsTest, ValuesSetFromCodeRaiseTheirEventOnlyWhenTheyChange) {
  auto* toggle = Make<Toggle>("Toggle", {0, 0, 50, 50});
  toggle->onValueChanged.AddListener([&](bool v) { events.push_back(std::string("toggle ") + (v ? "on" : "off")); });
  auto* slider = Make<Slider>("Slider", {0, 100, 200, 20});
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  slider->onValueChanged.AddListener([&](float v) { events.push_back("slider " + std::to_string(int(v))); });
  auto* dropdown = Make<Dropdown>("Dropdown", {0, 200, 200, 30});
  dropdown->AddOptions({"Low", "Medium", "High"});
  dropdown->onValueChanged.AddListener([&](int v) { events.push_back("dropdown " + std::to_string(v)); });
  auto* field = Make<InputField>("Field", {0, 300, 200, 30});
  field->onValueChanged.AddListener([&](const std::string& v) { events.push_back("field " + v); });

  struct Step {
    std::function<void()> set;
    const char* event;  // nullptr: none
  };
  // The rows run in order and build on each other, so moving one changes what the later ones
  // should raise. With whole numbers and a maximum of 10, 3.4 is stored as 3, which is why setting
  // 3 next is silent; 25 becomes 10, so 11 is silent too.
  const Step steps[] = {
      {[&] { toggle->setIsOn(true); }, nullptr},  // already on
      {[&] { toggle->setIsOn(false); }, "toggle off"},
      {[&] { toggle->setIsOn(false); }, nullptr},
      {[&] { slider->setValue(0); }, nullptr},
      {[&] { slider->setValue(3.4f); }, "slider 3"},
      {[&] { slider->setValue(3); }, nullptr},
      {[&] { slider->setValue(25); }, "slider 10"},
      {[&] { slider->setValue(11); }, nullptr},  // clamps to the same 10
      {[&] { dropdown->setValue(0); }, nullptr},
      {[&] { dropdown->setValue(2); }, "dropdown 2"},
      {[&] { dropdown->setValue(9); }, nullptr},  // clamps to the same 2
      {[&] { dropdown->ClearOptions(); }, nullptr},
      {[&] { field->setText(""); }, nullptr},
      {[&] { field->setText("Ivan"); }, "field Ivan"},
      {[&] { field->setText("Ivan"); }, nullptr},
  };
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("step " + std::to_string(n++));
    events.clear();
    s.set();
    EXPECT_EQ(events, s.event ? std::vector<std::string>{s.event} : std::vector<std::string>{});
  }
  // Clearing the options took the value from 2 back to 0, and the table expects no event for that.
  EXPECT_EQ(dropdown->value(), 0);
}

TEST_F(WidgetsTest, TogglesInAGroupSwitchEachOtherOff) {
  auto* group = canvas->AddComponent<ToggleGroup>();
  Toggle* toggles[3];
  for (int i = 0; i < 3; ++i) {
    toggles[i] = Make<Toggle>("T" + std::to_string(i), {i * 100.f, 0, 50, 50});
    toggles[i]->group = group;
    toggles[i]->setEnabled(false);  // joins the group when enabled
    toggles[i]->setEnabled(true);
    toggles[i]->onValueChanged.AddListener([&, i](bool v) { events.push_back(std::to_string(i) + (v ? "+" : "-")); });
  }
  // All three toggles are still on here, since joining the group switched none off. Turning off 1
  // and 2 leaves 0 as the only one on.
  toggles[1]->setIsOn(false);
  toggles[2]->setIsOn(false);
  EXPECT_EQ(events, (std::vector<std::string>{"1-", "2-"}));
  events.clear();
  // T1 covers x 100 to 150 and y 0 to 50, so this hits its centre.
  Click(rt, {125, 25});
  EXPECT_EQ(events, (std::vector<std::string>{"0-", "1+"}));  // the others first
  events.clear();
  MouseFrame(rt, {900, 600});
  Click(rt, {125, 25});  // the last one on stays on
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_TRUE(events.empty());
}

TEST_F(WidgetsTest, ADropdownOpensAListAndAClickOnAnItemChoosesIt) {
  auto* dropdown = Make<Dropdown>("Dropdown", {100, 500, 200, 40});
  dropdown->captionText = Label(dropdown->gameObject());
  dropdown->AddOptions({"Low", "Medium", "High"});
  dropdown->onValueChanged.AddListener([&](int v) { events.push_back(std::to_string(v)); });
  // The caption shows the first option as soon as the options are added, with no frame stepped.
  EXPECT_EQ(dropdown->captionText->text, "Low");

  Click(rt, {150, 520});
  ASSERT_TRUE(dropdown->isExpanded());
  // Items hang below the dropdown, one dropdown height each.
  MouseFrame(rt, {900, 600});
  // The dropdown's bottom edge is at y 500 and items are 40 high, so item 2 spans 380 to 420 and y
  // 400 is its middle.
  Click(rt, {150, 500 - 40 * 2 - 20});
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(dropdown->captionText->text, "High");
  EXPECT_EQ(events, std::vector<std::string>{"2"});

  Click(rt, {150, 520});
  ASSERT_TRUE(dropdown->isExpanded());
  MouseFrame(rt, {900, 600});
  Click(rt, {900, 600});  // beside the list: closes it, keeps the value
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(dropdown->value(), 2);
  // `events` was not cleared, so the one entry is still the earlier choice of High.
  EXPECT_EQ(events.size(), 1u);

  Click(rt, {150, 520});  // left open when the scene goes away
  EXPECT_TRUE(dropdown->isExpanded());
}

TEST_F(WidgetsTest, ASliderFollowsTheHeldPointer) {
  auto* slider = Make<Slider>("Slider", {100, 100, 400, 20});
  slider->onValueChanged.AddListener([&](float v) { events.push_back(std::to_string(v)); });
  GameObject* fill = Child(slider->gameObject(), "Fill");
  slider->fillRect = Place(fill, {0, 0, 0, 0});
  // Pressed without a release, so the button stays held over the next frames. The slider spans x
  // 100 to 500: (200 - 100) / 400 = 0.25, and x 400 gives 0.75.
  MouseFrame(rt, {200, 110}, true);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  MouseFrame(rt, {400, 115});
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  MouseFrame(rt, {900, 115});  // past the end: clamped
  EXPECT_FLOAT_EQ(slider->value(), 1);
  MouseFrame(rt, {900, 115}, false, true);
  MouseFrame(rt, {100, 115});  // released: no longer follows
  EXPECT_FLOAT_EQ(slider->value(), 1);
  // One event each for 0.25, 0.75 and 1; neither the release nor the move after it adds another.
  EXPECT_EQ(events.size(), 3u);
  rt.Step();
  // Place set this anchor to 0, so the 1 comes from the slider stretching its fill to match the
  // value.
  EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->anchorMax.x, 1);
}

TEST_F(WidgetsTest, AFocusedInputFieldTakesTypedTextUntilReturn) {
  auto* field = Make<InputField>("Field", {100, 100, 300, 40});
  field->textComponent = Label(field->gameObject());
  field->onValueChanged.AddListener([&](const std::string& v) { events.push_back("change " + v); });
  field->onEndEdit.AddListener([&](const std::string& v) { events.push_back("end " + v); });

  // Queued ahead of the click in the same frame, so it arrives before the field gains focus; the
  // event list below has no trace of it.
  InputScript::Push(0, InputEvent::TextTyped("ignored"));  // not focused yet
  Click(rt, {150, 120});
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(EventSystem::focusedInputField(), field);
  // Four letters but eight bytes in UTF-8: Backspace must remove a whole letter, not one byte. The
  // text arrives as one input event and raises one change.
  InputScript::Push(0, InputEvent::TextTyped("Иван"));
  rt.Step();
  InputScript::Push(0, InputEvent::KeyDown(KeyCode::Backspace));
  rt.Step();
  InputScript::Push(0, InputEvent::KeyUp(KeyCode::Backspace));
  InputScript::Push(0, InputEvent::KeyDown(KeyCode::Return));
  rt.Step();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "Ива");
  EXPECT_EQ(field->textComponent->text, "Ива");
  // Return raises only the end event, carrying the final text, and adds no change.
  EXPECT_EQ(events, (std::vector<std::string>{"change Иван", "change Ива", "end Ива"}));

  events.clear();
  Click(rt, {150, 120});
  Click(rt, {900, 600});  // a press elsewhere ends the edit
  EXPECT_FALSE(field->isFocused());
  // The end event is raised even though nothing was typed, and the text from the first edit is
  // kept.
  EXPECT_EQ(events, std::vector<std::string>{"end Ива"});
}

}  // namespace
