#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the fuzzer with the broken property's text, so that the crash report says what went wrong
// and libFuzzer keeps the input that did it.
inline void Require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property violated: %s\n", property);
    std::abort();
}
