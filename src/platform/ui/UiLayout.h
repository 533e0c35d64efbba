#pragma once

#include "platform/core/Object.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace platform {

class Canvas;
class GameObject;
class Graphic;
class RenderDevice;

// One widget as the last layout pass placed it, in draw order.
struct UiDrawEntry {
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    RectF screenRect;
    Vector2 pixelsPerUnit;
    float alpha = 1;
    bool blocksRaycasts = true;
};

// The layout pass: walks every root canvas top-down (lowest sorting order first, children in sibling
// order), computes each RectTransform's rectangle from its parent's, and lists the widgets in the order
// they are drawn. Presses are tested against the same list backwards, so what is drawn on top is hit
// first. Objects without a RectTransform fill their parent.
class UiLayout {
public:
    void Run(SizeInt screen);
    const std::vector<UiDrawEntry>& Entries() const { return entries; }

    // The topmost widget at a drawable pixel that catches presses, or nullptr.
    Graphic* Raycast(Vector2 pixel) const;
    void Draw(RenderDevice& device) const;

private:
    struct Inherited {
        UiRect rect;
        UiMapping mapping;
        float alpha = 1;
        bool blocksRaycasts = true;
    };
    void Visit(GameObject& object, Canvas& canvas, const Inherited& parent, bool isRoot);

    std::vector<UiDrawEntry> entries;
    std::vector<Canvas*> roots; // kept to reuse its memory
};

} // namespace platform
