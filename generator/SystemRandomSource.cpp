#include "RandomSource.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sodium.h>

namespace {

bool InitialiseSodium() {
    // The ChaCha20 generator keyed once from the kernel costs a few nanoseconds
    // a draw; the default one makes a system call for every draw. It has to be
    // chosen before sodium_init().
    randombytes_set_implementation(&randombytes_internal_implementation);
    return sodium_init() >= 0;
}

} // namespace

void TSystemRandomSource::Seed() {
    static const bool initialised = InitialiseSodium();
    if (!initialised) {
        std::fputs("random-string-generator: no secure random source is available "
                   "(libsodium could not be initialised)\n",
                   stderr);
        std::exit(EXIT_FAILURE);
    }
}

int TSystemRandomSource::NextInt(int n) {
    if (n < 1) {
        return 0;
    }
    return static_cast<int>(randombytes_uniform(static_cast<std::uint32_t>(n)));
}
