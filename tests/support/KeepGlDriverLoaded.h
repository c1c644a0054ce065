#pragma once

#include <dlfcn.h>

// Mesa's GL driver is unloaded when SDL lets go of OpenGL, and what it still holds then is
// reported as leaks from a module LeakSanitizer can no longer name, so no suppression can match
// them. A test process that draws with OpenGL keeps the driver loaded for its lifetime instead.
// RB_GL_DRIVER is the driver the build found ("" when none: nothing to keep).
inline void KeepGlDriverLoaded() {
  if (*RB_GL_DRIVER) dlopen(RB_GL_DRIVER, RTLD_NOW | RTLD_NODELETE);
}
