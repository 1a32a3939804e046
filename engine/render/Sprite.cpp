/*
 * Loads sprites by name, caches them and converts sprite and texture fields to and from data. Both
 * Sprite::Load and the field codecs go through LoadCached, which hands back the reason for a
 * failure as text. The caller then decides how to report it: Load logs it, while a field passes it
 * to its LoadContext. Texture fields take the same path and keep only the sprite's texture.
 */
#include "engine/render/Sprite.h"

#include <map>

#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<Sprite>>& cache() {
  static std::map<std::string, std::shared_ptr<Sprite>> c;
  return c;
}

// Demands exactly `n` numbers and writes them to consecutive floats from `out`, so callers pass
// the address of a vector's first component.
bool ReadVec(const Json& j, int n, float* out) {
  if (!j.is_array() || static_cast<int>(j.size()) != n) return false;
  for (int i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

// Reads NAME.json beside the image; a bad field is reported and left at its default.
void ReadSettings(const std::string& path, Vec2& pivot, float& ppu, Vec4& border) {
  if (!Files::Exists(path)) return;
  Json j;
  try {
    j = ReadJsonFile(path);
  } catch (const LoadError& e) {
    Log::Error(e.what());
    return;
  }
  if (!j.is_object()) {
    Log::Error(path + ": expected an object with pivot, pixelsPerUnit and border");
    return;
  }
  for (auto& [key, value] : j.items()) {
    bool ok = false;
    if (key == "pivot") {
      ok = ReadVec(value, 2, &pivot.x);
    } else if (key == "border") {
      ok = ReadVec(value, 4, &border.x);
    } else if (key == "pixelsPerUnit") {
      // The type is tested first because reading a non-number as float would throw. Zero and
      // negative scales are refused since Sprite::size divides by this value.
      ok = value.is_number() && value.get<float>() > 0;
      if (ok) ppu = value.get<float>();
    } else {
      Log::Error(path + ": " + key + ": unknown field");
      continue;
    }
    if (!ok) Log::Error(path + ": " + key + ": wrong value " + value.dump());
  }
}

// The cached sprite, or nullptr with the reason in `problem`.
std::shared_ptr<Sprite> LoadCached(const std::string& name, std::string& problem) {
  // The test for ".." looks at the whole name, so "a..b" is refused as well as "../a". Subfolders
  // such as "ui/button" are allowed.
  if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) {
    problem = "refused sprite name \"" + name + "\": it must name a file inside content/sprites";
    return nullptr;
  }
  // The cache key includes the content path, so the same name under another content folder is a
  // separate entry. Failures are not cached, and a later call tries the files again.
  const std::string base = Files::contentPath() + "/sprites/" + name;
  auto it = cache().find(base);
  if (it != cache().end()) return it->second;
  if (!Files::Exists(base + ".png")) {
    problem = "no sprite \"" + name + "\": " + base + ".png does not exist";
    return nullptr;
  }
  auto texture = Texture::Load(base + ".png");
  if (!texture) {
    problem = "sprite \"" + name + "\": " + base + ".png is not a readable image";
    return nullptr;
  }
  // Texture::Load names the texture after the bare file, "button" for "ui/button". The full name
  // is needed here because saving a texture field writes it, and loading looks it up under
  // content/sprites.
  texture->name = name;
  Vec2 pivot(0.5f, 0.5f);
  float ppu = 100;
  Vec4 border(0, 0, 0, 0);
  ReadSettings(base + ".json", pivot, ppu, border);
  Vec4 rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  auto sprite = std::make_shared<Sprite>(texture, rect, pivot, ppu, border);
  sprite->name = name;
  cache()[base] = sprite;
  return sprite;
}

std::shared_ptr<Sprite> LoadForField(const Json& j, LoadContext& ctx) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) ctx.Fail("expected a sprite name from content/sprites");
  std::string name = j.get<std::string>();
  std::string problem;
  auto sprite = LoadCached(name, problem);
  if (!sprite) ctx.Fail(problem);
  return sprite;
}

}  // namespace

// A null texture becomes the white one and a scale that isn't positive becomes 100, so the
// accessors need no checks for either.
Sprite::Sprite(std::shared_ptr<Texture> texture, Vec4 rect, Vec2 pivot, float pixelsPerUnit, Vec4 border)
    : texture_(texture ? std::move(texture) : Texture::White()),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100),
      border_(border) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
  if (!texture) texture = Texture::White();
  Vec4 rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  auto s = std::make_shared<Sprite>(texture, rect, Vec2(0.5f, 0.5f), pixelsPerUnit);
  s->name = texture->name;
  return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& name) {
  std::string problem;
  auto sprite = LoadCached(name, problem);
  if (!sprite) Log::Error(problem);
  return sprite;
}

// Sprites still held elsewhere live on, but loading their names again makes new objects.
void Sprite::ClearCache() { cache().clear(); }

// Divides pixel edges by the texture size: rect (16, 8, 32, 16) in a 64 by 32 texture gives (0.25,
// 0.25, 0.75, 0.75). The minimum of 1 avoids dividing by zero for an empty texture.
Vec4 Sprite::uvRect() const {
  float w = static_cast<float>(std::max(texture_->width(), 1));
  float h = static_cast<float>(std::max(texture_->height(), 1));
  return {rect_.x / w, rect_.y / h, (rect_.x + rect_.z) / w, (rect_.y + rect_.w) / h};
}

void FieldCodec<std::shared_ptr<Sprite>>::Load(std::shared_ptr<Sprite>& v, const Json& j, LoadContext& ctx) {
  v = LoadForField(j, ctx);
}

void FieldCodec<std::shared_ptr<Sprite>>::Save(const std::shared_ptr<Sprite>& v, Json& out) {
  if (!v) out = nullptr;
  else out = v->name;
}

// Fields naming the same sprite get the same Texture object while it is cached, which lets
// RenderQueue batch them together.
void FieldCodec<std::shared_ptr<Texture>>::Load(std::shared_ptr<Texture>& v, const Json& j, LoadContext& ctx) {
  auto sprite = LoadForField(j, ctx);
  v = sprite ? sprite->texture() : nullptr;
}

void FieldCodec<std::shared_ptr<Texture>>::Save(const std::shared_ptr<Texture>& v, Json& out) {
  if (!v) out = nullptr;
  else out = v->name;
}

}  // namespace engine
