/*
 * Describes the scene path to the editor and turns a possibly missing reference into text.
 */
#include "game/framework/config/SceneReference.h"

#include "ember/core/NullReferenceError.h"

EMBER_DEFINE_TYPE(SceneReference)

void SceneReference::Describe(ember::TypeBuilder<SceneReference>& type) {
    EMBER_FIELD(type, Editor, scenePath, "the scene's file in the content tree (\"scenes/Game.json\")");
}

std::string SceneReference::ToString(const SceneReference* reference) {
    if (!reference) throw ember::NullReferenceError("Object reference not set: the SceneReference is missing");
    // Goes through the string conversion, so the caller gets its own copy of the path.
    return *reference;
}
