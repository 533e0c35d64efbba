#pragma once

#include "platform/render/device/RenderDevice.h"

#include <string>

namespace preview {

// Where a page draws this frame: the window below the tab bar, in drawable pixels.
struct PageFrame {
    platform::RenderDevice& device;
    platform::RectF area;
    float uiScale = 1; // text and spacing grow with the window (1 at 1280x720)
};

// One page of the preview. Pages live for the whole run; only the shown one updates and draws.
class PreviewPage {
public:
    virtual ~PreviewPage() = default;

    // The tab caption, e.g. "Sprites (45)".
    virtual std::string Title() const = 0;
    // Pages with objects in the scene switch them on and off here.
    virtual void Show(bool shown) { (void)shown; }
    // Once a frame while shown, before drawing; input is read here.
    virtual void Update(const PageFrame& frame) { (void)frame; }
    // Drawn in the overlay, over whatever the cameras drew.
    virtual void Draw(const PageFrame& frame) = 0;
};

} // namespace preview
