#include "platform/render/components/RenderSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/art/Sprite.h"
#include "platform/render/art/SpriteLibrary.h"
#include "platform/render/components/Camera.h"
#include "platform/render/components/RigRenderer.h"
#include "platform/render/components/SortingLayers.h"
#include "platform/render/device/RenderDevice.h"
#include "platform/resources/AssetCatalog.h"

#include <algorithm>

namespace platform {
namespace {

RenderSystem* current = nullptr;
std::uint64_t spriteStamp = 1;

// Room for `count` renderers and some more, so a level that spawns a few more does not regrow the
// frame's lists mid-play.
std::size_t WithHeadroom(std::size_t count) {
    return count + count / 4 + 16;
}

} // namespace

RenderSystem::RenderSystem(Engine& e, RenderDevice& d, SpriteLibrary* library) : engine(&e), device(&d) {
    if (current) Log::Error("a second render system was created; the first one stops being current");
    current = this;
    ++spriteStamp;
    SortingLayers::LoadFromSettings();
    engine->AddSystem(this);
    SetSprites(library);
}

RenderSystem::RenderSystem(Engine& e, std::unique_ptr<RenderDevice> d, SpriteLibrary* library)
    : RenderSystem(e, *d, library) {
    ownedDevice = std::move(d);
}

RenderSystem::~RenderSystem() {
    if (Engine::Current() == engine) engine->RemoveSystem(this);
    if (sprites) AssetCatalog::RemoveChecker(AssetKind::Sprite);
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
    auto at = std::upper_bound(overlays.begin(), overlays.end(), order,
                               [](int o, const OverlayEntry& e) { return o < e.order; });
    overlays.insert(at, OverlayEntry{id, order, std::make_shared<const Overlay>(std::move(overlay))});
    return id;
}

void RenderSystem::RemoveOverlay(OverlayId id) {
    std::erase_if(overlays, [id](const OverlayEntry& e) { return e.id == id; });
}

void RenderSystem::CaptureNextFrame(std::function<void(const Image&)> onCaptured) {
    if (onCaptured) captures.push_back(std::move(onCaptured));
}

void RenderSystem::Render() {
    if (!drawing && captures.empty()) {
        counts = {};
        SyncRigs();
        return;
    }
    DrawFrame();
    device->Present();
}

void RenderSystem::SyncRigs() {
    // A copy, kept in a member to reuse its memory: syncing may register or drop rigs.
    rigs.assign(RigRenderer::Registered().begin(), RigRenderer::Registered().end());
    for (RigRenderer* rig : rigs) rig->Sync();
}

void RenderSystem::DrawFrame() {
    counts = {};
    // Rigs first: they may give parts their renderers and set what those draw this frame.
    SyncRigs();

    cameras.clear();
    for (Camera* camera : Camera::allCameras())
        if (camera->orthographicSize > 0) cameras.push_back(camera);
    // Stable by insertion: a handful of cameras, and no scratch buffer to allocate each frame.
    for (std::size_t i = 1; i < cameras.size(); ++i) {
        Camera* moving = cameras[i];
        std::size_t j = i;
        for (; j > 0 && moving->depth < cameras[j - 1]->depth; --j) cameras[j] = cameras[j - 1];
        cameras[j] = moving;
    }
    counts.cameras = static_cast<int>(cameras.size());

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
        auto pending = std::move(captures);
        captures.clear();
        for (auto& onCaptured : pending) onCaptured(frame);
    }
}

void RenderSystem::CollectItems() {
    items.clear();
    keys.clear();
    const std::vector<SpriteRenderer*>& registered = SpriteRenderer::Registered();
    const std::size_t count = registered.size();
    if (items.capacity() < count) {
        items.reserve(WithHeadroom(count));
        keys.reserve(WithHeadroom(count));
    }
    // Renderers and their objects live all over the heap and this walk is bound by fetching them: ask
    // for the renderers a few places ahead, and for the objects of those whose renderer has arrived.
    constexpr std::size_t Ahead = 4;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 2 * Ahead < count) {
            registered[i + 2 * Ahead]->Prefetch();
        }
        if (i + Ahead < count) {
            const Transform* next = registered[i + Ahead]->gameObject()->transform();
            __builtin_prefetch(next);
            // The object's layer and active flags come after its transform, scene and tag. Only a hint:
            // a layout change makes it a wasted fetch, never a wrong result.
            __builtin_prefetch(reinterpret_cast<const char*>(next + 1) + sizeof(void*) + sizeof(std::string));
        }
        SpriteRenderer* renderer = registered[i];
        if (!renderer->isActiveAndEnabled()) continue;
        const Sprite* sprite = renderer->ResolvedSprite();
        if (!sprite) continue;
        if (sprite->texture == NoTexture) {
            if (sprites) firstDrawn.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        AppendItem(*renderer, *sprite, static_cast<std::uint32_t>(i));
    }
    if (!firstDrawn.empty()) {
        // Sprites drawn for the first time are baked and uploaded together, side by side: a scene's
        // first frame brings most of its pictures at once.
        std::vector<const Sprite*> wanted;
        for (std::uint32_t i : firstDrawn) wanted.push_back(registered[i]->ResolvedSprite());
        sprites->MakeTextures(wanted, *device);
        for (std::uint32_t i : firstDrawn) {
            const Sprite* sprite = registered[i]->ResolvedSprite();
            if (sprite->texture != NoTexture) AppendItem(*registered[i], *sprite, i);
        }
        firstDrawn.clear();
    }
    counts.renderers = static_cast<int>(items.size());
    SortDrawOrder();
}

