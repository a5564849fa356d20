#pragma once

#include <cstddef>
#include <optional>

// How much memory the process uses, for soak runs that look for growth.
namespace bc::platform {

struct MemoryUse {
    // Bytes held by live heap allocations: the sanitizer allocator's own count
    // in an AddressSanitizer build (its heap carries redzones and a quarantine
    // that make the process size meaningless), otherwise the C library's
    // allocated bytes (mallinfo2: uordblks + hblkhd, the arena's and the
    // separately mapped blocks). Nothing when neither is available.
    std::optional<std::size_t> heapBytes;
    // Which of the two heapBytes is: "asan-allocated" or "mallinfo2".
    const char* heapMeasure = "none";
    // The resident set size (VmRSS of /proc/self/status); nothing when unreadable.
    std::optional<std::size_t> residentBytes;
};

MemoryUse MeasureMemoryUse();

} // namespace bc::platform
