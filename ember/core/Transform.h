// Transform: where an object is: local position, rotation and scale relative to its parent, and the ordered
// list of its children. World placement is derived by walking up the parents when first asked for after a change
// to the transform or one above it, then kept; a change marks the transform and everything below it.
#pragma once

#include "ember/core/Component.h"
#include "ember/math/Matrix4x4.h"
#include "ember/math/Quaternion.h"
#include "ember/math/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace ember {

class Transform final : public Component {
    EMBER_TYPE(Transform, Component)
public:
    Transform();
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Moved();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& r) {
        localRotation_ = r;
        Moved();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Moved();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& r);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    // Multiplies the scales axis by axis and ignores the rotations between them, so under a
    // turned, unevenly scaled parent it is only an approximation.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& r);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Applies rotation alone: unlike TransformPoint, neither scale nor position affects the
    // result.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }

    void Translate(const Vector3& delta) { SetPosition(position() + delta); }
    void Rotate(const Vector3& eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target) { LookAt(target.position()); }

    Transform* parent() const { return parent_; }
    Transform& root();
    // Keeps world placement when worldPositionStays, else keeps local placement under the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range for an index outside 0..childCount-1.
    Transform& GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Find(std::string_view childName) const;
    bool IsChildOf(const Transform& ancestor) const;
    // This is the live list, not a copy: SetParent, SetSiblingIndex and destruction change it. A
    // loop whose body can do any of these must gather the children first, as
    // World::DeliverLifecycle does.
    const std::vector<Transform*>& children() const { return children_; }

    // Changes whenever the world placement may have changed since it was last read: a reader that keeps the stamp
    // it saw with the placement knows whether to look again.
    uint64_t placementStamp() const { return stamp_; }
    // Marks the world placement of this transform and everything below it as to be worked out again; for writes
    // that bypass the setters (content and clones filling in fields).
    void Moved();

private:
    friend class World;
    void Place() const;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // World placement as last worked out; good while placed_.
    mutable Vector3 position_;
    mutable Quaternion rotation_;
    mutable Vector3 scale_;
    mutable bool placed_ = false;
    uint64_t stamp_;
};

} // namespace ember