void RenderSystem::AppendItem(SpriteRenderer& renderer, const Sprite& sprite, std::uint32_t index) {
    Color color = renderer.color * renderer.material.color;
    if (color.a <= 0) return;
    WorldQuad quad;
    if (!renderer.BuildWorldQuad(quad)) return;
    Bounds box = BoundsOf(quad);
    items.push_back(
        {&renderer, renderer.gameObject()->layer(), sprite.texture, color, quad, box.min(), box.max()});
    keys.push_back({renderer.sortingLayer(), renderer.sortingOrder, renderer.creationOrder(), index});
}

void RenderSystem::SortDrawOrder() {
    // The keys are unique (creation orders are), so any correct sort gives the same order. From one frame
    // to the next few renderers change place: start from last frame's order, fix it by insertion, and
    // merge in the renderers that were not drawn then.
    auto before = [this](std::uint32_t a, std::uint32_t b) {
        const SortKey& x = keys[a];
        const SortKey& y = keys[b];
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        return x.creation < y.creation;
    };
    constexpr std::uint32_t Empty = UINT32_MAX;
    const std::uint64_t previous = sortRound++;
    if (rankSlots.capacity() < rankedCount) rankSlots.reserve(WithHeadroom(rankedCount));
    if (drawOrder.capacity() < items.size() || merged.capacity() < items.size()) {
        // The merge below swaps drawOrder and merged, so both need the room.
        const std::size_t room = WithHeadroom(items.size());
        drawOrder.reserve(room);
        merged.reserve(room);
        fresh.reserve(room);
    }
    rankSlots.assign(rankedCount, Empty);
    fresh.clear();
    // Last frame's places are kept by registry slot, checked against the renderer's creation order
    // (a slot changes hands when renderers leave the registry).
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const SortKey& key = keys[i];
        const RankEntry* entry = key.listSlot < ranks.size() ? &ranks[key.listSlot] : nullptr;
        if (entry && entry->round == previous && entry->creation == key.creation &&
            entry->rank < rankedCount && rankSlots[entry->rank] == Empty)
            rankSlots[entry->rank] = i;
        else
            fresh.push_back(i);
    }
    drawOrder.clear();
    for (std::uint32_t index : rankSlots)
        if (index != Empty) drawOrder.push_back(index);

    // Insertion sort while the order is nearly right; a frame that reshuffled much is sorted outright.
    std::size_t budget = 8 * drawOrder.size() + 64;
    for (std::size_t i = 1; i < drawOrder.size(); ++i) {
        std::uint32_t moving = drawOrder[i];
        std::size_t j = i;
        for (; j > 0 && before(moving, drawOrder[j - 1]); --j) drawOrder[j] = drawOrder[j - 1];
        drawOrder[j] = moving;
        std::size_t moved = i - j;
        if (moved > budget) {
            std::sort(drawOrder.begin(), drawOrder.end(), before);
            break;
        }
        budget -= moved;
    }
    if (!fresh.empty()) {
        std::sort(fresh.begin(), fresh.end(), before);
        merged.resize(drawOrder.size() + fresh.size());
        std::merge(drawOrder.begin(), drawOrder.end(), fresh.begin(), fresh.end(), merged.begin(), before);
        drawOrder.swap(merged);
    }

    const std::size_t registered = SpriteRenderer::Registered().size();
    if (ranks.capacity() < registered) ranks.reserve(WithHeadroom(registered));
    if (ranks.size() < registered) ranks.resize(registered);
    for (std::uint32_t rank = 0; rank < drawOrder.size(); ++rank) {
        const SortKey& key = keys[drawOrder[rank]];
        ranks[key.listSlot] = {key.creation, sortRound, rank};
    }
    rankedCount = static_cast<std::uint32_t>(drawOrder.size());
}

void RenderSystem::DrawWorld(const Camera& camera) {
    Bounds view = camera.ViewBounds();
    Vector2 viewLo = view.min(), viewHi = view.max();
    float pixelsPerUnit = static_cast<float>(camera.pixelHeight()) / (2 * camera.orthographicSize);
    // World y up to device pixels y down, with the view's top-left corner at the origin.
    auto toDevice = [&](Vector2 w) {
        return Vector2{(w.x - viewLo.x) * pixelsPerUnit, (viewHi.y - w.y) * pixelsPerUnit};
    };
    // Items are visited in draw order, not in memory order: fetch a few ahead.
    constexpr std::size_t Ahead = 8;
    const std::size_t count = drawOrder.size();
    for (std::size_t k = 0; k < count; ++k) {
        if (k + Ahead < count) {
            const char* later = reinterpret_cast<const char*>(&items[drawOrder[k + Ahead]]);
            __builtin_prefetch(later);
            __builtin_prefetch(later + sizeof(Item) - 1);
        }
        const Item& item = items[drawOrder[k]];
        if (!camera.cullingMask.Contains(item.objectLayer)) continue;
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
        auto it = std::find_if(overlays.begin(), overlays.end(),
                               [id](const OverlayEntry& e) { return e.id == id; });
        if (it == overlays.end()) continue;
        // Shared, so an overlay that removes itself keeps running to its end.
        std::shared_ptr<const Overlay> draw = it->draw;
        (*draw)(*device);
    }
}

} // namespace platform
