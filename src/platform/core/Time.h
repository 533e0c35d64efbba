#pragma once

#include <cstdint>

namespace platform {

// Frame time, written by the engine's frame loop only. Scaled values stand still while timeScale is 0.
struct Time {
    static inline float deltaTime = 0;         // scaled, capped at maximumDeltaTime
    static inline float unscaledDeltaTime = 0; // real seconds since the previous frame
    static inline double time = 0;             // scaled seconds since start
    static inline double unscaledTime = 0;
    static inline double fixedTime = 0;
    static inline float fixedDeltaTime = 1.0f / 50.0f;
    static inline float timeScale = 1;
    static inline float maximumDeltaTime = 0.1f;
    static inline std::int64_t frameCount = 0;
    static inline bool inFixedStep =
        false; // true while fixed-step hooks run (deltaTime reads the fixed step)

    // Scaled game time as the float that gameplay timers keep ("last shot at", "phase ends at").
    static float Now() { return static_cast<float>(time); }

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        time = unscaledTime = fixedTime = 0;
        fixedDeltaTime = 1.0f / 50.0f;
        timeScale = 1;
        maximumDeltaTime = 0.1f;
        frameCount = 0;
        inFixedStep = false;
    }
};

} // namespace platform
