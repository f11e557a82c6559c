// Frame and physics clocks. The window display advances them in real time, the
// headless one by a fixed simulated step.
#pragma once

namespace platform {

struct Time {
    double time = 0;         // scaled seconds since start
    double unscaledTime = 0; // real (or simulated real) seconds since start
    double realtimeSinceStartup = 0;
    double fixedTime = 0;        // scaled time of the last physics step
    float deltaTime = 0;         // scaled duration of this frame
    float unscaledDeltaTime = 0; // duration of this frame, unaffected by timeScale
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f; // physics catches up at most this much per frame
    int targetFrameRate = 60;             // -1: platform default (60)
    int vSyncCount = 0;
    long long frameCount = 0;

    // The rate a frame loop really aims for: the target, or 60 when none is set.
    int effectiveFrameRate() const { return targetFrameRate > 0 ? targetFrameRate : 60; }
};

} // namespace platform
