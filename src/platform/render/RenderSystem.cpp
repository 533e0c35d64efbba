/*
 * Turns the registered sprite renderers into device quads each frame and runs the overlays on top.
 * DrawFrame syncs the rigs, orders the cameras, gathers one sorted list of world-space items and
 * projects that list through each camera in turn; Render then presents. DrawWorld relies on
 * CollectItems having filled items and drawOrder earlier in the same frame. The current system and
 * the sprite stamp are file-wide, so they outlast a single system object.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RigRenderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/resources/AssetCatalog.h"

#include <algorithm>

namespace platform {
namespace {

RenderSystem* current = nullptr;
// Only ever rises, even across systems, so a stamp remembered under one system cannot match after
// another takes over.
std::uint64_t spriteStamp = 1;

} // namespace

RenderSystem::RenderSystem(Engine& e, RenderDevice& d, SpriteLibrary* library) : engine(&e), device(&d) {
    if (current) Log::Error("a second render system was created; the first one stops being current");
    current = this;
    ++spriteStamp;
    SortingLayers::LoadFromSettings();
    engine->AddSystem(this);
    SetSprites(library);
}

// The delegated constructor uses the device while the parameter still owns it. Moving the pointer
// afterwards leaves the device at the same address, so the stored raw pointer stays valid.
RenderSystem::RenderSystem(Engine& e, std::unique_ptr<RenderDevice> d, SpriteLibrary* library)
    : RenderSystem(e, *d, library) {
    ownedDevice = std::move(d);
}

RenderSystem::~RenderSystem() {
    // Compares the pointer without dereferencing it, so an engine that is no longer current is
    // left alone.
    if (Engine::Current() == engine) engine->RemoveSystem(this);
    if (sprites) AssetCatalog::RemoveChecker(AssetKind::Sprite);
    // An older system going away must not clear a newer one that has taken its place.
    if (current == this) current = nullptr;
    ++spriteStamp;
}

RenderSystem* RenderSystem::Current() {
    return current;
}

void RenderSystem::SetSprites(SpriteLibrary* library) {
    sprites = library;
    if (sprites) {
        sprites->CreateTextures(*device);
        // The checker holds the raw library pointer, so the library must live until another is set
        // or this system is destroyed.
        AssetCatalog::SetChecker(AssetKind::Sprite,
                                 [library](std::string_view name) { return library->Find(name) != nullptr; });
    } else {
        AssetCatalog::RemoveChecker(AssetKind::Sprite);
    }
    ++spriteStamp;
}

void RenderSystem::SpritesChanged() {
    if (sprites) sprites->CreateTextures(*device);
    ++spriteStamp;
}

std::uint64_t RenderSystem::SpriteStamp() {
    return spriteStamp;
}

RenderSystem::OverlayId RenderSystem::AddOverlay(Overlay overlay, int order) {
    OverlayId id = nextOverlayId++;
    // Finds the first entry with a greater order, so equal orders keep their order of adding: with
    // orders 0, 0, 5, a new 0 goes in at index 2.
    auto at = std::upper_bound(overlays.begin(), overlays.end(), order,
                               [](int o, const OverlayEntry& e) { return o < e.order; });
    overlays.insert(at, OverlayEntry{id, order, std::make_shared<const Overlay>(std::move(overlay))});
    return id;
}

void RenderSystem::RemoveOverlay(OverlayId id) {
    std::erase_if(overlays, [id](const OverlayEntry& e) { return e.id == id; });
}

void RenderSystem::CaptureNextFrame(std::function<void(const Image&)> onCaptured) {
    // An empty function is dropped here, because calling it later would throw.
    if (onCaptured) captures.push_back(std::move(onCaptured));
}

void RenderSystem::Render() {
    DrawFrame();
    device->Present();
}

void RenderSystem::DrawFrame() {
    counts = {};
    // Rigs first: they may give parts their renderers and set what those draw this frame.
    // A copy, kept in a member to reuse its memory: syncing may register or drop rigs.
    rigs.assign(RigRenderer::Registered().begin(), RigRenderer::Registered().end());
    for (RigRenderer* rig : rigs) rig->Sync();

    cameras.clear();
    // Cameras with a size of zero or less are left out, since DrawWorld divides by the size.
    for (Camera* camera : Camera::allCameras())
        if (camera->orthographicSize > 0) cameras.push_back(camera);
    // Stable by insertion: a handful of cameras, and no scratch buffer to allocate each frame.
    for (std::size_t i = 1; i < cameras.size(); ++i) {
        Camera* moving = cameras[i];
        std::size_t j = i;
        // The strict comparison keeps cameras of equal depth in their listed order. Depths 2, 0, 1
        // become 0, 2, 1 and then 0, 1, 2.
        for (; j > 0 && moving->depth < cameras[j - 1]->depth; --j) cameras[j] = cameras[j - 1];
        cameras[j] = moving;
    }
    counts.cameras = static_cast<int>(cameras.size());

    // The frame begins even without a camera, on black, so overlays still have a target.
    device->BeginFrame(cameras.empty() ? Color::Black() : cameras.front()->backgroundColor);
    if (cameras.empty()) {
        if (!warnedNoCamera && !SpriteRenderer::Registered().empty())
            Log::Warning("no enabled camera: the scene is not drawn");
        warnedNoCamera = true;
    } else {
        warnedNoCamera = false;
        CollectItems();
        for (const Camera* camera : cameras) DrawWorld(*camera);
    }
    RunOverlays();

    if (!captures.empty()) {
        Image frame = device->Screenshot();
        // Taken out of the member first, so a callback that asks for another capture queues it for
        // the next frame and does not grow the list being walked.
        auto pending = std::move(captures);
        captures.clear();
        for (auto& onCaptured : pending) onCaptured(frame);
    }
}

void RenderSystem::CollectItems() {
    items.clear();
    drawOrder.clear();
    // Limits texture creation to one attempt per frame, however many sprites lack a texture.
    bool texturesMade = false;
    for (SpriteRenderer* renderer : SpriteRenderer::Registered()) {
        if (!renderer->isActiveAndEnabled()) continue;
        const Sprite* sprite = renderer->ResolvedSprite();
        if (!sprite) continue;
        if (sprite->texture == NoTexture && sprites && !texturesMade) {
            // Sprites baked after the library was handed over get their textures on first use.
            sprites->CreateTextures(*device);
            texturesMade = true;
        }
        // Without this skip the device would draw the sprite as a flat coloured quad.
        if (sprite->texture == NoTexture) continue;
        Color color = renderer->color * renderer->material.color;
        if (color.a <= 0) continue;
        Item item;
        if (!renderer->BuildWorldQuad(item.quad)) continue;
        item.layer = renderer->sortingLayer();
        item.order = renderer->sortingOrder;
        item.creation = renderer->creationOrder();
        item.objectLayer = renderer->gameObject()->layer();
        item.texture = sprite->texture;
        item.color = color;
        // Worked out once here, so culling for each camera is just four comparisons.
        Bounds box = BoundsOf(item.quad);
        item.lo = box.min();
        item.hi = box.max();
        items.push_back(item);
    }
    counts.renderers = static_cast<int>(items.size());
    drawOrder.resize(items.size());
    for (std::uint32_t i = 0; i < drawOrder.size(); ++i) drawOrder[i] = i;
    // Sorts indices so the larger items stay put. Layer outweighs order: layer 0 with order 5
    // draws before layer 1 with order -3. Creation order settles ties, which std::sort alone would
    // leave unspecified.
    std::sort(drawOrder.begin(), drawOrder.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Item& x = items[a];
        const Item& y = items[b];
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        return x.creation < y.creation;
    });
}

void RenderSystem::DrawWorld(const Camera& camera) {
    Bounds view = camera.ViewBounds();
    Vector2 viewLo = view.min(), viewHi = view.max();
    // The orthographic size is half the view's height: 1080 pixels at size 5 give 108 pixels per
    // unit, used for both axes.
    float pixelsPerUnit = static_cast<float>(camera.pixelHeight()) / (2 * camera.orthographicSize);
    // World y up to device pixels y down, with the view's top-left corner at the origin.
    auto toDevice = [&](Vector2 w) {
        // At 108 pixels per unit with the view's top-left at (-8, 5), the world origin lands on
        // (864, 540).
        return Vector2{(w.x - viewLo.x) * pixelsPerUnit, (viewHi.y - w.y) * pixelsPerUnit};
    };
    for (std::uint32_t index : drawOrder) {
        const Item& item = items[index];
        // Items hidden by the mask count as neither drawn nor culled.
        if (!camera.cullingMask.Contains(item.objectLayer)) continue;
        // A box that only touches the view's edge is outside. The test uses the box, so a rotated
        // quad may pass while its visible shape lies just outside.
        if (item.hi.x <= viewLo.x || item.lo.x >= viewHi.x || item.hi.y <= viewLo.y ||
            item.lo.y >= viewHi.y) {
            counts.culled++;
            continue;
        }
        Quad quad;
        quad.texture = item.texture;
        for (std::size_t i = 0; i < 4; ++i) quad.corners[i] = toDevice(item.quad.corners[i]);
        quad.uvMin = item.quad.uvMin;
        quad.uvMax = item.quad.uvMax;
        quad.color = item.color;
        device->DrawQuad(quad);
        counts.drawn++;
    }
}

void RenderSystem::RunOverlays() {
    // By id, so overlays added or removed by an overlay take effect without upsetting this walk.
    overlayIds.clear();
    for (const auto& entry : overlays) overlayIds.push_back(entry.id);
    for (OverlayId id : overlayIds) {
        // Looked up afresh each time, since an earlier overlay may have changed the list. A
        // removed one is skipped, and one added during the walk first runs next frame.
        auto it = std::find_if(overlays.begin(), overlays.end(),
                               [id](const OverlayEntry& e) { return e.id == id; });
        if (it == overlays.end()) continue;
        // Shared, so an overlay that removes itself keeps running to its end.
        std::shared_ptr<const Overlay> draw = it->draw;
        (*draw)(*device);
    }
}

} // namespace platform
