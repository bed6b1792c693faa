// Gl: the OpenGL API of the platform, included in place of a GL header. Desktop OpenGL 3.3 core through libepoxy;
// in the browser WebGL2, which is OpenGL ES 3.0. The renderer keeps to what both offer.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
