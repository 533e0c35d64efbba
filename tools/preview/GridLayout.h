#pragma once

#include "platform/render/RenderTypes.h"

namespace preview {

// Cells of equal size that fill an area, in rows from the top left.
struct GridLayout {
    int columns = 1;
    int rows = 1;
    float cellWidth = 0;
    float cellHeight = 0;
    platform::RectF area;

    // The column count that gives each cell the largest picture box of the given aspect (width over
    // height), where a cell also holds `captionHeight` pixels of captions besides the picture.
    static GridLayout Fit(int count, const platform::RectF& area, float captionHeight,
                          float pictureAspect = 1);
    // The height of the picture box that the cells hold at that aspect.
    float PictureHeight(float captionHeight, float pictureAspect = 1) const;

    platform::RectF Cell(int index) const;
};

} // namespace preview
