// The loadout wizard and its choice tiles: taps, double taps and the right
// button on tiles, the slots of each side with their remove buttons, the
// upgrade rows that follow the soldier, the pages, and the stored choice.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/CanvasManager.h"
#include "progression/ChoicesController.h"
#include "progression/ChoicesHover.h"
#include "progression/ItemManager.h"
#include "support/RuntimeIn.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// The name goes on the sprite itself, and each call makes a new one, so slots can be compared with
// tiles by pointer.
std::shared_ptr<Sprite> Picture(const std::string& name, int w = 40, int h = 40) {
  auto s = Sprite::Create(Texture::Solid(w, h, Color(0.5f, 0.5f, 0.5f, 1)));
  s->name = name;
  return s;
}

// SetUp builds a whole wizard: four pages, their tiles and slots, the description panel, the equip
// and remove buttons and the controller. The tests then act mainly through the mouse, by Tap and
// DoubleTap, turn pages by calling NextInside and BackInside, and check tiles, slots and stored
// strings.
struct WizardTest : ::testing::Test {
  TempFolder data;
  Runtime rt{RuntimeIn(data)};
  Canvas* canvas = nullptr;
  CanvasManager* stack = nullptr;
  ChoicesController* cc = nullptr;
  std::vector<GameObject*> pages;
  std::vector<ChoicesHover*> soldiers, planes, upgradeTiles;
  ChoicesHover* vehicle = nullptr;
  Button *start = nullptr, *back = nullptr;
  GameObject* equip = nullptr;
  Text* panelName = nullptr;

