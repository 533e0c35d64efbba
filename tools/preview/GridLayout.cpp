/*
 * Chooses a grid by trying each column count, then hands out cell rectangles by index, row by row.
 */
#include "GridLayout.h"

#include <algorithm>

namespace preview {

// A count below 1 is treated as 1, so rows and columns stay positive. For 5 items in 300x200 with
// captions of 20 and aspect 1, 2 columns give a box of about 47, 3 give 80 and 4 give 75, so 3
// win. On a tie the fewer columns stay.
GridLayout GridLayout::Fit(int count, const platform::RectF& area, float captionHeight, float pictureAspect) {
    GridLayout best;
    best.area = area;
    count = std::max(count, 1);
    float bestBox = -1;
    for (int columns = 1; columns <= count; ++columns) {
        int rows = (count + columns - 1) / columns;
        float width = area.width / static_cast<float>(columns);
        float height = area.height / static_cast<float>(rows);
        float box = std::min(width / pictureAspect, height - captionHeight);
        if (box > bestBox) {
            bestBox = box;
            best.columns = columns;
            best.rows = rows;
            best.cellWidth = width;
            best.cellHeight = height;
        }
    }
    return best;
}

float GridLayout::PictureHeight(float captionHeight, float pictureAspect) const {
    // Zero when the captions take up the whole cell.
    return std::max(0.0f, std::min(cellWidth / pictureAspect, cellHeight - captionHeight));
}

platform::RectF GridLayout::Cell(int index) const {
    int column = index % columns;
    int row = index / columns;
    return {area.x + static_cast<float>(column) * cellWidth, area.y + static_cast<float>(row) * cellHeight,
            cellWidth, cellHeight};
}

} // namespace preview
