#pragma once
// Position, rotation and scale of a game object, and its place in the
// hierarchy (an ordered list of children). Shares its object's lifetime.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform : public Object {
 public:
  explicit Transform(GameObject* owner);

  GameObject* gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(const Vec3& p);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(const Quat& q);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return math::ToEuler(localRotation_); }
  void setLocalEulerAngles(const Vec3& e) { setLocalRotation(math::Euler(e)); }

  // Inline for a root, which most asked-for objects are.
  Vec3 position() const { return parent_ ? PositionUnderParent() : localPosition_; }
  void setPosition(const Vec3& p);
  Quat rotation() const { return parent_ ? RotationUnderParent() : localRotation_; }
  void setRotation(const Quat& q);
  Vec3 eulerAngles() const { return math::ToEuler(rotation()); }
  void setEulerAngles(const Vec3& e) { setRotation(math::Euler(e)); }
  Vec3 lossyScale() const;
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  void setForward(const Vec3& f) { setRotation(math::LookRotation(f, Vec3(0, 1, 0))); }

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
  Vec3 TransformVector(const Vec3& v) const;

  void Translate(const Vec3& delta, Space space = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3(0, 1, 0));
  void LookAt(const Transform& target, const Vec3& worldUp = Vec3(0, 1, 0)) { LookAt(target.position(), worldUp); }

  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // Throws std::out_of_range for a bad index.
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform* root();
  bool IsChildOf(const Transform* other) const;  // true for itself too
  // A descendant by a path of names ("Canvas/HUD/Health"), or nullptr.
  Transform* Find(std::string_view path) const;
  // Bumped whenever this transform's own pose changes.
  uint32_t version() const { return version_; }

 private:
  friend class World;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  uint32_t version_ = 0;
  // The world matrix and rotation, worked out when first asked for after a
  // move of this transform or of an ancestor. A transform in need of them
  // has every descendant in need too, so a move stops at the first one.
  void MarkMoved();
  void RefreshWorld() const;
  Vec3 PositionUnderParent() const;
  Quat RotationUnderParent() const;
  mutable Mat4 world_{1};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable bool worldStale_ = true;
};

}  // namespace engine