  static GameObject* Child(GameObject* parent, const std::string& name, Vec2 pos = {0, 0}, Vec2 size = {60, 60}) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    auto* r = RectTransform::Ensure(go);
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return go;
  }
  // A tile with its own picture and, for soldiers and planes, the highlight child.
  ChoicesHover* Tile(GameObject* page, const std::string& name, ChoicesHover::Type type, int index, Vec2 pos) {
    // The picture and the highlight are in place before the tile component is added. The highlight
    // must stay child 0, where a test reads its colour, and it ignores raycasts so that it doesn't
    // take the pointer from the tile.
    GameObject* go = Child(page, name, pos);
    go->AddComponent<Image>()->sprite = Picture(name);
    if (type == ChoicesHover::Type::Soldiers || type == ChoicesHover::Type::Planes)
      Child(go, "Glow")->AddComponent<Image>()->raycastTarget = false;
    auto* t = go->AddComponent<ChoicesHover>();
    t->choicesType = type;
    t->index = index;
    t->name = name;
    return t;
  }
  std::vector<Ref<Image>> Slots(GameObject* page, const std::string& stem, int n) {
    std::vector<Ref<Image>> out;
    // Slots are 60 wide and 70 apart, in a row above the tiles. They ignore raycasts and start
    // without a sprite, which is what an empty slot looks like to the tests.
    for (int i = 0; i < n; ++i) {
      auto* im = Child(page, stem + std::to_string(i), {-500.f + 70 * i, 250})->AddComponent<Image>();
      im->raycastTarget = false;
      out.emplace_back(im);
    }
    return out;
  }

  void SetUp() override {
    canvas = GameObject::Create("Loadout")->AddComponent<Canvas>();
    GameObject* cm = GameObject::Create("CanvasManager");
    cm->tag = "CanvasManager";
    stack = cm->AddComponent<CanvasManager>();
    GameObject* des = Child(canvas->gameObject(), "Description", {400, 0}, {200, 300});
    des->tag = "ChoicesDescription";
    // The order of the panel's children is fixed: Picture 0, Name 1, Long 2, Short 3, HowTo 4.
    // GetChild(4) below relies on it.
    GameObject* pic = Child(des, "Picture");
    pic->AddComponent<Image>()->raycastTarget = false;
    Child(pic, "Inner")->AddComponent<Image>()->raycastTarget = false;
    panelName = Child(des, "Name")->AddComponent<Text>();
    for (const char* n : {"Long", "Short", "HowTo"}) Child(des, n)->AddComponent<Text>();
    Child(des->transform()->GetChild(4)->gameObject(), "HowToDetails")->AddComponent<Text>();
    // Made before the pages, so it lies beneath their tiles; a test that wants to click it over a
    // tile has to move it to the end of the siblings first.
    equip = Child(canvas->gameObject(), "Equip", {0, 0}, {40, 30});
    equip->tag = "EquipButton";
    equip->AddComponent<Image>();
    equip->AddComponent<Button>();
    // Placed far off the screen. The buttons that the tests press are not this object but the ones
    // held in removeButtonInctance and in a tile's removeButton.
    GameObject* remove = Child(canvas->gameObject(), "Remove", {3000, 3000}, {20, 20});
    remove->tag = "RemoveButton";
    remove->AddComponent<Image>();
    remove->AddComponent<Button>();
    remove->transform()->setLocalScale(Vec3(1, 1, 1));

    for (int i = 0; i < 4; ++i) pages.push_back(Child(canvas->gameObject(), "Page" + std::to_string(i), {0, 0}, {1200, 700}));
    // The wizard opens on the soldier page, so the other three start hidden.
    for (int i = 1; i < 4; ++i) pages[i]->SetActive(false);
    // The indexes are 4, 5 and 12. The two-digit one checks how upgrade indexes are formed, and 5
    // is a soldier for whom no upgrades are listed.
    for (int i = 0; i < 3; ++i)
      soldiers.push_back(Tile(pages[0], "Soldier" + std::to_string(i), ChoicesHover::Type::Soldiers, i == 2 ? 12 : 4 + i,
                              {-300.f + 150 * i, 0}));
    vehicle = Tile(pages[1], "Vehicle", ChoicesHover::Type::Vehicles, 0, {-300, 0});
    for (int i = 0; i < 3; ++i)
      planes.push_back(Tile(pages[2], "Plane" + std::to_string(i), ChoicesHover::Type::Planes, 20 + i, {-300.f + 150 * i, 0}));
    // Row0 is an empty first child and Row1 carries the real tiles, in its child 1 after the
    // label. Adding a child before either of them shifts what the controller finds.
    GameObject* rows = Child(pages[3], "Rows");
    Child(rows, "Row0");
    GameObject* row = Child(rows, "Row1", {0, 0}, {1000, 200});
    Child(row, "Label")->AddComponent<Text>();
    GameObject* tiles = Child(row, "Tiles", {0, 0}, {1000, 100});
    // Six tiles for five slots, so that one is left over. Their index is 0 until a soldier is
    // equipped and the row is rewritten for him.
    for (int l = 0; l < 6; ++l)
      upgradeTiles.push_back(Tile(tiles, "Up" + std::to_string(l), ChoicesHover::Type::Upgrades, 0, {-450.f + 150 * l, 0}));
    Child(tiles, "Last");  // not a tile: the row's last child

    cc = GameObject::Create("ChoicesController")->AddComponent<ChoicesController>();
    cc->gameObject()->tag = "ChoicesController";
    // The order gives the page numbers used in the tests: 0 soldiers, 1 vehicles, 2 planes, 3
    // upgrades.
    cc->insides = {pages[0], pages[1], pages[2], pages[3]};
    // The number of slots is the limit of each side: one soldier, two planes, five upgrades.
    cc->finalSoldiers = Slots(pages[0], "SoldierSlot", 1);
    cc->finalPlanes = Slots(pages[2], "PlaneSlot", 2);
    cc->finalUpgrades = Slots(pages[3], "UpgradeSlot", 5);
    cc->upgradeUiParent = rows->transform();
    start = Child(canvas->gameObject(), "Start", {500, -300}, {120, 50})->AddComponent<Button>();
    Child(start->gameObject(), "Label")->AddComponent<Text>();
    back = Child(canvas->gameObject(), "Back", {-500, -300}, {120, 50})->AddComponent<Button>();
    cc->startBattleButton = start;
    cc->backButton = back;
    cc->soldiersCheckFull = Child(pages[0], "SoldierCheck")->AddComponent<Image>();
    cc->upgradesCheckFull = Child(pages[3], "UpgradeCheck")->AddComponent<Image>();
    // The check marks start disabled, so one that is enabled later was switched on by the
    // controller.
    cc->soldiersCheckFull->setEnabled(false);
    cc->upgradesCheckFull->setEnabled(false);
    cc->soldiersCheckFull->raycastTarget = cc->upgradesCheckFull->raycastTarget = false;
    cc->soldiersCheckFull->GetComponent<RectTransform>()->anchoredPosition = {0, 320};
    cc->upgradesCheckFull->GetComponent<RectTransform>()->anchoredPosition = {0, 320};
    // Upgrades offered for soldier index 4 and 12.
    cc->unitsUpgrade.resize(13);
    for (int s : {4, 12})
      for (int l = 0; l < 6; ++l)
        cc->unitsUpgrade[s].upgrades.push_back(
            {"U" + std::to_string(s) + "_" + std::to_string(l), Picture("u" + std::to_string(s) + std::to_string(l)), "long"});
    // The controller's fields are all set by now; the frames let it and the tiles start before a
    // test sends input.
    rt.Step();
    rt.Step();
  }

  // Corners 0 and 2 are diagonal opposites, so their mean is the middle whatever the pivot or
  // scale. The result goes straight to the mouse as a screen point.
  static Vec2 Centre(Component* c) {
    Vec3 corners[4];
    c->GetComponent<RectTransform>()->GetWorldCorners(corners);
    return Vec2((corners[0] + corners[2]) / 2.f);
  }
  // A press and release at `at`, then `gap` seconds of frames.
  void Tap(Vec2 at, float gap = 0.05f, int button = 0) {
    // Moving gets a frame of its own, so the pointer is already over the target when the press
    // arrives. Press and release also fall in separate frames, and gap is the length of the frame
    // with the release.
    Input::Enqueue(InputEvent::MouseMove(at));
    rt.Step();
    Input::Enqueue(InputEvent::MouseDown(button));
    rt.Step(0.02f);
    Input::Enqueue(InputEvent::MouseUp(button));
    rt.Step(gap);
  }
  void DoubleTap(Component* c) {
    // The short gap keeps the second tap close enough to count as a double tap. The 0.3 s after it
    // closes the count, so a tap that follows is not joined to this pair.
    Tap(Centre(c), 0.05f);
    Tap(Centre(c), 0.3f);
  }
};

