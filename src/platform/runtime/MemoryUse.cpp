/*
 * Measures heap and resident memory: the heap count comes from the sanitizer in an
 * AddressSanitizer build, from mallinfo2 with glibc 2.33 or later otherwise, and stays empty with
 * neither; the resident size is read afresh from /proc/self/status on each call.
 */
#include "platform/runtime/MemoryUse.h"

#include <cstdio>
#include <cstring>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define BC_HAVE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BC_HAVE_ASAN 1
#endif
#endif

#ifdef BC_HAVE_ASAN
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace bc::platform {
namespace {

// Returns the VmRSS value, which the file gives in kilobytes, times 1024; nothing when the file
// cannot be opened or holds no such line.
std::optional<std::size_t> ResidentBytes()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return std::nullopt;
    std::optional<std::size_t> bytes;
    char line[256];
    // Stops at the first VmRSS line that parses.
    while (std::fgets(line, sizeof line, status)) {
        unsigned long kilobytes = 0;
        if (std::strncmp(line, "VmRSS:", 6) == 0 && std::sscanf(line + 6, "%lu", &kilobytes) == 1) {
            bytes = static_cast<std::size_t>(kilobytes) * 1024;
            break;
        }
    }
    std::fclose(status);
    return bytes;
}

} // namespace

MemoryUse MeasureMemoryUse()
{
    MemoryUse use;
#ifdef BC_HAVE_ASAN
    use.heapBytes = __sanitizer_get_current_allocated_bytes();
    use.heapMeasure = "asan-allocated";
#elif defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    // Large blocks (pictures, decoded sounds) are mapped on their own and
    // counted apart from the arena's.
    const struct mallinfo2 info = mallinfo2();
    use.heapBytes = info.uordblks + info.hblkhd;
    use.heapMeasure = "mallinfo2";
#endif
    use.residentBytes = ResidentBytes();
    return use;
}

} // namespace bc::platform
