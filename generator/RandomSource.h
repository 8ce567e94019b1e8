#pragma once

// The process-wide source of randomness that the generator draws from.
class TRandomSource {
public:
    virtual ~TRandomSource() = default;

    // Prepares the source; called once per run, before the first draw.
    virtual void Seed() = 0;

    // Returns a whole number uniformly distributed over 0 .. n-1, for n >= 1.
    virtual int NextInt(int n) = 0;
};

// Cryptographically secure source backed by libsodium. The strings are used as
// passwords, so nothing predictable such as a clock may stand behind it.
class TSystemRandomSource final : public TRandomSource {
public:
    // Initialises libsodium; repeated calls do nothing. Ends the program with a
    // message on standard error if no secure source can be had, rather than
    // falling back to a predictable one.
    void Seed() override;

    // Exactly uniform (no modulo bias). Returns 0 for n < 1.
    int NextInt(int n) override;
};
