#pragma once

#include <optional>
#include <vector>

namespace platform {

// Places rectangles on a fixed-size page (skyline, lowest fit first), for texture atlases.
class AtlasPacker {
public:
    struct Position {
        int x;
        int y;
    };

    AtlasPacker(int width, int height);

    std::optional<Position> Insert(int width, int height);
    int Width() const { return pageWidth; }
    int Height() const { return pageHeight; }

private:
    struct Segment {
        int x;
        int y; // the lowest free row over [x, x + width)
        int width;
    };

    // The row a rectangle of this width would sit on if placed at segment index, or -1.
    int FitAt(std::size_t index, int width, int height) const;

    int pageWidth;
    int pageHeight;
    std::vector<Segment> skyline;
};

} // namespace platform
