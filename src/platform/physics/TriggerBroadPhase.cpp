#include "platform/physics/TriggerBroadPhase.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace platform {
namespace {

// More cells than this and a box is tried against every query instead (level floors, big zones).
constexpr std::int64_t maxCellsPerBox = 32;
// Up to this many box comparisons over all queries, no grid is built.
constexpr size_t maxPlainComparisons = 1024;
// Cell numbers stay far inside int32 whatever the coordinates (an object flung far away, a huge zone).
constexpr float cellLimit = 1.0e6f;
constexpr std::int32_t emptyCell = std::numeric_limits<std::int32_t>::min();
constexpr std::uint32_t noSlot = std::numeric_limits<std::uint32_t>::max();

std::int32_t CellOf(float scaled) {
    if (!(scaled > -cellLimit)) scaled = -cellLimit; // NaN lands here too
    if (!(scaled < cellLimit)) scaled = cellLimit;
    auto cell = static_cast<std::int32_t>(scaled); // towards zero; one down for negatives is the floor
    return cell - (static_cast<float>(cell) > scaled ? 1 : 0);
}

bool Touch(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound.x <= b.upperBound.x && b.lowerBound.x <= a.upperBound.x &&
           a.lowerBound.y <= b.upperBound.y && b.lowerBound.y <= a.upperBound.y;
}

} // namespace

void TriggerBroadPhase::Clear() {
    boxes.clear();
    queried.clear();
    isQueried.clear();
}

void TriggerBroadPhase::Add(const b2AABB& box, bool query) {
    if (query) queried.push_back(static_cast<std::uint32_t>(boxes.size()));
    boxes.push_back(box);
    isQueried.push_back(query);
}

TriggerBroadPhase::CellRange TriggerBroadPhase::RangeOf(const b2AABB& box) const {
    return {CellOf(box.lowerBound.x * inverseCell), CellOf(box.lowerBound.y * inverseCell),
            CellOf(box.upperBound.x * inverseCell), CellOf(box.upperBound.y * inverseCell)};
}

std::uint32_t TriggerBroadPhase::Hash(std::int32_t x, std::int32_t y) const {
    std::uint32_t hash =
        static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u;
    hash ^= hash >> 16;
    hash *= 0x7FEB352Du;
    hash ^= hash >> 15;
    return hash & tableMask;
}

std::uint32_t* TriggerBroadPhase::Find(std::int32_t x, std::int32_t y) {
    if (dense) {
        if (x < region.x0 || x > region.x1 || y < region.y0 || y > region.y1) return nullptr;
        return &grid[static_cast<std::uint32_t>(y - region.y0) * regionWidth +
                     static_cast<std::uint32_t>(x - region.x0)];
    }
    for (std::uint32_t t = Hash(x, y);; t = (t + 1) & tableMask) {
        Cell& cell = table[t];
        if (cell.x == emptyCell) {
            cell.x = x;
            cell.y = y;
            return &cell.slot;
        }
        if (cell.x == x && cell.y == y) return &cell.slot;
    }
}

std::uint32_t TriggerBroadPhase::SlotOf(std::int32_t x, std::int32_t y) const {
    if (dense) {
        if (x < region.x0 || x > region.x1 || y < region.y0 || y > region.y1) return noSlot;
        return grid[static_cast<std::uint32_t>(y - region.y0) * regionWidth +
                    static_cast<std::uint32_t>(x - region.x0)];
    }
    for (std::uint32_t t = Hash(x, y);; t = (t + 1) & tableMask) {
        const Cell& cell = table[t];
        if (cell.x == x && cell.y == y) return cell.slot;
        if (cell.x == emptyCell) return noSlot;
    }
}

// Cells three times the size of a typical queried box: most queries then look into one to four cells.
float TriggerBroadPhase::CellSize() {
    sizes.clear();
    for (std::uint32_t i : queried) {
        b2Vec2 extent = boxes[i].upperBound - boxes[i].lowerBound;
        sizes.push_back(std::max(extent.x, extent.y));
    }
    if (sizes.empty()) return 1;
    auto middle = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
    std::nth_element(sizes.begin(), middle, sizes.end());
    return std::clamp(3.0f * *middle, 0.25f, 1.0e4f);
}

