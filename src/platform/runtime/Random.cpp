/*
 * A single process-wide xoshiro256** generator whose four state words SplitMix64 fills from one
 * 64-bit seed; Next seeds it from the system clock on first use unless SeedRandom ran first, and
 * Rnd turns its output into a double.
 */
#include "platform/runtime/Random.h"

#include <chrono>

namespace bc::platform {
namespace {

struct Generator {
    std::uint64_t state[4] {};
    bool seeded = false;
};

Generator& TheGenerator()
{
    static Generator generator;
    return generator;
}

// Steps x by a fixed constant and returns a mixed value of it, so four calls in a row give the
// four state words.
std::uint64_t SplitMix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

void Seed(std::uint64_t seed)
{
    Generator& generator = TheGenerator();
    // SplitMix64 never yields four zero words, which xoshiro cannot leave.
    for (std::uint64_t& word : generator.state)
        word = SplitMix64(seed);
    generator.seeded = true;
}

// k must lie in 1..63, since a shift by 64 is undefined; the callers pass 7 and 45.
std::uint64_t RotateLeft(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

std::uint64_t Next()
{
    Generator& generator = TheGenerator();
    if (!generator.seeded)
        Seed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    std::uint64_t* s = generator.state;
    const std::uint64_t result = RotateLeft(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 45);
    return result;
}

} // namespace

double Rnd()
{
    // The top 53 bits fill a double's mantissa exactly, so 1.0 is never reached.
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

// The 32-bit seed widens to 64 bits, so only 2^32 sequences can be chosen this way.
void SeedRandom(std::uint32_t seed)
{
    Seed(seed);
}

} // namespace bc::platform
