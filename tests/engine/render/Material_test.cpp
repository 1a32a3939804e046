/*
 * Checks when renderers share a material and when one gets its own. A renderer has plain fields
 * such as color, while activeMaterial() gives the material it draws with and material() gives an
 * instance that may be changed freely. The tests alter one side and then look at the other
 * renderers, and at the shared material by its name, to see how far the change reached.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

MeshRenderer* MakeRenderer(const char* name, Color color, const std::string& shared = "") {
  GameObject* go = GameObject::Create(name);
  auto* r = go->AddComponent<MeshRenderer>();
  r->color = color;
  r->sharedMaterial = shared;
  return r;
}

TEST(Material, EachRendererChangesOnlyItsOwnInstance) {
  Runtime rt;
  MeshRenderer* a = MakeRenderer("A", Color::white());
  // The copy is made before the original's material is touched, so both start out white.
  GameObject* copy = Instantiate(a->gameObject());
  auto* b = copy->GetComponent<MeshRenderer>();

  a->material().color = Color::red();
  a->material().textureOffset = {0, -3};
  EXPECT_EQ(a->activeMaterial()->color, Color::red());
  EXPECT_EQ(b->activeMaterial()->color, Color::white());
  EXPECT_EQ(b->activeMaterial()->textureOffset, Vec2(0, 0));
  EXPECT_NE(a->activeMaterial(), b->activeMaterial());
}

TEST(Material, RenderersNamingASharedMaterialShareItUntilOneTakesItsOwn) {
  Runtime rt;
  MeshRenderer* first = MakeRenderer("First", Color::blue(), "Material_test/Steel");
  MeshRenderer* second = MakeRenderer("Second", Color::green(), "Material_test/Steel");

  // The first renderer to use the name sets it up; later ones take it as it is.
  const auto& shared = first->activeMaterial();
  // The order matters: First was asked for its material above, so the shared one is blue, and
  // Second's own green is not applied to it.
  ASSERT_EQ(second->activeMaterial(), shared);
  EXPECT_EQ(second->activeMaterial()->color, Color::blue());
  Material::Shared("Material_test/Steel")->color = Color::yellow();
  EXPECT_EQ(first->activeMaterial()->color, Color::yellow());

  // Asking for material() is what separates Second from the shared one; the write to color then
  // stays with it.
  second->material().color = Color::red();
  EXPECT_EQ(second->activeMaterial()->color, Color::red());
  EXPECT_EQ(first->activeMaterial()->color, Color::yellow());
  EXPECT_EQ(Material::Shared("Material_test/Steel")->color, Color::yellow());
}

TEST(Material, FieldChangesAtRunTimeReachTheMaterialWithoutUndoingCodeChanges) {
  Runtime rt;
  MeshRenderer* r = MakeRenderer("R", Color::white());
  MeshRenderer* other = MakeRenderer("Other", Color::white(), "Material_test/Shared");
  // These first lookups settle both materials with the white fields, so that the later writes
  // count as changes at run time.
  ASSERT_EQ(r->activeMaterial()->color, Color::white());
  ASSERT_EQ(other->activeMaterial()->color, Color::white());

  r->material().textureOffset = {0, -2};  // code
  r->color = Color::green();               // an animation curve writing the field
  EXPECT_EQ(r->activeMaterial()->color, Color::green());
  // Only the changed colour is carried over; copying all fields again would reset the offset that
  // code has set.
  EXPECT_EQ(r->activeMaterial()->textureOffset, Vec2(0, -2));

  // A field change on a renderer with a shared material gives it its own.
  other->color = Color::red();
  EXPECT_EQ(other->activeMaterial()->color, Color::red());
  EXPECT_EQ(Material::Shared("Material_test/Shared")->color, Color::white());
}

}  // namespace
}  // namespace engine
