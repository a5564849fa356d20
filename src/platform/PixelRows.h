#pragma once

#include "platform/PixelDepth.h"

#include <cstddef>
#include <span>

// The inner loop of colour-keyed blits, the hot path of every frame. Each
// version gives the same result; the widest one the processor runs is picked
// once, at start.
namespace bc::platform {

// Copies count pixels from source to dest, leaving dest as it was where the
// source pixel equals key. Runs of key pixels cost a read of the source only.
// The rows must not overlap.
using KeyedRowCopy = void (*)(Pixel* dest, const Pixel* source, std::size_t count, Pixel key);

struct KeyedRowCopyVersion {
    const char* name;
    KeyedRowCopy copy;
};

// The widest version this processor can run.
KeyedRowCopy BestKeyedRowCopy();
// Every version this processor can run, widest first (for tests and benchmarks).
std::span<const KeyedRowCopyVersion> KeyedRowCopyVersions();

} // namespace bc::platform
