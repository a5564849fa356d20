#pragma once

#include <cstdint>

// The game's random numbers: one small fast generator (xoshiro256**), seeded
// from the clock at first use unless a test or a replay fixes the seed.
namespace bc::platform {

// Uniform in [0, 1).
double Rnd();
// Restarts the sequence from a fixed seed: the same seed gives the same numbers.
void SeedRandom(std::uint32_t seed);

} // namespace bc::platform
