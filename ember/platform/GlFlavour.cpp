#include "ember/platform/GlFlavour.h"

#include "ember/platform/Gl.h"

namespace ember {

const GlFlavour& GlFlavour::Current() {
#ifdef __EMSCRIPTEN__
    // ES asks fragment shaders for the precision of floats and shadow samplers; high keeps fog, lighting and
    // shadows as on the desktop.
    static const GlFlavour flavour{
        3,
        0,
        true,
        "OpenGL ES 3.0",
        "#version 300 es",
        "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"};
#else
    static const GlFlavour flavour{3, 3, false, "OpenGL 3.3 core", "#version 330 core", "#version 330 core\n"};
#endif
    return flavour;
}

int GlFlavour::ContextVersion() {
#ifdef __EMSCRIPTEN__
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major * 10 + minor;
#else
    return epoxy_gl_version();
#endif
}

} // namespace ember
