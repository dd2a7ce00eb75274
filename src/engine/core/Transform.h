#pragma once
// Transform: placement of a GameObject and its place in the hierarchy. Local values are relative
// to the parent; world values are computed from the chain of parents on request.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ragduel::engine {

class Transform final : public Component {
 public:
  Vec3 LocalPosition() const { return _localPosition; }
  Quat LocalRotation() const { return _localRotation; }
  Vec3 LocalScale() const { return _localScale; }
  void SetLocalPosition(Vec3 position) { _localPosition = position; }
  void SetLocalRotation(Quat rotation) { _localRotation = glm::normalize(rotation); }
  void SetLocalScale(Vec3 scale) { _localScale = scale; }

  Vec3 Position() const;
  Quat Rotation() const;
  // World scale as the product of local scales (exact for uniform scales).
  Vec3 LossyScale() const;
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetPositionAndRotation(Vec3 position, Quat rotation);

  Vec3 Forward() const { return Rotation() * Axis::Forward; }
  Vec3 Right() const { return Rotation() * Axis::Right; }
  Vec3 Up() const { return Rotation() * Axis::Up; }

  Mat4 LocalToWorldMatrix() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }

  Transform* Parent() const { return _parent; }
  // With worldPositionStays the world position, rotation and scale are kept; otherwise the local
  // values are kept. A parent in another scene moves this object (and its children) there.
  // Parenting under itself or a descendant is refused with an error line.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& Children() const { return _children; }
  int ChildCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const { return _children.at(static_cast<std::size_t>(index)); }
  Transform& Root();
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  Transform* Find(std::string_view childName) const;

 private:
  friend class GameObject;
  friend class Scene;
  friend class SceneRuntime;
  void DetachFromParent();

  Vec3 _localPosition{0.0f};
  Quat _localRotation = IdentityQuat();
  Vec3 _localScale{1.0f};
  Transform* _parent = nullptr;       // not owned
  std::vector<Transform*> _children;  // not owned; each child's GameObject is owned by its scene
};

}  // namespace ragduel::engine