TEST_F(WizardTest, ATapSelectsADoubleTapEquipsAndASecondSoldierReplacesTheFirst) {
  EXPECT_FALSE(start->interactable);
  EXPECT_FALSE(back->interactable);
  Tap(Centre(soldiers[0]), 0.3f);
  EXPECT_EQ(panelName->text, "Soldier0");
  EXPECT_EQ(soldiers[0]->transform()->GetChild(0)->gameObject()->GetComponent<Image>()->color, Color(0, 1, 0, 1));
  const Vec3 p = soldiers[0]->transform()->position();
  // The equip button jumps to the selected tile, 28.5 to the right and 40.5 down from its
  // position.
  EXPECT_NEAR(equip->transform()->position().x, p.x + 28.5f, 1e-3);  // no canvas open: scale 1
  EXPECT_NEAR(equip->transform()->position().y, p.y - 40.5f, 1e-3);
  // Two taps 0.3 s apart only select twice.
  Tap(Centre(soldiers[0]), 0.3f);
  EXPECT_FALSE(soldiers[0]->isEquiped);

  DoubleTap(soldiers[0]);
  ASSERT_TRUE(soldiers[0]->isEquiped);
  EXPECT_EQ(cc->finalSoldiers[0]->sprite, soldiers[0]->imageSprite);
  // The slot takes the size of the picture less 11, not that of the tile: 40 - 11 = 29, while the
  // tile is 60 wide.
  EXPECT_EQ(cc->finalSoldiers[0]->GetComponent<RectTransform>()->sizeDelta, Vec2(40 - 11, 40 - 11));
  EXPECT_TRUE(start->interactable);
  EXPECT_TRUE(cc->soldiersCheckFull->enabled());
  // Held as a Ref so that it can be asked later whether the button still exists; a raw pointer
  // would dangle once the soldier is replaced.
  Ref<Button> first = cc->removeButtonInctance;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetComponent<Image>()->color, Color::red());
  EXPECT_EQ(first->gameObject()->name, "Soldier0");
  EXPECT_EQ(first->transform()->localScale().z, 1);  // pickable: its matrix is not flat
  // The soldier's upgrade row follows: its name and upgrade tiles 40, 41, ...
  EXPECT_EQ(upgradeTiles[1]->index, 41);
  EXPECT_EQ(upgradeTiles[1]->imageSprite, cc->unitsUpgrade[4].upgrades[1].sprite);

  // Equipped: taps do nothing, and the count starts again.
  DoubleTap(soldiers[0]);
  EXPECT_EQ(soldiers[0]->tabTimes, 0);
  // There is one soldier slot, so equipping this one must release the first: his flag, his remove
  // button and the upgrade row all change over.
  DoubleTap(soldiers[2]);
  EXPECT_TRUE(soldiers[2]->isEquiped);
  EXPECT_FALSE(soldiers[0]->isEquiped);
  EXPECT_FALSE(first);  // the old remove button is gone
  EXPECT_EQ(cc->selectedSoldersIndex[0], 12);
  EXPECT_EQ(upgradeTiles[1]->index, 121);
  EXPECT_EQ(upgradeTiles[5]->index, 125);
  cc->SetSelectedPref();
  // The string has five numbers with a comma after each, though just one soldier can be chosen;
  // the unused places hold 0.
  EXPECT_EQ(Prefs::GetString("SelectedUnits"), "12,0,0,0,0,");

  // Its red remove button frees the slot and disables the start button.
  Tap(Centre(cc->removeButtonInctance.get()));
  EXPECT_FALSE(soldiers[2]->isEquiped);
  EXPECT_EQ(cc->finalSoldiers[0]->sprite, nullptr);
  EXPECT_FALSE(start->interactable);
  EXPECT_FALSE(cc->soldiersCheckFull->enabled());
  cc->SetSelectedPref();
  EXPECT_EQ(Prefs::GetString("SelectedUnits"), "12,0,0,0,0,");  // a freed slot keeps its index
}

