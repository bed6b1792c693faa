// SceneReference: names a scene by its path in the content tree. As text it is that path; converting a missing
// reference is a null-reference failure, like any other use of one.
#pragma once

#include "ember/reflect/TypeMacros.h"

#include <string>

class SceneReference {
    EMBER_RECORD(SceneReference)
public:
    const std::string& ScenePath() const { return scenePath; }
    void SetScenePath(std::string path) { scenePath = std::move(path); }

    operator std::string() const { return scenePath; }
    // Throws ember::NullReferenceError for no reference.
    static std::string ToString(const SceneReference* reference);

private:
    std::string scenePath = "";
};
