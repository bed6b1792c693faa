/*
 * Holds each object's local placement and its links to parent and children, and works out world
 * placement from them. World setters turn their value into a local one through the parent, then
 * call Moved, which clears placed_ here and below; position, rotation and lossyScale call Place
 * when they find it cleared. TransformPoint, its inverse and the matrix use local values all the
 * way up and never the kept ones. A parent link and the matching entry in children_ must change
 * together, as SetParent does.
 */
#include "ember/core/Transform.h"

#include "ember/core/World.h"

#include <algorithm>
#include <stdexcept>

namespace ember {

EMBER_DEFINE_TYPE(Transform)

void Transform::Describe(TypeBuilder<Transform>& type) {
    // Reflection writes these three members directly, past the setters, so Moved must follow, as
    // World::EndConstruction sees to.
    EMBER_FIELD(type, Editor, localPosition_, "metres from the parent, along its x, y and z");
    EMBER_FIELD(type, Editor, localRotation_, "degrees about x, then y, then z, in the parent's axes");
    EMBER_FIELD(type, Editor, localScale_, "times the object's own size along each of its axes");
}

namespace {
// Every change of placement anywhere takes the next number, so a stamp never comes back.
uint64_t nextStamp = 1;
} // namespace

Transform::Transform() : stamp_(nextStamp++) {}

Transform::~Transform() = default;

// The stamp changes once per read, not once per write: after two SetLocalPosition calls with no
// read between them, the second returns at once and the stamp stays.
void Transform::Moved() {
    // Below a transform not yet placed again nothing is placed either: the marking stops there.
    if (!placed_) return;
    placed_ = false;
    stamp_ = nextStamp++;
    for (Transform* child : children_) child->Moved();
}

// The same sums as walking up the parents each time, so kept and fresh answers are the same to the bit.
void Transform::Place() const {
    if (parent_) {
        // The parent goes first because its kept rotation and scale are read directly below. It
        // also keeps the rule that a placed transform has only placed ancestors, on which Moved
        // relies to stop early.
        if (!parent_->placed_) parent_->Place();
        position_ = parent_->TransformPoint(localPosition_);
        rotation_ = parent_->rotation_ * localRotation_;
        // Multiplied axis by axis with rotation ignored, so under a rotated, unevenly scaled
        // parent this is only an approximation.
        scale_ = Vector3::Scale(parent_->scale_, localScale_);
    } else {
        position_ = localPosition_;
        rotation_ = localRotation_;
        scale_ = localScale_;
    }
    placed_ = true;
}

Vector3 Transform::position() const {
    if (!placed_) Place();
    return position_;
}

// For an unrotated parent at x = 10 with scale 2, a world x of 16 gives a local x of (16 - 10) / 2
// = 3.
void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Moved();
}

Quaternion Transform::rotation() const {
    if (!placed_) Place();
    return rotation_;
}

void Transform::SetRotation(const Quaternion& r) {
    // World rotation is parent times local, so the parent's inverse must stand on the left.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * r : r;
    Moved();
}

Vector3 Transform::lossyScale() const {
    if (!placed_) Place();
    return scale_;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    SetPosition(p);
    SetRotation(r);
}

namespace {
// Exact tests: most holders are unrotated and unscaled, and skipping the maths for them leaves results unchanged.
bool IsIdentity(const Quaternion& q) { return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f; }
bool IsUnit(const Vector3& s) { return s.x == 1.0f && s.y == 1.0f && s.z == 1.0f; }
} // namespace

// Scales, then rotates, then moves, then hands the result to the parent. With scale 2 and position
// 5 along x, a point at 1 lands at 7 in the parent.
Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 local = IsUnit(localScale_) ? p : Vector3::Scale(localScale_, p);
    if (!IsIdentity(localRotation_)) local = localRotation_ * local;
    local += localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Undoes TransformPoint in reverse: the outermost ancestor first, and here the move, the
    // rotation and last the scale.
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    const Vector3 offset = inParent - localPosition_;
    const Vector3 unrotated = IsIdentity(localRotation_) ? offset : Quaternion::Inverse(localRotation_) * offset;
    if (IsUnit(localScale_)) return unrotated;
    // A zero scale flattens its axis, so no original value can be recovered; 0 keeps infinities
    // and NaN out of the placement.
    auto safeDiv = [](float v, float s) { return s == 0 ? 0.f : v / s; };
    return Vector3(safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
                   safeDiv(unrotated.z, localScale_.z));
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - position();
    // This is a squared length, so points closer than about a millionth of a unit give no
    // direction and leave the rotation alone.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Starts at the new parent itself, so making a transform its own parent is refused too.
    // Without this the walks up the parents would never end.
    for (const Transform* t = parent; t; t = t->parent_)
        if (t == this) throw std::invalid_argument("A transform cannot become a child of its own descendant");
    // Read before the links change; afterwards they would be worked out from the new parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    Moved();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // A world scale of 6 under a parent scaled by 2 becomes a local 3; a zero parent scale
        // gives 0.
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        auto safeDiv = [](float v, float s) { return s == 0 ? 0.f : v / s; };
        localScale_ = Vector3(safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                              safeDiv(worldScale.z, parentScale.z));
        Moved();
    }
    // The new parent may be inactive where the old one was active, or the other way round. This
    // can run call-backs, so it comes after the placement is settled.
    World::Current().RefreshActivation(gameObject());
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child out of bounds");
    return *children_[index];
}

int Transform::GetSiblingIndex() const {
    // Roots have no list of their own, so their index is their turn in creation order among the
    // world's roots, found by a linear search.
    if (!parent_) {
        const auto roots = World::Current().RootObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (&roots[i]->transform() == this) return static_cast<int>(i);
        return 0;
    }
    return static_cast<int>(std::find(parent_->children_.begin(), parent_->children_.end(), this) -
                            parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // Clamped after the removal, so the index counts the other siblings. In A, B, C, moving A to 2
    // or to 5 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Looks at direct children only and returns the first match in sibling order, or null.
Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : children_)
        if (child->gameObject().name() == childName) return child;
    return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

} // namespace ember
