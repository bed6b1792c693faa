// GlFlavour: which OpenGL the platform draws with: the context to ask for and the header every shader starts with,
// so one shader source serves GL 3.3 core and OpenGL ES 3.0 (WebGL2).
#pragma once

namespace ember {

struct GlFlavour {
    int major = 3;
    int minor = 3;
    bool embedded = false;         // OpenGL ES
    const char* name = "";         // for messages: "OpenGL 3.3 core"
    const char* glslVersion = "";  // the #version line alone, as Dear ImGui's backend takes it
    const char* shaderHeader = ""; // #version and default precisions, ending in a newline

    static const GlFlavour& Current();
    // Version of the current context as major * 10 + minor.
    static int ContextVersion();
};

} // namespace ember
