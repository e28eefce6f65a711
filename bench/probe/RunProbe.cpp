// A probe preloaded into the real game (LD_PRELOAD) to measure what a
// player's process pays, without changing the game: when the first frame
// is presented, what each presented frame costs with the 60 Hz pacing taken
// out, heap allocations over a stretch of steady frames, CPU time and peak
// memory. scripts/bench runs the game with it.
//
// Set by the environment:
//   VELMORA_PROBE_OUT        file the figures are written to at exit (JSON)
//   VELMORA_PROBE_T0_NS      CLOCK_MONOTONIC of the launch, for the time to
//                            the first presented frame
//   VELMORA_PROBE_UNPACED=1  the pacing's SDL_Delay returns at once
//   VELMORA_PROBE_FINISH=1   each presented frame waits for its drawing to
//                            be done (glFinish), as a display would: the
//                            offscreen driver's swap does not wait
//   VELMORA_PROBE_FROM, VELMORA_PROBE_TO
//                            presented frames over which frame times and
//                            allocations are taken (from 300 to 900 if unset)
//   VELMORA_PROBE_TRACE=1    each operator new of the game's thread in that
//                            stretch prints its call stack on stderr
#include <dlfcn.h>
#include <execinfo.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
}

namespace {

constexpr int kMaxFrames = 20000;

std::atomic<bool> counting{false};
std::atomic<uint64_t> mallocsAll{0};   // every thread, C and C++ alike
std::atomic<uint64_t> mallocsMain{0};  // the game's thread
std::atomic<uint64_t> newsMain{0};     // operator new on the game's thread, by the game
std::atomic<uint64_t> newsDriver{0};   // operator new on the game's thread, by the GL driver

__thread int onMainThread = -1;

bool OnMain() {
    if (onMainThread < 0) onMainThread = syscall(SYS_gettid) == getpid() ? 1 : 0;
    return onMainThread == 1;
}

void CountMalloc() {
    if (!counting.load(std::memory_order_relaxed)) return;
    mallocsAll.fetch_add(1, std::memory_order_relaxed);
    if (OnMain()) mallocsMain.fetch_add(1, std::memory_order_relaxed);
}

bool tracing = false;
__thread bool inTrace = false;

void Trace(size_t size) {
    if (inTrace) return;
    inTrace = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    char line[64];
    const int length = snprintf(line, sizeof line, "probe: new of %zu bytes\n", size);
    if (write(2, line, static_cast<size_t>(length)) < 0) {}
    backtrace_symbols_fd(frames, n, 2);
    inTrace = false;
}

// Mesa's software renderer compiles shader variants with LLVM, which is
// C++: those allocations are the driver's, not the game's.
bool FromDriver(void* caller) {
    Dl_info info{};
    if (!dladdr(caller, &info) || !info.dli_fname) return false;
    return strstr(info.dli_fname, "LLVM") || strstr(info.dli_fname, "_dri") || strstr(info.dli_fname, "gallium");
}

__attribute__((noinline)) void* CountedNew(size_t size, void* caller) {
    if (counting.load(std::memory_order_relaxed) && OnMain()) {
        if (FromDriver(caller)) {
            newsDriver.fetch_add(1, std::memory_order_relaxed);
        } else {
            newsMain.fetch_add(1, std::memory_order_relaxed);
            if (tracing) Trace(size);
        }
    }
    void* p = malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

int64_t NowNs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

int EnvInt(const char* name, int fallback) {
    const char* v = getenv(name);
    return v && *v ? atoi(v) : fallback;
}

struct Probe {
    int from = 300, to = 900;
    int64_t t0 = 0;
    int frames = 0;
    int64_t firstFrameNs = -1;     // since the launch
    int64_t firstFrameCpuNs = -1;  // process CPU by then
    int64_t lastSwap = 0;
    int64_t cpuAtFrom = 0, cpuAtTo = 0;
    uint64_t mallocsAllSpan = 0, mallocsMainSpan = 0, newsSpan = 0, newsDriverSpan = 0;
    int64_t intervals[kMaxFrames];
    int intervalCount = 0;

    Probe() {
        from = EnvInt("VELMORA_PROBE_FROM", 300);
        to = EnvInt("VELMORA_PROBE_TO", 900);
        if (const char* v = getenv("VELMORA_PROBE_T0_NS")) t0 = strtoll(v, nullptr, 10);
        tracing = EnvInt("VELMORA_PROBE_TRACE", 0) != 0;
        if (tracing) {
            void* warm[2];
            backtrace(warm, 2);  // loads the unwinder now, not inside a counted new
        }
    }

    void Presented() {
        const int64_t now = NowNs(CLOCK_MONOTONIC);
        ++frames;
        if (frames == 1) {
            firstFrameNs = t0 ? now - t0 : -1;
            firstFrameCpuNs = NowNs(CLOCK_PROCESS_CPUTIME_ID);
        }
        if (frames > from && frames <= to && intervalCount < kMaxFrames) intervals[intervalCount++] = now - lastSwap;
        if (frames == from) {
            cpuAtFrom = NowNs(CLOCK_PROCESS_CPUTIME_ID);
            mallocsAll = 0;
            mallocsMain = 0;
            newsMain = 0;
            newsDriver = 0;
            counting = true;
        }
        if (frames == to) {
            counting = false;
            cpuAtTo = NowNs(CLOCK_PROCESS_CPUTIME_ID);
            mallocsAllSpan = mallocsAll;
            mallocsMainSpan = mallocsMain;
            newsSpan = newsMain;
            newsDriverSpan = newsDriver;
        }
        lastSwap = now;
    }

    void Write() {
        const char* path = getenv("VELMORA_PROBE_OUT");
        if (!path) return;
        FILE* f = fopen(path, "w");
        if (!f) return;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                             (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
        double medianMs = -1, meanMs = -1;
        if (intervalCount > 0) {
            int64_t sum = 0;
            for (int i = 0; i < intervalCount; ++i) sum += intervals[i];
            meanMs = static_cast<double>(sum) / intervalCount * 1e-6;
            std::sort(intervals, intervals + intervalCount);
            medianMs = static_cast<double>(intervals[intervalCount / 2]) * 1e-6;
        }
        const bool spanDone = frames >= to;
        fprintf(f,
                "{\"frames\": %d, \"first_frame_ms\": %.3f, \"first_frame_cpu_ms\": %.3f, \"cpu_ms\": %.3f, "
                "\"peak_kb\": %ld, \"span_frames\": %d, \"span_done\": %s, \"frame_median_ms\": %.4f, "
                "\"frame_mean_ms\": %.4f, \"span_cpu_ms_per_frame\": %.4f, \"span_mallocs_all\": %llu, "
                "\"span_mallocs_main\": %llu, \"span_news_main\": %llu, \"span_news_driver\": %llu}\n",
                frames, firstFrameNs >= 0 ? firstFrameNs * 1e-6 : -1.0,
                firstFrameCpuNs >= 0 ? firstFrameCpuNs * 1e-6 : -1.0, cpuMs, usage.ru_maxrss, intervalCount,
                spanDone ? "true" : "false",
                medianMs, meanMs, spanDone && to > from ? (cpuAtTo - cpuAtFrom) * 1e-6 / (to - from) : -1.0,
                static_cast<unsigned long long>(mallocsAllSpan), static_cast<unsigned long long>(mallocsMainSpan),
                static_cast<unsigned long long>(newsSpan), static_cast<unsigned long long>(newsDriverSpan));
        fclose(f);
    }
};

Probe& TheProbe() {
    static Probe* probe = new (__libc_malloc(sizeof(Probe))) Probe();
    return *probe;
}

__attribute__((constructor)) void Start() { TheProbe(); }
__attribute__((destructor)) void Finish() { TheProbe().Write(); }

}  // namespace

extern "C" {

void* malloc(size_t size) {
    CountMalloc();
    return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
    CountMalloc();
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
    CountMalloc();
    return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }

void SDL_GL_SwapWindow(void* window) {
    using Swap = void (*)(void*);
    static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    using Finish = void (*)();
    static Finish finish =
        EnvInt("VELMORA_PROBE_FINISH", 0) != 0 ? reinterpret_cast<Finish>(dlsym(RTLD_DEFAULT, "glFinish")) : nullptr;
    if (real) real(window);
    if (finish) finish();
    TheProbe().Presented();
}

void SDL_Delay(uint32_t ms) {
    using Delay = void (*)(uint32_t);
    static Delay real = reinterpret_cast<Delay>(dlsym(RTLD_NEXT, "SDL_Delay"));
    static const bool unpaced = EnvInt("VELMORA_PROBE_UNPACED", 0) != 0;
    if (!unpaced && real) real(ms);
}

}  // extern "C"

void* operator new(size_t size) { return CountedNew(size, __builtin_return_address(0)); }
void* operator new[](size_t size) { return CountedNew(size, __builtin_return_address(0)); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return malloc(size ? size : 1); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return malloc(size ? size : 1); }
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }
void operator delete[](void* p, size_t) noexcept { free(p); }
