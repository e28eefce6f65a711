#include "tests/support/DiskFlushes.h"

#ifdef __EMSCRIPTEN__
#include <wasi/api.h>

#include <cerrno>
#else
#include <dlfcn.h>
#endif

namespace velmora::testing {
int diskFlushes = 0;
}  // namespace velmora::testing

extern "C" int fsync(int fd) {
    ++velmora::testing::diskFlushes;
#ifdef __EMSCRIPTEN__
    // The browser build cannot look the C library's fsync up behind this
    // one (no dlsym there): this makes the call that one makes.
    const __wasi_errno_t error = __wasi_fd_sync(static_cast<__wasi_fd_t>(fd));
    if (error == 0) return 0;
    errno = error;
    return -1;
#else
    using Fsync = int (*)(int);
    static const Fsync real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
#endif
}