void TriggerBroadPhase::Build() {
    plain = queried.size() * boxes.size() <= maxPlainComparisons;
    if (plain) return;
    inverseCell = 1.0f / CellSize();
    ranges.resize(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) ranges[i] = RangeOf(boxes[i]);

    // The cells that queries look into: a plain array over the area of the queried boxes where that is
    // compact (the usual case), a hash table otherwise.
    size_t claimed = 0;
    region = {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(),
              std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()};
    for (std::uint32_t i : queried) {
        const CellRange& r = ranges[i];
        if (std::int64_t cells = r.Cells(); cells > maxCellsPerBox) continue;
        claimed += static_cast<size_t>(r.Cells());
        region = {std::min(region.x0, r.x0), std::min(region.y0, r.y0), std::max(region.x1, r.x1),
                  std::max(region.y1, r.y1)};
    }
    dense = claimed > 0 && region.Cells() <= std::int64_t(8 * boxes.size() + 4096);
    if (dense) {
        regionWidth = static_cast<std::uint32_t>(region.x1 - region.x0 + 1);
        grid.assign(static_cast<size_t>(region.Cells()), noSlot);
    } else {
        std::uint32_t size = 16;
        while (size < 4 * claimed) size *= 2; // a quarter full at most: a miss soon meets a gap
        tableMask = size - 1;
        table.assign(size, Cell{emptyCell, 0, noSlot});
    }
    std::uint32_t slots = 0;
    for (std::uint32_t i : queried) {
        const CellRange& r = ranges[i];
        if (r.Cells() > maxCellsPerBox) continue;
        for (std::int32_t y = r.y0; y <= r.y1; ++y)
            for (std::int32_t x = r.x0; x <= r.x1; ++x)
                if (std::uint32_t* slot = Find(x, y); *slot == noSlot) *slot = slots++;
    }

    wide.clear();
    insertions.clear();
    slotStart.assign(slots + 1, 0);
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        const CellRange& r = ranges[i];
        if (r.Cells() > maxCellsPerBox) {
            wide.push_back(i);
            continue;
        }
        for (std::int32_t y = r.y0; y <= r.y1; ++y)
            for (std::int32_t x = r.x0; x <= r.x1; ++x) {
                std::uint32_t s = SlotOf(x, y);
                if (s == noSlot) continue; // no query looks here
                insertions.push_back({s, i});
                ++slotStart[s + 1];
            }
    }
    for (std::uint32_t s = 0; s < slots; ++s) slotStart[s + 1] += slotStart[s];
    // A stable counting sort: every cell lists its boxes in ascending order.
    items.resize(insertions.size());
    for (const Insertion& in : insertions) items[slotStart[in.slot]++] = in.box;
    // Filling moved every start to the next one's place; shift them back.
    for (std::uint32_t s = slots; s > 0; --s) slotStart[s] = slotStart[s - 1];
    slotStart[0] = 0;
}

void TriggerBroadPhase::Query(std::uint32_t index, std::vector<std::uint32_t>& out) const {
    out.clear();
    const b2AABB& box = boxes[index];
    auto older = [&](std::uint32_t i) { return i < index && isQueried[i]; };
    if (plain || ranges[index].Cells() > maxCellsPerBox) {
        for (std::uint32_t i = 0; i < boxes.size(); ++i)
            if (!older(i) && Touch(box, boxes[i])) out.push_back(i);
        return;
    }
    const CellRange& r = ranges[index];
    int runs = 0;
    for (std::int32_t y = r.y0; y <= r.y1; ++y)
        for (std::int32_t x = r.x0; x <= r.x1; ++x) {
            std::uint32_t s = SlotOf(x, y);
            size_t before = out.size();
            for (std::uint32_t k = slotStart[s]; k < slotStart[s + 1]; ++k)
                if (!older(items[k]) && Touch(box, boxes[items[k]])) out.push_back(items[k]);
            runs += out.size() > before ? 1 : 0;
        }
    size_t before = out.size();
    for (std::uint32_t i : wide)
        if (!older(i) && Touch(box, boxes[i])) out.push_back(i);
    runs += out.size() > before ? 1 : 0;
    if (runs > 1) Order(out);
}

// Several ascending runs, with repeats, into one ascending list. Crowds give long runs of numbers close
// together, which a bit per box sorts in one pass; scattered numbers are sorted the usual way.
void TriggerBroadPhase::Order(std::vector<std::uint32_t>& list) const {
    auto [lo, hi] = std::minmax_element(list.begin(), list.end());
    size_t first = *lo / 64, last = *hi / 64;
    if (last - first > 4 * list.size()) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        return;
    }
    if (marks.size() <= last) marks.resize(boxes.size() / 64 + 1, 0);
    for (std::uint32_t i : list) marks[i / 64] |= std::uint64_t(1) << (i % 64);
    list.clear();
    for (size_t w = first; w <= last; ++w) {
        for (std::uint64_t bits = marks[w]; bits; bits &= bits - 1)
            list.push_back(static_cast<std::uint32_t>(w * 64 + static_cast<size_t>(std::countr_zero(bits))));
        marks[w] = 0;
    }
}

} // namespace platform
