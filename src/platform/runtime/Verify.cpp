/*
 * Prints a failed BC_VERIFY check to stderr with file, line and expression, then aborts.
 */
#include "platform/runtime/Verify.h"

#include <cstdio>
#include <cstdlib>

namespace bc {

void VerifyFailed(const char* expression, const char* file, int line)
{
    std::fprintf(stderr, "[verify] %s:%d: %s failed\n", file, line, expression);
    std::abort();
}

} // namespace bc
