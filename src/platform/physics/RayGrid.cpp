/*
 * Keeps the box of each collider with fixtures in a uniform grid, so that a ray tests only what
 * lies near its path. Changes are cheap to report: Touch puts a collider on a waiting list, and
 * the next Refresh recomputes its box and moves its entry only if the cells it covers have
 * changed. An entry is either in the cells its box covers or in the loose list, and File and
 * Unfile move it between these states. Layout chooses the grid's place and cell size from the
 * boxes themselves and files everything again.
 */
#include "platform/physics/RayGrid.h"

#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

} // namespace

void RayGrid::Touch(Collider2D* c) {
    // rayWaiting holds the slot in the list plus one, so zero means not waiting and a second touch
    // adds nothing. Before the first Refresh there is nothing to record, as that call files every
    // collider anyway.
    if (!active || c->rayWaiting) return;
    waiting.push_back(c);
    c->rayWaiting = static_cast<std::uint32_t>(waiting.size());
}

void RayGrid::Touch(b2Body* body) {
    if (!active) return;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) Touch(ColliderOf(f));
}

void RayGrid::Forget(Collider2D* c) {
    // The slot is nulled, not erased: erasing would shift the later ones and make their rayWaiting
    // numbers wrong.
    if (c->rayWaiting) waiting[c->rayWaiting - 1] = nullptr;
    c->rayWaiting = 0;
    if (c->rayEntry == noEntry) return;
    Unfile(c->rayEntry);
    // The blank entry has a null collider, which Layout skips, and its id can then be reused.
    entries[c->rayEntry] = Entry{};
    freeEntries.push_back(c->rayEntry);
    c->rayEntry = noEntry;
}

void RayGrid::Release(const std::vector<Collider2D*>& colliders) {
    for (Collider2D* c : colliders) {
        c->rayEntry = noEntry;
        c->rayWaiting = 0;
    }
    *this = RayGrid();
}

void RayGrid::Refresh(const std::vector<Collider2D*>& all) {
    if (!active) {
        active = true;
        for (Collider2D* c : all) Update(c);
        Layout();
        return;
    }
    if (waiting.empty()) return;
    for (Collider2D* c : waiting) {
        if (!c) continue;
        c->rayWaiting = 0;
        Update(c);
    }
    waiting.clear();
    // Boxes that wandered off the grid are tried by every ray: once there are many, the grid is laid anew
    // over where things stand now.
    if (loose.size() > looseAfterLayout + 16 + (entries.size() - freeEntries.size()) / 8) Layout();
}

// Returns false with no fixtures or when a bound is not finite; Update then drops the collider
// from the grid, so no cell index is computed from such a value.
bool RayGrid::BoxOf(const Collider2D* c, b2AABB& box) {
    if (c->fixtures.empty()) return false;
    bool first = true;
    for (b2Fixture* f : c->fixtures) {
        b2AABB part;
        f->GetShape()->ComputeAABB(&part, f->GetBody()->GetTransform(), 0);
        if (first)
            box = part;
        else
            box.Combine(part);
        first = false;
    }
    b2Vec2 grow(margin, margin);
    box.lowerBound -= grow;
    box.upperBound += grow;
    return std::isfinite(box.lowerBound.x) && std::isfinite(box.lowerBound.y) &&
           std::isfinite(box.upperBound.x) && std::isfinite(box.upperBound.y);
}

bool RayGrid::Meets(const b2AABB& box, b2Vec2 p1, b2Vec2 d, float reach) {
    float t0 = 0, t1 = std::min(reach, 1.0f);
    const float lo[2] = {box.lowerBound.x, box.lowerBound.y}, hi[2] = {box.upperBound.x, box.upperBound.y};
    return Clip(p1, d, lo, hi, t0, t1);
}

