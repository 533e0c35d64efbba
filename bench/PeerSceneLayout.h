/*
 * Fixes everything that could make the two programs differ: geometry, walking speed, random
 * positions and the statistics. A program parses its arguments, builds the walls, draws one
 * Anywhere per enemy, then calls Advance for each enemy in each frame and Rim whenever one gets
 * too close to the centre. Placement carries state from call to call, so an extra or reordered
 * draw in one program shifts all its later positions. The measured times end in PrintResult.
 */
#pragma once

// The crowd scene shared by bench_peer_scene (engine) and bench_peer_scene_box2d (Box2D alone): sizes,
// placement, the command line and the RESULT line, so both measure exactly the same scene.

#include "platform/core/Vector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <vector>

namespace peer_scene {

inline constexpr float playerRadius = 0.5f;
inline constexpr float enemyRadius = 0.25f;
inline constexpr float wallLength = 2.5f;
inline constexpr float wallThickness = 0.5f;
inline constexpr float wallRadius = 7.8125f;
inline constexpr int wallCount = 16;
// The sum of the player and enemy radii, so an enemy is sent back to the rim once the two circles
// overlap.
inline constexpr float respawnRadius = 0.75f;
inline constexpr float spawnRadius = 12.5f;
inline constexpr float walkSpeed = 1.875f;
// Measured from the enemy's centre, so the player's edge comes within reach at a distance of
// 3.625.
inline constexpr float rayLength = 3.125f;
inline constexpr float frameSeconds = 1.0f / 60.0f;
inline constexpr int warmUpFrames = 60;
inline constexpr float pi = 3.14159265358979f;

struct Wall {
    platform::Vector2 centre;
    float degrees; // the long side across the line to the origin
};

inline std::vector<Wall> Walls() {
    std::vector<Wall> walls;
    for (int i = 0; i < wallCount; ++i) {
        // For i = 4 the angle is 90 degrees: the centre is (0, 7.8125) and the rotation 180, which
        // leaves the long side horizontal.
        float angle = 2 * pi * static_cast<float>(i) / wallCount;
        walls.push_back(
            {{wallRadius * std::cos(angle), wallRadius * std::sin(angle)}, angle * 180 / pi + 90});
    }
    return walls;
}

// One random stream for both programs, drawn in the same order.
class Placement {
public:
    // The distance is uniform, not the area, so enemies start denser near the centre.
    platform::Vector2 Anywhere() { return At(radius(engine), angle(engine)); }
    platform::Vector2 Rim() { return At(spawnRadius, angle(engine)); }

private:
    static platform::Vector2 At(float r, float a) { return {r * std::cos(a), r * std::sin(a)}; }
    std::mt19937 engine{20261222};
    std::uniform_real_distribution<float> radius{respawnRadius, spawnRadius};
    std::uniform_real_distribution<float> angle{0, 2 * pi};
};

// One frame's walk towards the player at the origin.
inline platform::Vector2 Advance(platform::Vector2 at, float dt) {
    float distance = at.Magnitude();
    // At the origin there is no direction to walk in, and the division below would be by zero.
    if (distance <= 0) return at;
    return at - at * (walkSpeed * dt / distance);
}

struct Arguments {
    int count = 0;
    int frames = 0;
};

inline bool ParseArguments(int argc, char** argv, const char* program, Arguments& out) {
    if (argc == 3) {
        out.count = std::atoi(argv[1]);
        out.frames = std::atoi(argv[2]);
    }
    // Both counts stay 0 unless exactly two arguments came, and atoi gives 0 for text that is no
    // number, so this one test covers each case.
    if (out.count > 0 && out.frames > 0) return true;
    std::fprintf(stderr, "usage: %s N FRAMES   (N enemies, FRAMES measured frames after %d of warm-up)\n",
                 program, warmUpFrames);
    return false;
}

// Needs at least one time, which the frames > 0 check guarantees. The vector is taken by value
// because sorting reorders it.
inline void PrintResult(const Arguments& args, std::vector<double> frameMicros, long hits) {
    std::sort(frameMicros.begin(), frameMicros.end());
    size_t n = frameMicros.size();
    double mean = std::accumulate(frameMicros.begin(), frameMicros.end(), 0.0) / static_cast<double>(n);
    double median = n % 2 ? frameMicros[n / 2] : (frameMicros[n / 2 - 1] + frameMicros[n / 2]) / 2;
    // Nearest rank, turned into an index: n = 250 gives ceil(247.5) - 1 = 247.
    size_t p99 = std::min(n - 1, static_cast<size_t>(std::ceil(0.99 * static_cast<double>(n))) - 1);
    std::printf("RESULT n=%d frames=%d mean_frame_us=%.2f median_frame_us=%.2f p99_frame_us=%.2f hits=%ld\n",
                args.count, args.frames, mean, median, frameMicros[p99], hits);
}

} // namespace peer_scene
