// The JSON side of the field codecs declared in FieldCodec.h.
#include "engine/core/FieldCodec.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/platform/Json.h"

namespace engine {

namespace detail {

// A number past the float range (1e39, or 1e999 read as infinity) would
// narrow to infinity or worse: it is refused like any other bad value.
float ReadFloat(const Json& j, LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number");
  const double d = j.get<double>();
  // Written as a negated <= so that NaN, which fails every comparison, is refused too.
  if (!(std::fabs(d) <= FLT_MAX)) ctx.Fail("number out of range");
  return static_cast<float>(d);
}

void LoadEnum(int& v, const EnumTable* names, const Json& j, LoadContext& ctx) {
  // An integer is not checked against the names, so a value without a name can be loaded.
  if (j.is_number_integer()) {
    v = j.get<int>();
    return;
  }
  if (names && j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    // The match is exact, including upper and lower case.
    for (auto& [n, value] : *names)
      if (n == s) {
        v = value;
        return;
      }
    ctx.Fail("unknown value \"" + s + "\"");
  }
  ctx.Fail("expected an enum name or number");
}

void SaveEnum(int v, const EnumTable* names, Json& out) {
  if (!names) {
    out = v;
    return;
  }
  // When two names share a value, the one listed first is written.
  for (auto& [n, value] : *names)
    if (value == v) {
      out = n;
      return;
    }
  out = std::to_string(v);
}

bool ReadReference(const Json& j, LoadContext& ctx, std::string& text) {
  if (j.is_null()) return false;
  if (!j.is_string()) ctx.Fail("expected a reference \"#path\" or \"@Template\"");
  text = j.get<std::string>();
  return true;
}

void LoadReference(const Json& j, LoadContext& ctx, const RefSlot& slot) {
  std::string text;
  if (!ReadReference(j, ctx, text)) {
    // Null clears the field at once, as there is nothing to look up.
    slot.assign(slot.ref, nullptr);
    return;
  }
  // The target may come later in the file, so the lookup waits. The slot and text are copied into
  // the closure, but slot.ref is a bare address: the field must not move before the deferred work
  // runs.
  ctx.Defer([slot, text](LoadContext& c) {
    GameObject* go = c.ResolveObject(text);
    switch (slot.kind) {
      case RefSlot::ToObject: slot.assign(slot.ref, go); return;
      case RefSlot::ToTransform: slot.assign(slot.ref, TransformOf(go)); return;
      case RefSlot::ToComponent: {
        Component* comp = FindComponent(go, slot.fits);
        if (!comp) c.Fail("\"" + text + "\" has no component of the field's type");
        // Handed over as a Component*, because Assign casts the void* back to exactly that type
        // before it casts down to the field's own.
        slot.assign(slot.ref, comp);
        return;
      }
    }
  });
}

void SaveReference(const Object* target, Json& out) {
  if (!target) {
    out = nullptr;
    return;
  }
  out = DescribeObject(target);
}

size_t ListSize(const Json& j, LoadContext& ctx) {
  if (!j.is_array()) ctx.Fail("expected a list");
  return j.size();
}

// Does no bounds check: i must be below the size that ListSize returned for the same value.
const Json& ListItem(const Json& j, size_t i) { return j[i]; }

// Makes an empty list save as [] and not as null, which ListSize would refuse on loading.
void StartList(Json& out) { out = Json::array(); }

// The returned reference holds only until the next append, which may move the items, so fill each
// item before adding another.
Json& AppendItem(Json& out) {
  out.push_back(nullptr);
  return out.back();
}

void ExpectObject(const Json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected an object");
}

}  // namespace detail

// ---- simple codecs -----------------------------------------------------------

void FieldCodec<bool>::Load(bool& v, const Json& j, LoadContext& ctx) {
  if (!j.is_boolean()) ctx.Fail("expected true or false");
  v = j.get<bool>();
}
void FieldCodec<bool>::Save(const bool& v, Json& out) { out = v; }

void FieldCodec<int>::Load(int& v, const Json& j, LoadContext& ctx) {
  // A double holds every int exactly, so all three number forms can share one range check.
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  double d = 0;
  // Unsigned comes first because is_number_integer is true for it as well, and a huge value read
  // as int64_t could turn negative. Anything above the int range becomes 2147483648, which the
  // check below refuses: 3000000000 fails this way. As floats, 3.0 is accepted and 3.5 is not.
  if (j.is_number_unsigned()) d = j.get<uint64_t>() > static_cast<uint64_t>(hi) ? hi + 1 : j.get<double>();
  else if (j.is_number_integer()) d = static_cast<double>(j.get<int64_t>());
  else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) d = j.get<double>();
  else ctx.Fail("expected a whole number");
  if (d < lo || d > hi) ctx.Fail("whole number out of range");
  v = static_cast<int>(d);
}
void FieldCodec<int>::Save(const int& v, Json& out) { out = v; }