TEST_F(WizardTest, PlanesTakeTwoSlotsTheRightButtonFreesOneAndVehiclesNeverEquip) {
  DoubleTap(soldiers[0]);
  // Going forward skips the vehicles page: step 1 opens pages[2]. Step 2, used in the next test,
  // opens pages[3].
  cc->NextInside(1);  // soldier page -> planes page
  EXPECT_TRUE(pages[2]->activeSelf());
  EXPECT_TRUE(back->interactable);
  for (ChoicesHover* p : planes) DoubleTap(p);
  EXPECT_TRUE(planes[0]->isEquiped && planes[1]->isEquiped);
  EXPECT_FALSE(planes[2]->isEquiped);  // a full plane side ignores it
  cc->SetSelectedPref();
  EXPECT_EQ(Prefs::GetString("SelectedPlanes"), "20,21,");
  Tap(Centre(planes[0]), 0.3f, 1);  // the right button over an equipped plane
  EXPECT_FALSE(planes[0]->isEquiped);
  // The freed place stays in the list as null, and planes[1] keeps the second slot instead of
  // moving up.
  EXPECT_EQ(cc->selectedPlanes[0], nullptr);
  EXPECT_FALSE(start->interactable);  // any removal
  Tap(Centre(planes[2]), 0.3f, 1);  // no remove button: nothing
  DoubleTap(planes[2]);
  // The next plane fills the first free slot, here slot 0.
  EXPECT_EQ(cc->selectedPlanes[0], planes[2]->imageSprite);

  // Unlike the way forward, the way back does stop at the vehicles page: 2 opens pages[1] and 1
  // opens pages[0].
  cc->BackInside(2);
  ASSERT_TRUE(pages[1]->activeSelf());
  Tap(Centre(vehicle), 0.3f);
  EXPECT_EQ(panelName->text, "Vehicle");
  DoubleTap(vehicle);
  EXPECT_FALSE(vehicle->isEquiped);
  cc->BackInside(1);
  EXPECT_TRUE(pages[0]->activeSelf());
  EXPECT_FALSE(back->interactable);
  // The removed plane had switched the button off. Back on the soldier page it is on again, since
  // the soldier is still equipped.
  EXPECT_TRUE(start->interactable);
  EXPECT_EQ(start->transform()->GetChild(0)->gameObject()->GetComponent<Text>()->text, "Next");
}

