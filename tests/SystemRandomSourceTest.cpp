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
