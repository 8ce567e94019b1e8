// Drives GenerateString with arbitrary options and draws, and checks what must
// hold for every input: the length, that every byte comes from the pool, and
// that the last byte comes from the end of the pool.
#include "Generator.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

// Answers draws from the fuzz input, always within range.
class TFuzzedRandomSource final : public TRandomSource {
public:
    explicit TFuzzedRandomSource(FuzzedDataProvider& data) : Data(data) {}
    void Seed() override {}
    int NextInt(int n) override {
        ++Draws;
        return Data.ConsumeIntegralInRange<int>(0, n - 1);
    }
    std::size_t Draws = 0;

private:
    FuzzedDataProvider& Data;
};

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    TGenerateOptions options;
    options.UseCustom = data.ConsumeBool();
    options.UseLower = data.ConsumeBool();
    options.UseUpper = data.ConsumeBool();
    options.UseDigits = data.ConsumeBool();
    options.UseSpecial = data.ConsumeBool();
    options.LengthText = data.ConsumeRandomLengthString(24);
    options.CustomText = data.ConsumeRandomLengthString(64);
    TFuzzedRandomSource source(data);

    const std::string pool = BuildPool(options);
    const std::string result = GenerateString(options, source);

    if (pool.empty()) {
        Require(result.empty() && source.Draws == 0);
        return 0;
    }
    const int length = RequestedLength(options.LengthText);
    Require(length >= MinLength && length <= MaxLength);
    Require(result.size() == static_cast<std::size_t>(length));
    Require(source.Draws == result.size());
    for (const char byte : result) {
        Require(pool.find(byte) != std::string::npos);
    }
    const std::size_t tail = std::min<std::size_t>(LastCharSpan, pool.size());
    Require(pool.find(result.back(), pool.size() - tail) != std::string::npos);
    return 0;
}
