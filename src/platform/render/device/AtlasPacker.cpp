/*
 * Packs rectangles by tracking the skyline, a row of segments that covers the page width from left
 * to right without gaps. Insert asks FitAt for the resting row at each segment, takes the place
 * with the lowest bottom edge, then raises the skyline there. Space closed off beneath a placed
 * rectangle is not used again.
 */
#include "platform/render/device/AtlasPacker.h"

#include <algorithm>
#include <limits>

namespace platform {

AtlasPacker::AtlasPacker(int width, int height) : pageWidth(width), pageHeight(height) {
    skyline.push_back({0, 0, width});
}

int AtlasPacker::FitAt(std::size_t index, int width, int height) const {
    int x = skyline[index].x;
    if (x + width > pageWidth) return -1;
    int y = 0;
    int remaining = width;
    // The rectangle rests on the highest segment it spans: over segments of width 4 at rows 0 and
    // 5, a width of 6 from the first one rests on row 5.
    for (std::size_t i = index; remaining > 0; ++i) {
        if (i >= skyline.size()) return -1;
        y = std::max(y, skyline[i].y);
        if (y + height > pageHeight) return -1;
        remaining -= skyline[i].width;
    }
    return y;
}

std::optional<AtlasPacker::Position> AtlasPacker::Insert(int width, int height) {
    if (width <= 0 || height <= 0 || width > pageWidth || height > pageHeight) return std::nullopt;
    int bestBottom = std::numeric_limits<int>::max();
    int bestX = 0, bestY = 0;
    std::size_t bestIndex = skyline.size();
    for (std::size_t i = 0; i < skyline.size(); ++i) {
        int y = FitAt(i, width, height);
        if (y < 0) continue;
        // Strictly less, so the leftmost place wins a tie.
        if (y + height < bestBottom) {
            bestBottom = y + height;
            bestIndex = i;
            bestX = skyline[i].x;
            bestY = y;
        }
    }
    if (bestIndex == skyline.size()) return std::nullopt;

    Segment placed{bestX, bestY + height, width};
    skyline.insert(skyline.begin() + static_cast<long>(bestIndex), placed);
    // Cut the segments now under the new one.
    for (std::size_t i = bestIndex + 1; i < skyline.size();) {
        Segment& s = skyline[i];
        int end = placed.x + placed.width;
        if (s.x >= end) break;
        int overlap = end - s.x;
        if (overlap >= s.width) {
            skyline.erase(skyline.begin() + static_cast<long>(i));
            continue;
        }
        // Keeps the part that sticks out: a segment at x 4 of width 4 under a rectangle ending at
        // 6 becomes x 6, width 2.
        s.x += overlap;
        s.width -= overlap;
        break;
    }
    for (std::size_t i = 0; i + 1 < skyline.size();) {
        // After a merge the index stays put, so a third segment of equal height joins as well.
        if (skyline[i].y == skyline[i + 1].y) {
            skyline[i].width += skyline[i + 1].width;
            skyline.erase(skyline.begin() + static_cast<long>(i + 1));
        } else {
            ++i;
        }
    }
    return Position{bestX, bestY};
}

} // namespace platform
