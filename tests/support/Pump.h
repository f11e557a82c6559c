// Drives an HttpClient the way the frame loop does, for tests without an engine.
#pragma once

#include "platform/net/HttpClient.h"

#include <chrono>
#include <functional>

namespace corvel::test {

// Calls update() until `done` holds or `seconds` pass; returns whether it held.
inline bool pumpUntil(platform::HttpClient& client, const std::function<bool()>& done, double seconds = 5.0) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        client.update();
        client.wait(10);
    }
    return true;
}

inline bool pumpUntilDone(platform::HttpClient& client, const platform::HttpRequest& request,
                          double seconds = 5.0) {
    return pumpUntil(
        client, [&] { return request.isDone(); }, seconds);
}

} // namespace corvel::test
