#pragma once

namespace bc {

[[noreturn]] void VerifyFailed(const char* expression, const char* file, int line);

} // namespace bc

// An internal invariant that stays checked in release builds. Never use it on
// anything that came from a file: bad data is reported and skipped instead.
#define BC_VERIFY(expression) \
    ((expression) ? static_cast<void>(0) : ::bc::VerifyFailed(#expression, __FILE__, __LINE__))