TEST_F(WizardTest, FiveUpgradesEnableTheStartOnTheLastPageAndRemovingOneDisablesIt) {
  DoubleTap(soldiers[0]);
  cc->NextInside(1);
  cc->NextInside(2);
  ASSERT_TRUE(pages[3]->activeSelf());
  // Arriving on the last page switches the button off even though a soldier is equipped; here it
  // depends on the five upgrades.
  EXPECT_FALSE(start->interactable);
  EXPECT_EQ(start->transform()->GetChild(0)->gameObject()->GetComponent<Text>()->text, "Start Battle");
  for (int l = 0; l < 5; ++l) DoubleTap(upgradeTiles[l]);
  EXPECT_TRUE(cc->IsUpgradesFull());
  EXPECT_TRUE(cc->upgradesCheckFull->enabled());
  EXPECT_TRUE(start->interactable);
  DoubleTap(upgradeTiles[5]);  // a sixth finds no free slot
  EXPECT_FALSE(upgradeTiles[5]->isEquiped);
  cc->SetSelectedPref();
  EXPECT_EQ(Prefs::GetString("SelectedUpgrades"), "40,41,42,43,44,");

  // Frees a slot in the middle, which shows that the matching place 1 is cleared and not the last
  // one.
  Tap(Centre(upgradeTiles[1]->removeButton.get()));
  EXPECT_FALSE(start->interactable);
  EXPECT_FALSE(cc->upgradesCheckFull->enabled());
  EXPECT_EQ(cc->selectedUpgrades[1], nullptr);
  // Another soldier rewrites the row and frees the upgrades it showed.
  cc->BackInside(3);
  cc->BackInside(2);
  cc->BackInside(1);
  DoubleTap(soldiers[2]);
  for (int l = 0; l < 5; ++l) EXPECT_FALSE(upgradeTiles[l]->isEquiped) << l;
  // The old choices belonged to soldier 4, so none may survive once the row offers the upgrades of
  // soldier 12.
  for (auto& s : cc->selectedUpgrades) EXPECT_EQ(s, nullptr);
  EXPECT_EQ(upgradeTiles[0]->index, 120);
}

TEST_F(WizardTest, PagesBeyondTheLastOnlyMoveTheEquipButtonAndTheFirstStartWipesTheBalance) {
  // Selecting a tile first brings the equip button onto the screen, so the move to (2000, 2000)
  // below is a real change.
  Tap(Centre(soldiers[0]), 0.3f);
  cc->NextInside(3);
  EXPECT_EQ(equip->transform()->position(), Vec3(2000, 2000, 0));
  EXPECT_TRUE(pages[0]->activeSelf());
  EXPECT_FALSE(pages[3]->activeSelf());

  GameObject* storeGo = GameObject::Create("ItemManager");
  // Inactive until both fields are set, so the store does not become active with its defaults.
  storeGo->SetActive(false);
  auto* store = storeGo->AddComponent<ItemManager>();
  store->mainHonorPoints = 300;
  store->removeAllHPAfterStart = true;
  storeGo->SetActive(true);
  cc->HPPopUp();  // the warning first: nothing is wiped yet
  EXPECT_EQ(store->mainHonorPoints, 300);
  // The same call that turns pages also does the wipe when removeAllHPAfterStart is set. The new
  // balance is saved at once, and the check below reads it from the file.
  cc->NextInside(0);
  EXPECT_EQ(store->mainHonorPoints, 0);
  EXPECT_EQ(Json::parse(*Files::ReadAll(data / "save.txt"))["mainHonorPoints"].get<int>(), 0);
}

