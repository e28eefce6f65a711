// Linked into the test binaries and, in the sanitizer build, into the game.
//
// The system's OpenGL driver unloads itself at exit, before the leak check
// runs; its own one-time allocations then show as leaks of an unknown module
// (and the checker can trip over the unloaded code). Keeping the driver loaded
// lets the suppressions below name it, so leaks in our code are still reported.
#include <dlfcn.h>
#include <glob.h>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libglapi.so\n";
}

namespace {

void KeepLoaded(const char* pattern) {
    glob_t found{};
    if (glob(pattern, 0, nullptr, &found) == 0)
        for (size_t i = 0; i < found.gl_pathc; ++i) dlopen(found.gl_pathv[i], RTLD_NOW | RTLD_NODELETE);
    globfree(&found);
}

__attribute__((constructor)) void KeepTheGlDriverLoaded() {
    KeepLoaded("/usr/lib/*/libEGL_mesa.so.0");
    KeepLoaded("/usr/lib/*/dri/swrast_dri.so");
}

}  // namespace
