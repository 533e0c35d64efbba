#pragma once

#include "platform/core/Vector.h"

#include <functional>
#include <span>
#include <vector>

namespace platform {

using Polygon = std::vector<Vector2>;

// Turns closed polygons (pixel coordinates, y down) into anti-aliased pixel coverage with the non-zero
// winding rule, so overlapping pieces of one shape (stroke segments, joins) merge without seams.
// Each pixel row is sampled on several sub-scanlines with exact horizontal span coverage.
class CoverageRasterizer {
public:
    // x0..x1 is the covered column range of row y; coverage[x] holds 0..1 for x in that range.
    using RowCallback = std::function<void(int y, int x0, int x1, const float* coverage)>;

    static constexpr int SubScanlines = 16;

    void Rasterize(std::span<const Polygon> polygons, int width, int height, const RowCallback& row);
    // Only rows firstRow..endRow-1; each row comes out exactly as a whole-image pass makes it, so an
    // image can be rasterized in bands on several threads.
    void Rasterize(std::span<const Polygon> polygons, int width, int height, int firstRow, int endRow,
                   const RowCallback& row);

private:
    struct Edge {
        float x0, y0, y1, dxdy;
        int direction;
    };
    struct Crossing {
        float x;
        int direction;
        std::size_t edge; // index into edges, which are sorted by their top
    };
    static bool Before(const Crossing& a, const Crossing& b) {
        return a.x < b.x || (a.x == b.x && a.edge < b.edge);
    }

    // One sub-scanline's share of the pixels between xa and xb.
    void AddSpan(float xa, float xb);

    int width = 0;
    int touchedFirst = 0; // the cells of cover and delta the current row has written
    int touchedLast = -1;
    std::vector<Edge> edges;
    std::vector<Crossing> crossings;
    std::vector<float> cover;
    std::vector<int> delta; // whole sub-scanlines starting (+) and ending (-) at each cell
    std::vector<float> result;
};

} // namespace platform
