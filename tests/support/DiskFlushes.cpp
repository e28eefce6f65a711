#include "tests/support/DiskFlushes.h"

#include <dlfcn.h>

namespace velmora::testing {
int diskFlushes = 0;
}  // namespace velmora::testing

extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    static const Fsync real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    ++velmora::testing::diskFlushes;
    return real(fd);
}
