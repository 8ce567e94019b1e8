#pragma once

#include "RandomSource.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Replays the values it is given, in order, and records what it was asked.
// Once the script runs out it answers 0. A scripted value outside 0 .. n-1 is a
// mistake in the test, so it throws instead of letting the code under test
// index out of range.
class TScriptedRandomSource final : public TRandomSource {
public:
    explicit TScriptedRandomSource(std::vector<int> script = {}) : Script(std::move(script)) {}

    void Seed() override { ++SeedCount; }

    int NextInt(int n) override {
        Requests.push_back(n);
        const int value = Next < Script.size() ? Script[Next++] : 0;
        if (value < 0 || value >= n) {
            throw std::out_of_range("scripted value " + std::to_string(value) + " is outside 0.." +
                                    std::to_string(n - 1));
        }
        return value;
    }

    void Replay(std::vector<int> script) {
        Script = std::move(script);
        Next = 0;
        Requests.clear();
    }

    std::vector<int> Script;
    std::size_t Next = 0;
    std::vector<int> Requests; // every n asked for, in order
    int SeedCount = 0;
};
