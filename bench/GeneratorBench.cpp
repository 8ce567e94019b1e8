// One 20-character string from every source with the secure source, against
// its floor: 20 bare draws of the same source.
#include "Generator.h"

#include <benchmark/benchmark.h>

namespace {

TSystemRandomSource& SeededSource() {
    static TSystemRandomSource source;
    source.Seed();
    return source;
}

void BM_GenerateString20AllSources(benchmark::State& state) {
    TSystemRandomSource& source = SeededSource();
    TGenerateOptions options;
    options.UseCustom = options.UseLower = options.UseUpper = options.UseDigits =
        options.UseSpecial = true;
    options.CustomText = "xyz";
    options.LengthText = "20";
    for (auto _ : state) {
        benchmark::DoNotOptimize(GenerateString(options, source));
    }
}
BENCHMARK(BM_GenerateString20AllSources);

void BM_TwentyBareDraws(benchmark::State& state) {
    TSystemRandomSource& source = SeededSource();
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            benchmark::DoNotOptimize(source.NextInt(92));
        }
    }
}
BENCHMARK(BM_TwentyBareDraws);

} // namespace

BENCHMARK_MAIN();
