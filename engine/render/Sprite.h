#pragma once
// A picture for widgets and cursors: a rectangle of a texture with a pivot,
// a pixels-per-unit scale and, for sliced images, a border. Sprites named in
// data come from content/sprites/NAME.png (with an optional NAME.json beside
// it giving "pivot", "pixelsPerUnit" and "border") and are cached for the
// life of the process.
#include <memory>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
 public:
  // rect: x, y, width, height in texture pixels, origin bottom-left.
  // pivot: normalised inside rect. border: left, bottom, right, top in pixels.
  Sprite(std::shared_ptr<Texture> texture, Vec4 rect, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
         Vec4 border = {0, 0, 0, 0});

  // The whole texture, centred pivot.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);
  // content/sprites/NAME.png; nullptr and an Error log when it is missing or unreadable.
  static std::shared_ptr<Sprite> Load(const std::string& name);
  // Forgets every cached sprite (tests that swap the content folder).
  static void ClearCache();

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  Vec4 rect() const { return rect_; }
  Vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  Vec4 border() const { return border_; }
  // u0, v0, u1, v1 of the rectangle inside the texture.
  Vec4 uvRect() const;
  // Width and height in world units.
  Vec2 size() const { return Vec2(rect_.z, rect_.w) / pixelsPerUnit_; }
  std::string name;

 private:
  std::shared_ptr<Texture> texture_;
  Vec4 rect_;
  Vec2 pivot_;
  float pixelsPerUnit_;
  Vec4 border_;
};

// Sprite fields are written in data as the sprite's name (or null).
template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
  static std::string TypeName() { return "sprite"; }
  static void Load(std::shared_ptr<Sprite>& v, const Json& j, LoadContext& ctx);
  static void Copy(const std::shared_ptr<Sprite>& s, std::shared_ptr<Sprite>& d, CloneContext&) { d = s; }
  static void Save(const std::shared_ptr<Sprite>& v, Json& out);
};

// Texture fields (materials, cursors) name a sprite of content/sprites and
// take its texture.
template <>
struct FieldCodec<std::shared_ptr<Texture>> {
  static std::string TypeName() { return "texture"; }
  static void Load(std::shared_ptr<Texture>& v, const Json& j, LoadContext& ctx);
  static void Copy(const std::shared_ptr<Texture>& s, std::shared_ptr<Texture>& d, CloneContext&) { d = s; }
  static void Save(const std::shared_ptr<Texture>& v, Json& out);
};

}  // namespace engine
