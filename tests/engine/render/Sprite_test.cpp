/*
 * Follows images from PNG files to textures, sprites and the scene objects that name them, and
 * checks what is reported when a step fails. The fixture's Runtime takes its content folder from
 * the test fixtures, and its log is where the sprite and PNG errors are looked for. Sprites are
 * cached by name across calls, so the fixture empties that cache after each test. The cursor test
 * stands apart: it uses no Runtime and watches a change counter.
 */
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/LoadError.h"
#include "engine/render/Cursor.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

const std::string kFixtures = FRONTLINE_FIXTURES_DIR "/render";

class SpriteTest : public ::testing::Test {
 protected:
  // Static, because the initialiser of rt calls it while the fixture is still being constructed.
  static RuntimeOptions Options() {
    RuntimeOptions o;
    o.contentDir = kFixtures + "/content";
    return o;
  }
  // Runs while rt is still alive, as members are destroyed only with the fixture. Without it a
  // later test could get a sprite loaded by an earlier one.
  void TearDown() override { Sprite::ClearCache(); }
  Runtime rt{Options()};
};

// Like the rows in the file's first test, y = 0 is the bottom: in a 2-pixel-wide image (0, 1)
// starts at byte 8.
std::array<uint8_t, 4> PixelAt(const Texture& t, int x, int y) {
  const uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST_F(SpriteTest, PngFilesKeepTheBottomRowFirst) {
  // checker.png: top row red, green; bottom row blue, half-transparent white.
  auto t = Texture::Load(kFixtures + "/content/sprites/checker.png");
  ASSERT_TRUE(t);
  EXPECT_EQ(PixelAt(*t, 0, 0), (std::array<uint8_t, 4>{0, 0, 255, 255}));
  EXPECT_EQ(PixelAt(*t, 1, 0), (std::array<uint8_t, 4>{255, 255, 255, 128}));
  EXPECT_EQ(PixelAt(*t, 0, 1), (std::array<uint8_t, 4>{255, 0, 0, 255}));

  // What the screenshot writer saves reads back the same way round.
  TempFolder dir;
  // Width and height differ and the colour runs from black at the bottom to white at the top, so
  // swapped sizes or flipped rows would show.
  auto g = Texture::Gradient(3, 5, Color::black(), Color::white());
  ASSERT_TRUE(PngWriter::Write(dir / "g.png", 3, 5, g->pixels()));
  auto back = Texture::Load(dir / "g.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels(), g->pixels());
  EXPECT_EQ(PixelAt(*back, 2, 0), (std::array<uint8_t, 4>{0, 0, 0, 255}));
  EXPECT_EQ(PixelAt(*back, 2, 4), (std::array<uint8_t, 4>{255, 255, 255, 255}));

  // A 3x5 image needs 3 * 5 * 4 = 60 bytes; a wrong count is refused and logged.
  EXPECT_FALSE(PngWriter::Write(dir / "short.png", 3, 5, std::vector<uint8_t>(7)));
  EXPECT_TRUE(rt.LogContains("short.png: the image is 3x5 but holds 7 bytes"));
}

TEST_F(SpriteTest, LoadsByNameOnceWithItsSettings) {
  auto button = Sprite::Load("button");
  ASSERT_TRUE(button);
  // Compares pointers: the second call must return the same object, not an equal copy.
  EXPECT_EQ(Sprite::Load("button"), button);
  EXPECT_EQ(button->rect(), Vec4(0, 0, 8, 4));
  EXPECT_EQ(button->pivot(), Vec2(0, 1));
  EXPECT_EQ(button->pixelsPerUnit(), 50);
  EXPECT_EQ(button->border(), Vec4(1, 2, 3, 4));
  // Pixels divided by pixels per unit: 8 / 50 = 0.16 and 4 / 50 = 0.08.
  EXPECT_EQ(button->size(), Vec2(0.16f, 0.08f));

  auto checker = Sprite::Load("checker");
  ASSERT_TRUE(checker);
  EXPECT_EQ(checker->pivot(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(checker->pixelsPerUnit(), 100);
}

TEST_F(SpriteTest, BadOrMissingSpritesAreReported) {
  struct Case {
    const char* name;
    bool loads;
    std::vector<std::string> errors;
  };
  // The first three give no sprite. Bad fields in "broken" do not stop it loading, and both are
  // reported, so reading goes on after the first.
  const std::vector<Case> cases = {
      {"nothing_here", false, {"no sprite \"nothing_here\"", "nothing_here.png does not exist"}},
      {"garbage", false, {"garbage.png is not a readable image"}},
      {"../sprites/checker", false, {"must name a file inside content/sprites"}},
      {"broken", true, {"broken.json: pivt: unknown field", "broken.json: pixelsPerUnit: wrong value -2"}},
  };
  for (const Case& c : cases) {
    // Keeps a message from an earlier case from satisfying this one.
    rt.ClearLog();
    auto s = Sprite::Load(c.name);
    EXPECT_EQ(static_cast<bool>(s), c.loads) << c.name;
    for (const std::string& e : c.errors) EXPECT_TRUE(rt.LogContains(e)) << c.name << ": " << e;
  }
}

TEST_F(SpriteTest, TextureFieldsNameSpritesInData) {
  TempFolder dir;
  // The texture argument is pasted in as raw JSON, so callers include the quotes.
  auto write = [&](const std::string& name, const std::string& texture) {
    std::string path = dir / name;
    std::string scene = R"({"objects":[{"name":"Crate","components":[{"type":"MeshRenderer","mesh":"sphere","texture":)" +
                        texture + R"(}]}]})";
    EXPECT_TRUE(Files::WriteAtomic(path, scene));
    return path;
  };
  rt.LoadSceneFile(write("good.json", "\"checker\""));
  auto* r = GameObject::Find("Crate")->GetComponent<MeshRenderer>();
  EXPECT_EQ(r->mesh, PrimitiveType::Sphere);
  // Pointer equality again: the renderer shares the cached sprite's texture.
  EXPECT_EQ(r->texture, Sprite::Load("checker")->texture());
  EXPECT_EQ(r->activeMaterial()->texture, r->texture);

  // Sprite::Load returns null for a missing sprite, but a scene that names one must throw, and the
  // message has to give the file, the field and the cause.
  try {
    rt.LoadSceneFile(write("bad.json", "\"nothing_here\""));
    FAIL() << "a missing sprite should not load";
  } catch (const LoadError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
    EXPECT_NE(what.find("texture"), std::string::npos) << what;
    EXPECT_NE(what.find("no sprite \"nothing_here\""), std::string::npos) << what;
  }
}

TEST(Cursor, OnlyARealChangeCounts) {
  auto picture = Texture::Solid(4, 4, Color::red());
  Cursor::SetCursor(picture, {1, 2});
  // The counter is static and may not start at zero, so the checks are relative to it.
  const uint64_t before = Cursor::changeCount();
  Cursor::SetCursor(picture, {1, 2});
  EXPECT_EQ(Cursor::changeCount(), before);
  picture->MarkChanged();
  Cursor::SetCursor(picture, {1, 2});
  EXPECT_EQ(Cursor::changeCount(), before + 1);
  Cursor::SetCursor(picture, {0, 0});
  Cursor::SetCursor(nullptr, {0, 0});
  // Three changes in all: the marked picture, the moved hotspot and the removed picture.
  EXPECT_EQ(Cursor::changeCount(), before + 3);
  EXPECT_EQ(Cursor::texture(), nullptr);
}

}  // namespace
}  // namespace engine
