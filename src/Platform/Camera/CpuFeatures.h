#pragma once

// Which wider instruction sets the pixel loops of the camera may use on this machine. The
// loops pick their routine once, through a function pointer, rather than through GCC's
// target_clones: those resolve during relocation, before a sanitizer's runtime has started.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define LUMIVEX_X86_DISPATCH 1
#endif

// A pixel loop works on rows that only the calling thread touches: the thread sanitizer has
// nothing to find in it and would make it a hundred times slower.
#if defined(__GNUC__) || defined(__clang__)
#define LUMIVEX_PIXEL_KERNEL __attribute__((no_sanitize("thread")))
#else
#define LUMIVEX_PIXEL_KERNEL
#endif

namespace lumivex {

// Which machine code a pixel loop runs: the widest this processor has; AVX2 at most (what
// most desktop processors have, no AVX-512); or the plain one that every processor of the
// architecture runs (SSE2 on x86-64). All give the same result. A path the processor lacks
// falls back to the next narrower one.
enum class KernelPath { best, avx2, portable };

struct CpuFeatures {
    static bool avx2() {
#ifdef LUMIVEX_X86_DISPATCH
        static const bool has = [] {
            __builtin_cpu_init();
            return bool(__builtin_cpu_supports("avx2"));
        }();
        return has;
#else
        return false;
#endif
    }
    // 64 byte-table look-ups at once (two byte permutes over a table held in registers).
    static bool avx512Vbmi() {
#ifdef LUMIVEX_X86_DISPATCH
        static const bool has = [] {
            __builtin_cpu_init();
            return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                   __builtin_cpu_supports("avx512vbmi");
        }();
        return has;
#else
        return false;
#endif
    }
};

} // namespace lumivex
