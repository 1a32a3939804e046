/*
 * Keeps a local pose and works out world poses lazily. Setters store the local value, bump the
 * version and mark this transform and its descendants stale; the world getters rebuild a stale
 * matrix from the parent's, going up the chain as far as needed. World-space setters turn their
 * argument into the parent's space and go through the local setters, so that marking happens in
 * one place. Linking to a parent is left to World, which also handles activation.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform::Transform(GameObject* owner) : owner_(owner) {}

namespace {
// The same bits: a cached world matrix built from the old value is then
// exactly the one the new value would give (unlike ==, which takes -0 for 0).
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

// A write of the value already there still counts as a move for version(),
// but leaves the cached world poses of this subtree as they are.
void Transform::setLocalPosition(const Vec3& p) {
  const bool same = SameBits(p, localPosition_);
  localPosition_ = p;
  ++version_;
  if (!same) MarkMoved();
}
void Transform::setLocalRotation(const Quat& q) {
  const Quat n = glm::normalize(q);
  const bool same = SameBits(n, localRotation_);
  localRotation_ = n;
  ++version_;
  if (!same) MarkMoved();
}
void Transform::setLocalScale(const Vec3& s) {
  const bool same = SameBits(s, localScale_);
  localScale_ = s;
  ++version_;
  if (!same) MarkMoved();
}

void Transform::MarkMoved() {
  // A stale transform has no fresh descendant, so the walk can end here. RefreshWorld keeps that
  // rule by refreshing the parent first; a fresh child under a stale parent would miss later
  // moves.
  if (worldStale_) return;
  worldStale_ = true;
  for (Transform* c : children_) c->MarkMoved();
}

void Transform::RefreshWorld() const {
  // The same as translate * rotate * scale, built directly: each product
  // with the identity's ones and zeros is exact, so the result is too.
  Mat4 local = glm::mat4_cast(localRotation_);
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = Vec4(localPosition_, 1);
  if (parent_) {
    if (parent_->worldStale_) parent_->RefreshWorld();
    world_ = parent_->world_ * local;
    worldRotation_ = parent_->worldRotation_ * localRotation_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  worldStale_ = false;
}

Mat4 Transform::localToWorldMatrix() const {
  if (worldStale_) RefreshWorld();
  return world_;
}
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::PositionUnderParent() const {
  // Uses the parent's matrix alone, so asking for a position leaves this transform's own matrix
  // unbuilt. Callers must have checked parent_.
  if (parent_->worldStale_) parent_->RefreshWorld();
  return Vec3(parent_->world_ * Vec4(localPosition_, 1));
}
void Transform::setPosition(const Vec3& p) {
  setLocalPosition(parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1)) : p);
}
Quat Transform::RotationUnderParent() const {
  if (worldStale_) RefreshWorld();
  return worldRotation_;
}
void Transform::setRotation(const Quat& q) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  setPosition(p);
  setRotation(q);
}
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1)); }
// With w = 0 the translation drops out, while the points above use w = 1 to take it in.
Vec3 Transform::TransformVector(const Vec3& v) const { return Vec3(localToWorldMatrix() * Vec4(v, 0)); }

void Transform::Translate(const Vec3& d, Space space) {
  // TransformDirection only rotates, so a Self move of 1 is 1 world unit whatever the scale.
  setPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}
void Transform::Rotate(const Vec3& e, Space space) {
  Quat q = math::Euler(e);
  // The new turn on the right acts about the object's own axes; on the left, as in the setRotation
  // below, about the world's.
  if (space == Space::Self) setLocalRotation(localRotation_ * q);
  else setRotation(q * rotation());
}
void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
  Quat q = math::AngleAxis(degrees, axis);
  if (space == Space::Self) setLocalRotation(localRotation_ * q);
  else setRotation(q * rotation());
}
void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  Quat q = math::AngleAxis(degrees, axis);
  // The offset from the point is turned, then the object itself: at (3, 0, 0), 180 degrees about Y
  // around (1, 0, 0) leads to (-1, 0, 0).
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}
void Transform::LookAt(const Vec3& target, const Vec3& up) {
  Vec3 d = target - position();
  // Closer than 1e-6 units there is no usable direction, so the rotation stays.
  if (math::SqrMagnitude(d) < 1e-12f) return;
  setRotation(math::LookRotation(d, up));
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  World::instance().SetParent(this, p, worldPositionStays);
}

Transform* Transform::GetChild(int i) const {
  if (i < 0 || i >= childCount())
    throw std::out_of_range("child index " + std::to_string(i) + " out of range on '" + owner_->name + "' with " +
                            std::to_string(childCount()) + " children");
  return children_[i];
}

int Transform::siblingIndex() const {
  if (!parent_) {
    auto roots = World::instance().RootObjects();
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i] == owner_) return static_cast<int>(i);
    return 0;
  }
  auto& c = parent_->children_;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& c = parent_->children_;
  c.erase(std::find(c.begin(), c.end(), this));
  // Clamped after the erase, when the list is one shorter: with 4 children SetAsLastSibling passes
  // 4, which becomes 3, the end.
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, this);
  owner_->NoteChange(false);
  parent_->owner_->NoteChange(true);
}
void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  // Takes one name per turn and goes into the first child that has it, without trying a later
  // child of the same name. An empty path gives this transform, and "A/" gives the same as "A".
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->owner_->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

}  // namespace engine
