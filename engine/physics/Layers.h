#pragma once
// The layer table: up to 32 named layers, which pairs of layers collide, and
// the layers that queries see by default. Read from content/layers.json when
// a Runtime starts; the collision matrix may be changed at run time.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;

  // Names ("" for an unnamed layer), the collide matrix as one bit row per
  // layer, and the default query mask.
  struct Table {
    std::array<std::string, kCount> names;
    std::array<uint32_t, kCount> collides;
    uint32_t defaultQueryMask = ~0u;
  };

  // The table in use, loading the content's layers.json the first time.
  static const Table& table();
  // Reads the content's layers.json afresh (each Runtime does, undoing run
  // time changes). A broken file is logged and the built-in layers are used.
  static void LoadContent();
  // Reads a layer file; throws LoadError naming the file and the field.
  static Table Read(const std::string& path);
  // The layers every engine knows: Default, TransparentFX, Ignore Raycast,
  // Water and UI; everything collides.
  static Table Builtin();

  static int NumberOf(std::string_view name);  // -1 when no layer has it
  static bool Collide(int a, int b);
  static void SetCollide(int a, int b, bool collide);
  // Bumped on every change of the table, so the physics world can refilter.
  static uint32_t version();

 private:
  static Table& Mutable();
};

}  // namespace engine
