#pragma once

#include "platform/core/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/components/SpriteRenderer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Camera;
class RenderDevice;
class RigRenderer;
class SpriteLibrary;

// Draws the scene once a frame, after LateUpdate: every enabled SpriteRenderer on an active object that
// some camera sees, sorted by sorting layer, sorting order and creation order, through each enabled
// camera in rising depth (the lowest clears the frame with its background colour); then the overlays
// (UI, debug text) in their order; then presents. Renderers sit in a list kept by their enable and
// disable hooks, so a frame costs what is drawn, not what the scene holds.
//
// One per engine, reached by sprite renderers and cameras through Current(): cameras take the screen
// size from its device, renderers their sprites from its library. It reads the sorting layers from the
// settings when it starts. Let it go before the engine.
class RenderSystem : public EngineSystem {
public:
    using Overlay = std::function<void(RenderDevice&)>;
    using OverlayId = int;

    struct FrameCounts {
        int cameras = 0;
        int renderers = 0; // enabled renderers with something to draw
        int drawn = 0;     // quads handed to the device, counted once per camera
        int culled = 0;    // renderer-camera pairs left out because the camera does not see them
    };

    RenderSystem(Engine& engine, RenderDevice& device, SpriteLibrary* sprites = nullptr);
    RenderSystem(Engine& engine, std::unique_ptr<RenderDevice> device, SpriteLibrary* sprites = nullptr);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem* Current();

    RenderDevice& Device() { return *device; }
    const RenderDevice& Device() const { return *device; }

    // The library sprite names are looked up in. Setting it makes its textures on this device and lets
    // templates check sprite names.
    void SetSprites(SpriteLibrary* library);
    SpriteLibrary* Sprites() const { return sprites; }
    // Call after the library gained, lost or re-baked sprites: renderers look their sprite up again.
    void SpritesChanged();
    // Changes whenever the sprites that names resolve to may have changed.
    static std::uint64_t SpriteStamp();

    // Overlays draw after the world in rising `order`, then in the order they were added. An overlay may
    // add or remove overlays (itself included) while it runs.
    OverlayId AddOverlay(Overlay overlay, int order = 0);
    void RemoveOverlay(OverlayId id);

    // Hands the next frame, as drawn just before it is presented, to `onCaptured`.
    void CaptureNextFrame(std::function<void(const Image&)> onCaptured);

    // Off for runs that nothing ever shows (the game's own headless runs): a frame then only keeps the
    // rigs in step, as play may read their parts, and draws nothing unless a capture asks for the frame.
    void SetDrawing(bool value) { drawing = value; }
    bool IsDrawing() const { return drawing; }

    void Render() override;
    // The world and the overlays, without presenting (Render does both).
    void DrawFrame();
    const FrameCounts& LastFrame() const { return counts; }

private:
    struct OverlayEntry {
        OverlayId id;
        int order;
        std::shared_ptr<const Overlay> draw;
    };
    struct Item {
        SpriteRenderer* renderer;
        int objectLayer;
        TextureId texture;
        Color color;
        WorldQuad quad;
        Vector2 lo, hi; // world box
    };
    // Apart from the items, so sorting walks a small array.
    struct SortKey {
        int layer;
        int order;
        std::uint64_t creation;
        std::uint32_t listSlot; // the renderer's place in SpriteRenderer::Registered()
    };
    // A renderer's place in the last draw order, by its registry slot.
    struct RankEntry {
        std::uint64_t creation = 0;
        std::uint64_t round = 0;
        std::uint32_t rank = 0;
    };

    void SyncRigs();
    void CollectItems();
    // The renderer's quad into the draw list, unless it is invisible this frame.
    void AppendItem(SpriteRenderer& renderer, const Sprite& sprite, std::uint32_t index);
    void SortDrawOrder();
    void DrawWorld(const Camera& camera);
    void RunOverlays();

    Engine* engine;
    std::unique_ptr<RenderDevice> ownedDevice;
    RenderDevice* device;
    SpriteLibrary* sprites = nullptr;
    std::vector<OverlayEntry> overlays;
    OverlayId nextOverlayId = 1;
    std::vector<std::function<void(const Image&)>> captures;
    FrameCounts counts;
    bool drawing = true;
    bool warnedNoCamera = false;

    // Scratch of the frame, kept to reuse its memory.
    std::vector<Item> items;
    std::vector<SortKey> keys;             // one per item
    std::vector<std::uint32_t> firstDrawn; // renderers whose sprite has no texture yet, this frame
    std::vector<std::uint32_t> drawOrder;  // indices into items, back to front
    std::vector<std::uint32_t> rankSlots;  // last frame's draw order, refilled with this frame's items
    std::vector<std::uint32_t> fresh;      // items that were not drawn last frame
    std::vector<std::uint32_t> merged;
    std::vector<RankEntry> ranks;  // by registry slot
    std::uint64_t sortRound = 0;   // rounds of sorting, to tell last frame's ranks from older ones
    std::uint32_t rankedCount = 0; // renderers ranked in the last round
    std::vector<Camera*> cameras;
    std::vector<RigRenderer*> rigs;
    std::vector<OverlayId> overlayIds;
};

} // namespace platform