bool RayGrid::Clip(b2Vec2 p1, b2Vec2 d, const float (&lo)[2], const float (&hi)[2], float& t0, float& t1) {
    const float start[2] = {p1.x, p1.y}, delta[2] = {d.x, d.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A segment parallel to this axis would divide by zero; it passes only if its start lies
        // between the bounds, edges included.
        if (delta[axis] == 0) {
            if (start[axis] < lo[axis] || start[axis] > hi[axis]) return false;
            continue;
        }
        float inverse = 1.0f / delta[axis];
        float a = (lo[axis] - start[axis]) * inverse, b = (hi[axis] - start[axis]) * inverse;
        // A negative direction meets the high side first. From 4 with delta -2 and bounds 0..2, a
        // is 2 and b is 1, so the swap gives the range 1..2.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

void RayGrid::Update(Collider2D* c) {
    b2AABB box;
    if (!BoxOf(c, box)) {
        Forget(c);
        return;
    }
    if (c->rayEntry == noEntry) {
        std::uint32_t id;
        if (freeEntries.empty()) {
            id = static_cast<std::uint32_t>(entries.size());
            entries.emplace_back();
        } else {
            id = freeEntries.back();
            freeEntries.pop_back();
        }
        // Taken only after emplace_back, which may move the entries.
        Entry& e = entries[id];
        e.collider = c;
        e.fixtures = &c->fixtures;
        e.box = box;
        c->rayEntry = id;
        File(id);
        return;
    }
    Entry& e = entries[c->rayEntry];
    bool filed = e.x1 >= e.x0;
    if (filed && width > 0) {
        // Still over the same cells: only the box changes.
        auto cell = [&](float at, float low) {
            return static_cast<std::int32_t>(std::floor((at - low) * inverseCell));
        };
        if (cell(box.lowerBound.x, origin.x) == e.x0 && cell(box.upperBound.x, origin.x) == e.x1 &&
            cell(box.lowerBound.y, origin.y) == e.y0 && cell(box.upperBound.y, origin.y) == e.y1) {
            e.box = box;
            return;
        }
    }
    // Unfile finds the cells through the old range, so it must run before File overwrites it.
    Unfile(c->rayEntry);
    e.box = box;
    File(c->rayEntry);
}

void RayGrid::File(std::uint32_t id) {
    Entry& e = entries[id];
    e.x1 = e.x0 - 1;
    if (width > 0) {
        double x0 = std::floor((e.box.lowerBound.x - origin.x) * inverseCell);
        double y0 = std::floor((e.box.lowerBound.y - origin.y) * inverseCell);
        double x1 = std::floor((e.box.upperBound.x - origin.x) * inverseCell);
        double y1 = std::floor((e.box.upperBound.y - origin.y) * inverseCell);
        // The range is checked before narrowing to integers. A box over 8 by 8 cells is still
        // filed; one over 9 by 8 covers 72 and goes to the loose list.
        if (x0 >= 0 && y0 >= 0 && x1 < width && y1 < height && (x1 - x0 + 1) * (y1 - y0 + 1) <= widestFiled) {
            e.x0 = static_cast<std::int32_t>(x0);
            e.y0 = static_cast<std::int32_t>(y0);
            e.x1 = static_cast<std::int32_t>(x1);
            e.y1 = static_cast<std::int32_t>(y1);
            for (std::int32_t y = e.y0; y <= e.y1; ++y)
                for (std::int32_t x = e.x0; x <= e.x1; ++x)
                    cells[static_cast<std::size_t>(y) * width + x].push_back(id);
            return;
        }
    }
    e.looseSlot = static_cast<std::uint32_t>(loose.size());
    loose.push_back(id);
}

void RayGrid::Unfile(std::uint32_t id) {
    Entry& e = entries[id];
    if (e.x1 < e.x0) {
        // The last id fills the gap, so its own looseSlot must follow it.
        std::uint32_t last = loose.back();
        loose[e.looseSlot] = last;
        entries[last].looseSlot = e.looseSlot;
        loose.pop_back();
        return;
    }
    for (std::int32_t y = e.y0; y <= e.y1; ++y)
        for (std::int32_t x = e.x0; x <= e.x1; ++x) {
            std::vector<std::uint32_t>& cell = cells[static_cast<std::size_t>(y) * width + x];
            // The result is used unchecked: an id must be present in every cell of its range,
            // which File ensures.
            auto it = std::find(cell.begin(), cell.end(), id);
            *it = cell.back();
            cell.pop_back();
        }
    e.x1 = e.x0 - 1;
}

void RayGrid::Layout() {
    // Over where nearly every box stands now (the outermost hundredth on each side may fall outside and go
    // to the loose list: one thing flung far away must not stretch every cell), with cells about twice
    // the typical collider, and at most `maxCells` of them (a world strewn far and wide gets coarser
    // cells, not more memory).
    constexpr double maxCells = 16384;
    std::vector<float> sizes, lowX, lowY, highX, highY;
    for (const Entry& e : entries) {
        if (!e.collider) continue;
        sizes.push_back(
            std::max(e.box.upperBound.x - e.box.lowerBound.x, e.box.upperBound.y - e.box.lowerBound.y));
        lowX.push_back(e.box.lowerBound.x);
        lowY.push_back(e.box.lowerBound.y);
        highX.push_back(e.box.upperBound.x);
        highY.push_back(e.box.upperBound.y);
    }
    for (auto& cell : cells) cell.clear();
    loose.clear();
    for (Entry& e : entries) e.x1 = e.x0 - 1;
    width = height = 0;
    if (!sizes.empty()) {
        auto at = [](std::vector<float>& values, std::size_t index) {
            // Each list is partly reordered by itself, so equal indices no longer belong to the
            // same box afterwards.
            std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                             values.end());
            return static_cast<double>(values[index]);
        };
        // With fewer than 100 boxes outer is 0 and none is left out; with 250 it is 2, so the
        // bounds come from ranks 2 and 247.
        std::size_t n = sizes.size(), outer = n / 100;
        double typical = at(sizes, n / 2);
        double x0 = at(lowX, outer), y0 = at(lowY, outer);
        double x1 = at(highX, n - 1 - outer), y1 = at(highY, n - 1 - outer);
        // Room to move: things near the edge stay on the grid a while.
        double spanX = std::max(x1 - x0, 1e-3) * 1.25, spanY = std::max(y1 - y0, 1e-3) * 1.25;
        // The largest demand wins. With spans 1000 by 250 and a typical size of 1, the square root
        // gives 3.90625 against 2, making 256 by 64 cells.
        double size =
            std::max({2 * typical, std::sqrt(spanX * spanY / maxCells), spanX / maxCells, spanY / maxCells});
        width = static_cast<std::int32_t>(std::min(maxCells, std::ceil(spanX / size)));
        height = static_cast<std::int32_t>(std::min(maxCells, std::ceil(spanY / size)));
        cellSize = static_cast<float>(size);
        inverseCell = 1.0f / cellSize;
        origin = b2Vec2(static_cast<float>((x0 + x1 - width * size) / 2),
                        static_cast<float>((y0 + y1 - height * size) / 2));
    }
    cells.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::uint32_t id = 0; id < entries.size(); ++id)
        if (entries[id].collider) File(id);
    // Refresh measures growth from this count, so boxes that are always loose do not cause a new
    // layout each time. With 5 loose here and 80 live entries, the limit is 5 + 16 + 10 = 31.
    looseAfterLayout = loose.size();
}

void RayGrid::NewStamp() {
    // Zero is kept for entries not yet visited. When the counter wraps, old stamps are cleared so
    // that none can match a new walk and hide its collider.
    if (++stamp != 0) return;
    for (Entry& e : entries) e.stamp = 0;
    stamp = 1;
}

} // namespace platform
