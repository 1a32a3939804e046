/*
 * Turns layer names into bits of a 32-bit mask and back, for callers and for saved data. Names are
 * looked up in the shared table of Layers, so the first lookup may load the layer file. GetMask
 * skips names it doesn't know, while Load reports them through the context.
 */
#include "engine/physics/LayerMask.h"

#include "engine/physics/Layers.h"
#include "engine/platform/Json.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) { return Layers::NumberOf(name); }

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= Layers::kCount) return "";
  return Layers::table().names[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t m = 0;
  for (auto n : names)
    if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
  return static_cast<int>(m);
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
  uint32_t m = 0;
  for (auto& n : names)
    if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
  return static_cast<int>(m);
}

void FieldCodec<LayerMask>::Load(LayerMask& v, const Json& j, LoadContext& ctx) {
  if (j.is_number_integer()) {
    // Read as 64 bits before narrowing, so an unsigned 4294967295 becomes -1, every layer.
    v.value = static_cast<int>(j.get<int64_t>());
    return;
  }
  if (!j.is_array()) ctx.Fail("expected a layer mask: a number or a list of layer names");
  uint32_t m = 0;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_string()) ctx.Fail("expected a list of layer names");
    std::string name = j[i].get<std::string>();
    int l = LayerMask::NameToLayer(name);
    if (l < 0) ctx.Fail("unknown layer \"" + name + "\"");
    m |= 1u << l;
  }
  v.value = static_cast<int>(m);
}

// Written as names when every layer in the mask has one. Nothing and
// everything stay numbers, so that defaults never read the layer file.
void FieldCodec<LayerMask>::Save(const LayerMask& v, Json& out) {
  // The number goes in first and stays if a set bit has no name. With the built-in layers, 33
  // (bits 0 and 5) becomes Default and UI, while 8 (bit 3, unnamed) is saved as 8.
  out = v.value;
  if (v.value == 0 || v.value == -1) return;
  uint32_t m = static_cast<uint32_t>(v.value);
  Json names = Json::array();
  for (int i = 0; i < Layers::kCount; ++i) {
    if (!((m >> i) & 1u)) continue;
    std::string n = LayerMask::LayerToName(i);
    if (n.empty()) return;
    names.push_back(n);
  }
  out = std::move(names);
}

}  // namespace engine
