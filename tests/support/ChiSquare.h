#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

// Pearson's chi-square of counts against the counts expected of them.
inline double ChiSquare(const std::vector<long>& observed, const std::vector<double>& expected) {
    double chiSquare = 0;
    for (std::size_t i = 0; i < observed.size(); ++i) {
        const double difference = static_cast<double>(observed[i]) - expected[i];
        chiSquare += difference * difference / expected[i];
    }
    return chiSquare;
}

// A bound more than ten standard deviations above the statistic's mean (its
// degrees of freedom) for this many buckets: a sound draw never exceeds it,
// a wrong distribution over thousands of draws does.
inline double ChiSquareBound(std::size_t buckets) {
    const double freedom = static_cast<double>(buckets) - 1;
    return freedom + 10 * std::sqrt(2 * freedom) + 20;
}
