/*
 * On x86-64 GCC-compatible builds, issues vzeroupper when the CPU supports AVX, checking support
 * once; other builds do nothing.
 */
#include "register_state.h"

#if defined(__x86_64__) && defined(__GNUC__)

namespace {

__attribute__((target("avx"))) void zeroUpper()
{
    __builtin_ia32_vzeroupper();
}

} // namespace

void clearUpperRegisterHalves()
{
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        zeroUpper();
}

#else

void clearUpperRegisterHalves()
{
}

#endif
