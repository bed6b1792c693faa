// A world with a few colliders in one line each, their sizes set through the registry as content does.
#pragma once

#include "support/Fields.h"

#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/physics/BoxCollider.h"
#include "ember/physics/PhysicsSettings.h"
#include "ember/physics/Rigidbody.h"
#include "ember/physics/SphereCollider.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace ember {

// Gives physics tests a world and short helpers that create an object, place it and return the new
// component by reference, so a test can go on to change it. The trigger helper builds on the box
// helper and only sets one more field. Layer names and collision rules are static and would
// outlive a test, so the destructor puts the defaults back.
class PhysicsScene : public ::testing::Test {
protected:
    ~PhysicsScene() override { PhysicsSettings::ResetToDefaults(); }

    BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size = Vector3::one(), int layer = 0) {
        GameObject& go = GameObject::Create(name);
        go.SetLayer(layer);
        go.transform().SetPosition(position);
        auto& box = go.AddComponent<BoxCollider>();
        testing_support::SetField(box, "size", size);
        return box;
    }

    BoxCollider& Trigger(const std::string& name, Vector3 position, Vector3 size = Vector3::one()) {
        BoxCollider& box = Box(name, position, size);
        testing_support::SetField(box, "isTrigger", true);
        return box;
    }

    // Works on an object that already exists, so a collider can be added before its body.
    Rigidbody& Body(GameObject& go, bool kinematic) {
        auto& body = go.AddComponent<Rigidbody>();
        body.SetIsKinematic(kinematic);
        return body;
    }

    testing_support::TestWorld world;
};

} // namespace ember
