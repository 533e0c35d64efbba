#pragma once

// The structure ray casts walk. Engine-internal.

#include <algorithm>
#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform {

class Collider2D;

// A uniform grid of collider boxes that a ray walks cell by cell, nearest cell first, so a ray that meets
// something stops after the cells up to that meeting: its cost follows the cells it crosses, not how many
// shapes stand along the whole of its length. Made on the first ray a world is asked for and kept up to
// date lazily: colliders whose fixtures moved, came or went wait in a list and are placed again only when
// the next ray asks. Boxes too wide for the grid, or outside it, sit in a short list every ray tries.
class RayGrid {
public:
    // How far past its shapes a collider's box reaches: far more than any rounding of a ray's arithmetic,
    // so a hit or a start inside always lies in a cell the box is filed in.
    static constexpr float margin = 0.05f;

    // The fixtures of `collider` (or of every collider on `body`) moved, came or went.
    void Touch(Collider2D* collider);
    void Touch(b2Body* body);
    // `collider` leaves the world.
    void Forget(Collider2D* collider);
    // The world goes: lets its colliders go without touching them again.
    void Release(const std::vector<Collider2D*>& colliders);
    bool Active() const { return active; }
    // Brings the waiting colliders up to date; the first call files every collider of `all`.
    void Refresh(const std::vector<Collider2D*>& all);

    // Calls `test(collider, fixtures)` once for every collider whose box meets the segment p1 → p2 at a
    // fraction up to `reach()`, nearer cells first, and stops at the first cell that starts past
    // `reach()`. `reach()` may only shrink during the walk.
    template <class Test, class Reach> void Walk(b2Vec2 p1, b2Vec2 p2, Test&& test, Reach&& reach);

private:
    static constexpr std::uint32_t noEntry = 0xFFFFFFFFu;
    static constexpr std::int64_t widestFiled = 64; // cells; a wider box goes to the loose list

    struct Entry {
        Collider2D* collider = nullptr;
        const std::vector<b2Fixture*>* fixtures = nullptr; // the collider's own list
        b2AABB box{};
        std::int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1; // filed cells; x1 < x0 when loose
        std::uint32_t looseSlot = 0;
        std::uint32_t stamp = 0;
    };

    static bool BoxOf(const Collider2D* collider, b2AABB& box);
    static bool Meets(const b2AABB& box, b2Vec2 p1, b2Vec2 d, float reach);
    // Narrows [t0, t1], fractions of the segment p1 + t d, to the part inside the box lo..hi; false when
    // nothing is left.
    static bool Clip(b2Vec2 p1, b2Vec2 d, const float (&lo)[2], const float (&hi)[2], float& t0, float& t1);
    void Update(Collider2D* collider);
    void Layout();
    void File(std::uint32_t id);
    void Unfile(std::uint32_t id);
    void NewStamp();
    template <class Test, class Reach>
    void Visit(std::uint32_t id, b2Vec2 p1, b2Vec2 d, Test& test, Reach& reach);

    bool active = false;
    std::vector<Entry> entries;
    std::vector<std::uint32_t> freeEntries;
    std::vector<Collider2D*> waiting; // a slot is null once its collider was forgotten
    std::vector<std::vector<std::uint32_t>> cells;
    std::vector<std::uint32_t> loose;
    std::size_t looseAfterLayout = 0;
    std::uint32_t stamp = 0;
    b2Vec2 origin{0, 0};
    float cellSize = 1;
    float inverseCell = 1;
    std::int32_t width = 0, height = 0;
};

template <class Test, class Reach>
void RayGrid::Visit(std::uint32_t id, b2Vec2 p1, b2Vec2 d, Test& test, Reach& reach) {
    Entry& e = entries[id];
    if (e.stamp == stamp) return;
    e.stamp = stamp;
    if (Meets(e.box, p1, d, reach())) test(e.collider, *e.fixtures);
}

template <class Test, class Reach> void RayGrid::Walk(b2Vec2 p1, b2Vec2 p2, Test&& test, Reach&& reach) {
    NewStamp();
    b2Vec2 d = p2 - p1;
    for (std::size_t i = 0; i < loose.size(); ++i) Visit(loose[i], p1, d, test, reach);
    if (width == 0) return;
    auto cellOf = [&](float at, float low, std::int32_t count) {
        float cell = std::floor((at - low) * inverseCell);
        return cell < 0 ? 0 : cell >= static_cast<float>(count) ? count - 1 : static_cast<std::int32_t>(cell);
    };
    float lo[2] = {origin.x, origin.y};
    float hi[2] = {origin.x + static_cast<float>(width) * cellSize,
                   origin.y + static_cast<float>(height) * cellSize};
    if (!std::isfinite(d.x) || !std::isfinite(d.y)) {
        // No way to walk: only what holds the start can meet such a ray, and that is filed where it starts.
        if (p1.x < lo[0] || p1.y < lo[1] || p1.x > hi[0] || p1.y > hi[1]) return;
        const auto& cell = cells[static_cast<std::size_t>(cellOf(p1.y, origin.y, height)) * width +
                                 cellOf(p1.x, origin.x, width)];
        for (std::size_t i = 0; i < cell.size(); ++i) Visit(cell[i], p1, d, test, reach);
        return;
    }

    // The part of the segment over the grid.
    float t0 = 0, t1 = 1;
    if (!Clip(p1, d, lo, hi, t0, t1) || t0 > reach()) return;

    // Cell by cell from where the segment enters (Amanatides and Woo); every boundary is measured from p1
    // afresh, so nothing drifts along a long ray.
    b2Vec2 entry = p1 + t0 * d;
    std::int32_t ix = cellOf(entry.x, origin.x, width), iy = cellOf(entry.y, origin.y, height);
    std::int32_t sx = d.x > 0 ? 1 : -1, sy = d.y > 0 ? 1 : -1;
    float inverseX = d.x != 0 ? 1.0f / d.x : 0, inverseY = d.y != 0 ? 1.0f / d.y : 0;
    constexpr float never = 3.0f; // past the end of any segment (fractions stop at 1)
    auto boundaryX = [&] {
        if (d.x == 0) return never;
        return (origin.x + static_cast<float>(ix + (sx > 0)) * cellSize - p1.x) * inverseX;
    };
    auto boundaryY = [&] {
        if (d.y == 0) return never;
        return (origin.y + static_cast<float>(iy + (sy > 0)) * cellSize - p1.y) * inverseY;
    };
    float nextX = boundaryX(), nextY = boundaryY();
    for (;;) {
        const std::vector<std::uint32_t>& cell = cells[static_cast<std::size_t>(iy) * width + ix];
        for (std::size_t i = 0; i < cell.size(); ++i) Visit(cell[i], p1, d, test, reach);
        float exit = std::min(nextX, nextY);
        if (exit >= t1 || reach() < exit) return;
        if (nextX < nextY) {
            ix += sx;
            if (ix < 0 || ix >= width) return;
            nextX = boundaryX();
        } else {
            iy += sy;
            if (iy < 0 || iy >= height) return;
            nextY = boundaryY();
        }
    }
}

} // namespace platform
