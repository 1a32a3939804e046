#pragma once
// A set of layers as a bit mask (bit i = layer i), the type of layer-mask
// fields, and the lookups between layer names and numbers. In data a mask is
// a number or a list of layer names: "blockLayers": ["Ground", "Obstacle"].
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace engine {

class LayerMask {
 public:
  int value = 0;

  LayerMask() = default;
  LayerMask(int v) : value(v) {}
  operator int() const { return value; }

  // The number of a named layer, or -1.
  static int NameToLayer(std::string_view name);
  // The name of a layer, or "" when it has none.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  static int GetMask(const std::vector<std::string>& names);
};

template <>
struct FieldCodec<LayerMask> {
  static std::string TypeName() { return "layer mask"; }
  static void Load(LayerMask& v, const Json& j, LoadContext& ctx);
  static void Copy(const LayerMask& s, LayerMask& d, CloneContext&) { d = s; }
  static void Save(const LayerMask& v, Json& out);
};

}  // namespace engine
