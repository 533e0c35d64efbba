#pragma once

#include "platform/core/Engine.h"
#include "platform/input/Pointer.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/UiLayout.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class Graphic;
class RenderDevice;
class RenderSystem;
class SpriteLibrary;
struct Sprite;

// The UI's place in the frame. At the start of each frame (after the input system has polled) it lays
// out every canvas and sends this frame's pointer presses to the widgets; when drawing it lays out
// again for the device's size and draws the canvases, then the overlay labels, over the world.
//
// Game code that reacts to presses in the world asks PointerOverUi first, so a press that started on a
// button, or on any widget that catches presses, never also fires or moves the player.
//
// One per engine; widgets reach it through Current(). Create it after the input system so its
// BeginFrame sees the frame's input, and let it go before the engine.
class UiSystem : public EngineSystem {
public:
    // Overlays of the render system run in rising order; the UI goes over the world and other overlays.
    static constexpr int OverlayOrder = 100;

    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* Current();

    // Draws the UI as an overlay of this render system (and takes sprites from its library).
    void AttachTo(RenderSystem& renderSystem);

    // Where image sprites are looked up; without one, the current render system's library.
    void SetSprites(SpriteLibrary* library) { sprites = library; }
    SpriteLibrary* Sprites() const;

    // The screen that layout and pointers refer to (drawable pixels, and drawable pixels per window
    // unit for pointer positions). Draw sets it from its device.
    void SetScreen(SizeInt drawablePixels, float pixelsPerWindowUnit = 1);
    SizeInt ScreenSize() const { return screen; }

    void BeginFrame() override;
    // Lays out for the device's size and draws every canvas, then the overlay labels.
    void Draw(RenderDevice& device);
    // Recomputes every rectangle for the current screen.
    void Layout();

    bool PointerOverUi(std::int64_t pointerId) const { return router.OverUi(pointerId); }
    bool IsPointerOverGameObject(std::int64_t pointerId = MousePointerId) const {
        return PointerOverUi(pointerId);
    }
    // The topmost widget that catches presses at a drawable pixel, as of the last layout.
    Graphic* Raycast(Vector2 pixel) const { return layout.Raycast(pixel); }
    const UiLayout& LastLayout() const { return layout; }
    const PointerRouter& Pointers() const { return router; }

    // Routes these pointers as if the input system had reported them this frame (replays and tools
    // that have pointers of their own); BeginFrame does this with the input system's.
    void RoutePointers(std::span<const Pointer> pointers);

private:
    Engine* engine;
    RenderSystem* renderSystem = nullptr;
    int overlayId = 0;
    SpriteLibrary* sprites = nullptr;
    SizeInt screen{1280, 720};
    float pointerScale = 1;
    UiLayout layout;
    PointerRouter router;
    std::vector<const Sprite*> picturesToMake; // kept to reuse its memory
};

} // namespace platform
