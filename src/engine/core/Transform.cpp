/*
 * Computes world placement by recursing up the parent chain on each call; only local values are
 * stored, so moving a parent needs no update of its children. World setters run the other way,
 * solving for the local value that gives the requested world value under the present parent.
 * SetParent relies on both: it reads world values under the old parent, relinks, then solves them
 * again under the new one.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace ragduel::engine {

Vec3 Transform::Position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

Quat Transform::Rotation() const { return _parent ? glm::normalize(_parent->Rotation() * _localRotation) : _localRotation; }

Vec3 Transform::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

void Transform::SetPosition(Vec3 position) {
  _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
}

void Transform::SetRotation(Quat rotation) {
  rotation = glm::normalize(rotation);
  _localRotation = _parent ? glm::normalize(glm::inverse(_parent->Rotation()) * rotation) : rotation;
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
  // The two calls are independent: each solves against the parent and neither reads the local
  // value the other writes.
  SetPosition(position);
  SetRotation(rotation);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  // Scale, then rotate, then translate: with scale 2, no rotation and position (1,0,0), local
  // (3,0,0) becomes (7,0,0).
  const Vec3 inParent = _localPosition + _localRotation * (_localScale * local);
  return _parent ? _parent->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Vec3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
  // Undoes TransformPoint in reverse order, outermost parent first: (7,0,0) less (1,0,0), divided
  // by 2, is (3,0,0) again.
  const Vec3 unrotated = glm::inverse(_localRotation) * (inParent - _localPosition);
  return unrotated / _localScale;
}

Mat4 Transform::LocalToWorldMatrix() const {
  Mat4 local = glm::translate(Mat4(1.0f), _localPosition) * glm::toMat4(_localRotation) * glm::scale(Mat4(1.0f), _localScale);
  return _parent ? _parent->LocalToWorldMatrix() * local : local;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* child : _children)
    if (child->GetGameObject().Name() == childName) return child;
  return nullptr;
}

void Transform::DetachFromParent() {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  // Keeps the order of the remaining siblings, which GetChild indexes and Find searches.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  _parent = nullptr;
  GameObject::NoteStructureChange();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // A loop in the parent chain would make Root and every world getter run without end.
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("core", "Cannot parent '" + GetGameObject().Name() + "' under itself or its own child");
    return;
  }
  // Must be read before detaching, since these walk the old parent chain.
  const Vec3 position = Position();
  const Quat rotation = Rotation();
  const Vec3 scale = LossyScale();
  DetachFromParent();
  if (parent) {
    _parent = parent;
    parent->_children.push_back(this);
    GameObject::NoteStructureChange();
    Scene& target = parent->GetGameObject().GetScene();
    if (&target != &GetGameObject().GetScene()) target.MoveHere(GetGameObject());
  }
  if (worldPositionStays) {
    SetPosition(position);
    SetRotation(rotation);
    // World scale 6 under a parent of world scale 2 gives local scale 3; without a parent the
    // world scale becomes the local one.
    _localScale = _parent ? scale / _parent->LossyScale() : scale;
  }
  GetGameObject().RefreshHierarchy();
}

}  // namespace ragduel::engine
