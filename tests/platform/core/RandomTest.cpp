// The random source gives the same numbers on every build: the values below
// were worked out by hand from the generator's definition and the ranges'
// arithmetic (not read back from this code), so a standard library, a
// compiler or a platform that maps the bits differently fails here.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "platform/core/Random.h"

TEST(Random, TheGeneratorIsTheStandardSixtyFourBitMersenneTwister) {
    engine::Random random(5489);
    for (int i = 1; i < 10000; ++i) random.Bits();
    EXPECT_EQ(random.Bits(), 9981545732273789042ull);
}

TEST(Random, WholeNumbersArePinnedForASeed) {
    engine::Random random(2026);
    std::vector<int> small;
    for (int i = 0; i < 8; ++i) small.push_back(random.Range(0, 10));
    EXPECT_EQ(small, (std::vector<int>{1, 0, 1, 6, 4, 1, 4, 7}));
    std::vector<int> signedOnes;
    for (int i = 0; i < 3; ++i) signedOnes.push_back(random.Range(-1000, 1000));
    EXPECT_EQ(signedOnes, (std::vector<int>{40, 124, -303}));
    // The widest range there is: its span does not fit an int.
    EXPECT_EQ(random.Range(INT_MIN, INT_MAX), 137761715);
    EXPECT_EQ(random.Range(INT_MIN, INT_MAX), 430386470);
}

TEST(Random, FractionsArePinnedForASeedToTheLastBit) {
    engine::Random random(2026);
    const float expected[] = {-0x1.c0f728p+0f, 0x1.955c38p-4f, -0x1.ab601cp-1f, 0x1.59e6dap-1f};
    for (float e : expected) EXPECT_EQ(random.Range(-3.5f, 2.0f), e);
}

TEST(Random, RangesStayInsideTheirBoundsAndReachEveryWholeNumber) {
    engine::Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int n = random.Range(-3, 4);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 4);
        seen.insert(n);
        const float f = random.Range(0.25f, 0.5f);
        ASSERT_GE(f, 0.25f);
        ASSERT_LE(f, 0.5f);
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST(Random, AnEmptyRangeGivesItsLowEndAndDrawsNothing) {
    engine::Random random(11), untouched(11);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 6), 5);
    EXPECT_EQ(random.Range(5, -2), 5);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(random.Range(2.0f, 1.0f), 2.0f);
    EXPECT_EQ(random.Range(2.0f, NAN), 2.0f);
    EXPECT_EQ(random.Bits(), untouched.Bits());
}
