#pragma once

#include <chrono>
#include <thread>

// A test waits for the state it needs, looked for every 20 ms. The limit only ends a hang, and is
// generous: on a busy machine every state comes later, and that must not fail a test.
inline constexpr std::chrono::seconds kEventuallyLimit{60};

template <class Condition>
bool Eventually(Condition condition, std::chrono::milliseconds limit = kEventuallyLimit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
