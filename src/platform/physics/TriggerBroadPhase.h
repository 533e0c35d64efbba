#pragma once

// Broad phase of the trigger pass. Engine-internal.

#include <box2d/b2_collision.h>
#include <cstdint>
#include <vector>

namespace platform {

// A grid of boxes, built anew each fixed step, that answers "which boxes touch box i" for the boxes added as
// queried. Boxes are numbered in the order they are added and every answer lists them in that order: the
// trigger pass adds colliders oldest first and so gets its pairs sorted without sorting them. Only cells
// that a queried box covers are kept, so scenery far from every trigger costs a look-up and nothing more.
// A few boxes (a quiet stretch of a level) are simply compared with each other: building a grid would cost
// more than every comparison together.
class TriggerBroadPhase {
public:
    void Clear();
    void Add(const b2AABB& box, bool queried);
    void Build();
    // The boxes that overlap or touch box `index` (itself included), ascending, each once; queried boxes
    // added before it are left out, as their own queries hold the pair.
    void Query(std::uint32_t index, std::vector<std::uint32_t>& out) const;

private:
    struct CellRange {
        std::int32_t x0, y0, x1, y1;
        std::int64_t Cells() const { return (std::int64_t(x1) - x0 + 1) * (std::int64_t(y1) - y0 + 1); }
    };
    struct Cell {
        std::int32_t x, y;
        std::uint32_t slot;
    };
    struct Insertion {
        std::uint32_t slot;
        std::uint32_t box;
    };

    CellRange RangeOf(const b2AABB& box) const;
    std::uint32_t Hash(std::int32_t x, std::int32_t y) const;
    std::uint32_t* Find(std::int32_t x, std::int32_t y);        // the slot number of a cell, to claim it
    std::uint32_t SlotOf(std::int32_t x, std::int32_t y) const; // noSlot where no query looks
    float CellSize();
    void Order(std::vector<std::uint32_t>& list) const;

    std::vector<b2AABB> boxes;
    std::vector<std::uint32_t> queried;
    std::vector<bool> isQueried; // by box
    std::vector<CellRange> ranges;
    std::vector<std::uint32_t> wide; // boxes over too many cells, tried against every query; ascending
    CellRange region{};              // of the queried boxes
    bool plain = false;              // no grid: every query compares its box with every box
    bool dense = false;              // cells are slots of an array over the region, else of `table`
    std::uint32_t regionWidth = 0;
    std::vector<std::uint32_t> grid;      // dense: slot number of every cell of the region
    std::vector<Cell> table;              // otherwise: open addressing over the cells of queried boxes
    std::vector<std::uint32_t> slotStart; // slot s holds items[slotStart[s] .. slotStart[s + 1])
    std::vector<Insertion> insertions;
    std::vector<std::uint32_t> items;
    std::vector<float> sizes;
    std::uint32_t tableMask = 0;
    float inverseCell = 1;
    mutable std::vector<std::uint64_t> marks; // a bit per box, all clear between queries
};

} // namespace platform