void FieldCodec<float>::Load(float& v, const Json& j, LoadContext& ctx) { v = detail::ReadFloat(j, ctx); }
void FieldCodec<float>::Save(const float& v, Json& out) { out = v; }

void FieldCodec<double>::Load(double& v, const Json& j, LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number");
  v = j.get<double>();
}
void FieldCodec<double>::Save(const double& v, Json& out) { out = v; }

void FieldCodec<std::string>::Load(std::string& v, const Json& j, LoadContext& ctx) {
  if (!j.is_string()) ctx.Fail("expected a string");
  v = j.get<std::string>();
}
void FieldCodec<std::string>::Save(const std::string& v, Json& out) { out = v; }

// Fills out[0] onwards, so `out` needs room for maxN floats; the vector codecs pass &v.x and rely
// on their members lying side by side. Elements the list leaves out keep the caller's values,
// which is how optional ones get their defaults.
static void ReadFloats(const Json& j, LoadContext& ctx, float* out, size_t minN, size_t maxN) {
  if (!j.is_array() || j.size() < minN || j.size() > maxN)
    ctx.Fail("expected a list of " + std::to_string(minN) + (minN == maxN ? "" : " to " + std::to_string(maxN)) +
             " numbers");
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) ctx.Fail("expected a list of numbers");
    out[i] = detail::ReadFloat(j[i], ctx);
  }
}

void FieldCodec<Vec2>::Load(Vec2& v, const Json& j, LoadContext& ctx) { ReadFloats(j, ctx, &v.x, 2, 2); }
void FieldCodec<Vec2>::Save(const Vec2& v, Json& out) { out = Json::array({v.x, v.y}); }
void FieldCodec<Vec3>::Load(Vec3& v, const Json& j, LoadContext& ctx) { ReadFloats(j, ctx, &v.x, 3, 3); }
void FieldCodec<Vec3>::Save(const Vec3& v, Json& out) { out = Json::array({v.x, v.y, v.z}); }
void FieldCodec<Vec4>::Load(Vec4& v, const Json& j, LoadContext& ctx) { ReadFloats(j, ctx, &v.x, 4, 4); }
void FieldCodec<Vec4>::Save(const Vec4& v, Json& out) { out = Json::array({v.x, v.y, v.z, v.w}); }

// Rotations are written as Euler angles in degrees, or as x, y, z, w.
void FieldCodec<Quat>::Load(Quat& v, const Json& j, LoadContext& ctx) {
  float f[4] = {0, 0, 0, 1};
  ReadFloats(j, ctx, f, 3, 4);
  // The file puts w last but the Quat constructor takes it first, hence f[3] in front. Four
  // numbers are scaled to unit length: 0, 0, 0, 2 loads as 0, 0, 0, 1.
  v = j.size() == 3 ? math::Euler(Vec3(f[0], f[1], f[2])) : glm::normalize(Quat(f[3], f[0], f[1], f[2]));
}
// Writes three angles whichever form was loaded, so a rotation given as x, y, z, w comes back as
// Euler angles.
void FieldCodec<Quat>::Save(const Quat& v, Json& out) {
  Vec3 e = math::ToEuler(v);
  out = Json::array({e.x, e.y, e.z});
}

// Returns -1 for a character that is no hex digit; the colour loader tests for it.
static int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
void FieldCodec<Color>::Load(Color& v, const Json& j, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    // Alpha stays 1 when the text has only six digits.
    float c[4] = {1, 1, 1, 1};
    // i steps over digit pairs after the '#', so i / 2 is the component: in "#FF8000", i = 2 reads
    // "80", which is 128 / 255, about 0.5, for green. Seven characters give three rounds and nine
    // give four.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      int hi = Hex(s[i + 1]), lo = Hex(s[i + 2]);
      if (hi < 0 || lo < 0) ctx.Fail("bad hex digit in colour \"" + s + "\"");
      c[i / 2] = (hi * 16 + lo) / 255.f;
    }
    v = Color(c[0], c[1], c[2], c[3]);
    return;
  }
  float c[4] = {1, 1, 1, 1};
  // A list of three leaves alpha at 1. Numbers outside 0..1 are kept as they are, not clamped.
  ReadFloats(j, ctx, c, 3, 4);
  v = Color(c[0], c[1], c[2], c[3]);
}
// Saves the list form with alpha, even for a colour loaded from text.
void FieldCodec<Color>::Save(const Color& v, Json& out) { out = Json::array({v.r, v.g, v.b, v.a}); }

}  // namespace engine
