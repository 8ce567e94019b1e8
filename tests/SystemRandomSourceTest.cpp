#include "RandomSource.h"
#include "support/ChiSquare.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

class SystemRandomSource : public testing::Test {
protected:
    void SetUp() override { Source.Seed(); }
    TSystemRandomSource Source;
};

TEST_F(SystemRandomSource, SeedingAgainChangesNothing) {
    Source.Seed();
    TSystemRandomSource another;
    another.Seed();
    EXPECT_EQ(Source.NextInt(1), 0);
}

TEST_F(SystemRandomSource, StaysInRangeAtTheEdges) {
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(Source.NextInt(1), 0);
        const int big = Source.NextInt(INT_MAX);
        ASSERT_GE(big, 0);
        ASSERT_LT(big, INT_MAX);
    }
    EXPECT_EQ(Source.NextInt(0), 0);
    EXPECT_EQ(Source.NextInt(-5), 0);
}

// Pearson's chi-square over the sizes the generator really asks for. The
// thresholds lie more than ten standard deviations above the mean of the
// statistic (its degrees of freedom), so a sound source never fails them.
TEST_F(SystemRandomSource, IsUniform) {
    for (const int n : {10, 36, 92}) {
        const int perBucket = 4000;
        std::vector<long> counts(static_cast<std::size_t>(n), 0);
        for (int i = 0; i < n * perBucket; ++i) {
            const int value = Source.NextInt(n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
            ++counts[static_cast<std::size_t>(value)];
        }
        const double chiSquare =
            ChiSquare(counts, std::vector<double>(counts.size(), static_cast<double>(perBucket)));
        EXPECT_LT(chiSquare, ChiSquareBound(counts.size())) << "n = " << n;
        // A source that merely cycles through the values would score exactly 0.
        EXPECT_GT(chiSquare, 0.0) << "n = " << n;
    }
}

// A draw taken as a 32-bit random number modulo n favours the low values
// whenever n does not divide 2^32, too little to see at the pool's sizes.
// At n = 3 * 2^29 those below 2^30 have three of the 32-bit numbers each and
// the rest two: they come 3/4 of the time instead of 2/3. With 20,000 draws
// a fair source lies 12 standard deviations below the halfway mark, a
// modulo one 12 above.
TEST_F(SystemRandomSource, HasNoModuloBiasAtLargeBounds) {
    const int n = 3 << 29;
    const int draws = 20000;
    int low = 0;
    for (int i = 0; i < draws; ++i) {
        const int value = Source.NextInt(n);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, n);
        low += value < (1 << 30);
    }
    const double share = static_cast<double>(low) / draws;
    EXPECT_LT(share, (2.0 / 3 + 3.0 / 4) / 2)
        << "values below 2^30 came " << share << " of the time, not 2/3: modulo bias";
    EXPECT_GT(share, 2.0 / 3 - (3.0 / 4 - 2.0 / 3) / 2)
        << "values below 2^30 came only " << share << " of the time, not 2/3";
}
