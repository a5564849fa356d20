#pragma once

#include "platform/pictures/PixelDepth.h"

#include <cstddef>
#include <cstdint>
#include <span>

// Pixel loops that run over whole rows: the inner loop of colour-keyed blits,
// the hot path of every frame, and reading picture rows. Where there are
// versions for wider vectors, each gives the same result and the widest one
// the processor runs is picked once, at start.
namespace bc::platform {

// Copies count pixels from source to dest, leaving dest as it was where the
// source pixel equals key. Runs of key pixels cost a read of the source only.
// The rows must not overlap.
using KeyedRowCopy = void (*)(Pixel* dest, const Pixel* source, std::size_t count, Pixel key);

struct KeyedRowCopyVersion {
    const char* name;
    KeyedRowCopy copy;
};

// Turns count pixels of a 24-bit bitmap row (blue, green, red bytes) into
// pixels; reads no byte past the count * 3 it is given.
void ConvertBgr24Row(Pixel* dest, const std::uint8_t* source, std::size_t count);

// The widest version this processor can run.
KeyedRowCopy BestKeyedRowCopy();
// Every version this processor can run, widest first (for tests and benchmarks).
std::span<const KeyedRowCopyVersion> KeyedRowCopyVersions();

} // namespace bc::platform