// With a canvas open the equip button and the remove buttons scale with it.
TEST_F(WizardTest, TheEquipAndRemoveButtonsScaleWithTheFirstOpenCanvas) {
  auto* holder = GameObject::Create("Scaled")->AddComponent<Canvas>();
  holder->setScaleFactor(0.5f);
  rt.Step();
  // StackScale takes its value from this list; with the list empty, as in the other tests, the
  // scale is 1.
  stack->equipedCanvass = {holder};
  EXPECT_EQ(cc->StackScale(), Vec2(0.5f, 0.5f));
  Tap(Centre(soldiers[1]), 0.3f);
  const Vec3 p = soldiers[1]->transform()->position();
  // The offset shrinks with the canvas: 28.5 * 0.5 = 14.25.
  EXPECT_NEAR(equip->transform()->position().x, p.x + 28.5f * 0.5f, 1e-3);
  equip->transform()->SetSiblingIndex(canvas->transform()->childCount() - 1);  // drawn over the tiles
  Tap(Centre(equip->GetComponent<Button>()));  // the equip button equips the selected tile
  ASSERT_TRUE(soldiers[1]->isEquiped);
  const Vec3 s = cc->removeButtonInctance->transform()->localScale();
  // The depth scale stays 1 even though the canvas is at 0.5; with 0 the button's matrix would be
  // flat and it could not be picked.
  EXPECT_EQ(s.z, 1);
}

TEST_F(WizardTest, ChangeModeSwitchesTheModeObjectsAndClearsTheirMarks) {
  std::vector<GameObject*> m;
  for (int i = 0; i < 4; ++i) m.push_back(Child(canvas->gameObject(), "Mode" + std::to_string(i)));
  // modes[0]: child 0 a list whose entries carry a mark (child 2) with a text;
  // modes[1]: child 0 an entry of that shape.
  auto entry = [](GameObject* parent) {
    // A and B are fillers that make the mark child 2 of its entry.
    GameObject* e = Child(parent, "Entry");
    Child(e, "A");
    Child(e, "B");
    GameObject* mark = Child(e, "Mark");
    mark->AddComponent<Image>();
    Child(mark, "Label")->AddComponent<Text>();
    return mark;
  };
  GameObject* list = Child(m[0], "List");
  // The first two marks sit in the list under mode 0, the third directly under mode 1, so the two
  // shapes are both covered.
  GameObject* marks[] = {entry(list), entry(list), entry(m[1])};
  cc->modes = {m[0], m[1], m[2], m[3]};
  cc->ChangeMode(false);
  // The objects work in pairs: false shows 0 and 3 and hides 1 and 2, true does the opposite.
  EXPECT_TRUE(m[0]->activeSelf() && m[3]->activeSelf());
  EXPECT_FALSE(m[1]->activeSelf() || m[2]->activeSelf());
  for (int i = 0; i < 2; ++i) {
    // A mark is cleared by making it fully transparent white, both the image and its label; the
    // object itself stays active.
    EXPECT_EQ(marks[i]->GetComponent<Image>()->color, Color(1, 1, 1, 0));
    EXPECT_EQ(marks[i]->transform()->GetChild(0)->gameObject()->GetComponent<Text>()->color, Color(1, 1, 1, 0));
  }
  cc->ChangeMode(true);
  EXPECT_FALSE(m[0]->activeSelf());
  EXPECT_TRUE(m[1]->activeSelf() && m[2]->activeSelf());
  EXPECT_EQ(marks[2]->GetComponent<Image>()->color, Color(1, 1, 1, 0));
  cc->modes.clear();
  cc->ChangeMode(true);  // no modes: nothing to switch
}

}  // namespace
