/*
 * Checks that SeedRandom makes Rnd repeat the same sequence for the same seed and give a different
 * one for another seed. It also checks that 100000 draws stay in [0, 1) and spread roughly evenly
 * over ten buckets.
 */
#include "platform/runtime/Random.h"

#include <gtest/gtest.h>

namespace bc::platform {
namespace {

std::vector<double> Draw(int count)
{
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
        values.push_back(Rnd());
    return values;
}

TEST(Random, SeedFixesTheSequence)
{
    SeedRandom(42);
    std::vector<double> first = Draw(100);
    SeedRandom(42);
    EXPECT_EQ(Draw(100), first);
    SeedRandom(43);
    EXPECT_NE(Draw(100), first);
}

TEST(Random, UniformInUnitInterval)
{
    SeedRandom(7);
    std::vector<double> values = Draw(100000);
    int buckets[10] = {};
    for (double value : values) {
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        ++buckets[static_cast<int>(value * 10)];
    }
    for (int count : buckets)
        EXPECT_NEAR(count, 10000, 500);
}

} // namespace
} // namespace bc::platform
