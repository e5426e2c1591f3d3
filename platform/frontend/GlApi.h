#pragma once

// OpenGL for the front end: 3.3 core through libepoxy on the desktop, WebGL2
// (OpenGL ES 3.0) in a browser. The renderer keeps to what both offer.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
