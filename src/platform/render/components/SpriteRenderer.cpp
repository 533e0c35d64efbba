/*
 * Turns a sprite name, a transform chain and a material into a textured quad in the world, and
 * keeps the list of enabled renderers. BuildWorldQuad is the centre: it takes the image from
 * ResolvedSprite and the axes from WorldPlacement, and both the bounds and the visibility tests
 * work on its corners. The sprite, layer and placement results are cached in mutable fields beside
 * the stamp they were made under. Public fields can therefore be changed freely, since the next
 * call compares names and stamps and looks again where they differ.
 */
#include "platform/render/components/SpriteRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/art/Sprite.h"
#include "platform/render/art/SpriteLibrary.h"
#include "platform/render/components/Camera.h"
#include "platform/render/components/RenderSystem.h"
#include "platform/render/components/SortingLayers.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace platform {

REGISTER_COMPONENT(SpriteRenderer);

namespace {

std::uint64_t nextOrder = 1;

std::vector<SpriteRenderer*>& List() {
    static std::vector<SpriteRenderer*> renderers;
    return renderers;
}

// A misspelt name in a template is copied onto every pooled instance: say it once, not per copy.
bool FirstReport(std::unordered_set<std::string>& reported, std::uint64_t& reportedStamp, std::uint64_t stamp,
                 const std::string& name) {
    // A new stamp means the library or layer list may have changed, so names that are still
    // missing are reported once more.
    if (reportedStamp != stamp) {
        reported.clear();
        reportedStamp = stamp;
    }
    return reported.insert(name).second;
}

} // namespace

SpriteRenderer::SpriteRenderer() : order(nextOrder++) {}

SpriteRenderer::~SpriteRenderer() {
    Unlist();
}

const std::vector<SpriteRenderer*>& SpriteRenderer::Registered() {
    return List();
}

void SpriteRenderer::OnEnable() {
    if (listIndex != SIZE_MAX) return;
    listIndex = List().size();
    List().push_back(this);
}

void SpriteRenderer::OnDisable() {
    Unlist();
}

// Removes in constant time by moving the last entry into the gap: taking B out of A, B, C, D
// leaves A, D, C, and D's listIndex becomes 1. The renderer's own index is cleared last because,
// when it is itself the last entry, the move has just written that index back.
void SpriteRenderer::Unlist() {
    if (listIndex == SIZE_MAX) return;
    auto& list = List();
    SpriteRenderer* last = list.back();
    list[listIndex] = last;
    last->listIndex = listIndex;
    list.pop_back();
    listIndex = SIZE_MAX;
}

int SpriteRenderer::sortingLayer() const {
    unsigned stamp = SortingLayers::Version();
    // The name is compared as well as the version, because sortingLayerName is a public field that
    // can change without notice.
    if (layerStamp == stamp && layerName == sortingLayerName) return layerValue;
    layerStamp = stamp;
    layerName = sortingLayerName;
    layerValue = SortingLayers::ValueOf(sortingLayerName);
    if (layerValue < 0) {
        static std::unordered_set<std::string> reported;
        static std::uint64_t reportedStamp = 0;
        if (FirstReport(reported, reportedStamp, stamp, sortingLayerName))
            Log::Warning("no sorting layer named '" + sortingLayerName + "'; '" + gameObject()->Name() +
                         "' is drawn on the Default layer");
        // The fallback is cached like a real value, so an unknown name takes this path again only
        // after the name or the layer list changes.
        layerValue = std::max(0, SortingLayers::ValueOf(SortingLayers::DefaultName));
    }
    return layerValue;
}

void SpriteRenderer::SetSortingLayer(int value) {
    // A value outside the list gives an empty name, which selects the Default layer.
    std::string_view name = SortingLayers::NameOf(value);
    sortingLayerName = name.empty() ? SortingLayers::DefaultName : std::string(name);
}

const Sprite* SpriteRenderer::ResolvedSprite() const {
    std::uint64_t stamp = RenderSystem::SpriteStamp();
    if (resolvedStamp == stamp && resolvedName == sprite) return resolved;
    // The key is stored and the result set to null before the early returns below, so a miss is
    // cached too and is not looked up again under the same stamp.
    resolvedStamp = stamp;
    resolvedName = sprite;
    resolved = nullptr;
    if (sprite.empty()) return nullptr;
    RenderSystem* system = RenderSystem::Current();
    const SpriteLibrary* library = system ? system->Sprites() : nullptr;
    if (!library) return nullptr;
    resolved = library->Find(sprite);
    if (!resolved) {
        static std::unordered_set<std::string> reported;
        static std::uint64_t reportedStamp = 0;
        if (FirstReport(reported, reportedStamp, stamp, sprite))
            Log::Warning("no sprite named '" + sprite + "' for '" + gameObject()->Name() + "'");
    }
    return resolved;
}

bool SpriteRenderer::BuildWorldQuad(WorldQuad& out) const {
    const Sprite* s = ResolvedSprite();
    if (!s || s->image.Empty() || s->pixelsPerUnit <= 0) return false;
    Vector2 own = s->WorldSize();
    bool tiled = drawMode == SpriteDrawMode::Tiled;
    // A negative tiled size counts by its magnitude; mirroring is left to the flip flags and the
    // transform.
    Vector2 extent = tiled ? Vector2{std::fabs(size.x), std::fabs(size.y)} : own;
    if (extent.x <= 0 || extent.y <= 0) return false;
    Vector2 p = pivot.value_or(s->pivot);

    // Puts the pivot at local zero: a pivot of 0.25 and a width of 4 give left -1 and right 3.
    // With flipX these become 1 and -3, a mirror image about the pivot.
    float left = -p.x * extent.x, right = left + extent.x;
    float bottom = -p.y * extent.y, top = bottom + extent.y;
    // Corners are named by where they are on the texture, so a flip only moves them.
    if (flipX) {
        left = -left;
        right = -right;
    }
    if (flipY) {
        bottom = -bottom;
        top = -top;
    }

    const Placement& place = WorldPlacement();
    Vector2 origin = place.origin, axisX = place.axisX, axisY = place.axisY;
    auto at = [&](float x, float y) { return origin + axisX * x + axisY * y; };
    out.corners = {at(left, top), at(right, top), at(right, bottom), at(left, bottom)};

    // Texture coordinates with v up, tiles counted from the bottom-left corner, then the material's
    // placement; the quad takes v down the image.
    Vector2 repeats = tiled ? Vector2{extent.x / own.x, extent.y / own.y} : Vector2{1, 1};
    const Material& m = material;
    float u0 = m.mainTextureOffset.x, u1 = repeats.x * m.mainTextureScale.x + m.mainTextureOffset.x;
    float vBottom = m.mainTextureOffset.y, vTop = repeats.y * m.mainTextureScale.y + m.mainTextureOffset.y;
    // Turning v over makes the top edge supply the minimum. A tiled size of 3 by 2 with a 1 by 1
    // sprite, texture scale 1 and offset 0 gives uvMin {0, -1} and uvMax {3, 1}.
    out.uvMin = {u0, 1 - vTop};
    out.uvMax = {u1, 1 - vBottom};
    return true;
}

const SpriteRenderer::Placement& SpriteRenderer::WorldPlacement() const {
    const Transform* own = transform();
    std::uint64_t stamp = own->worldStamp();
    // placementKnown is needed because a transform's stamp could equal the initial placementStamp
    // of 0 before anything has been worked out.
    if (placementKnown && placementStamp == stamp) return placement;
    // One affine map for the four corners: exact for any parent chain, mirrors included.
    // The origin and the two unit points climb the parent chain together, each step being
    // `position + rotation * Scale(scale, point)` written out per coordinate in the same order of
    // operations, laid out so the compiler handles the points side by side. Lane 3 is padding.
    alignas(16) float px[4] = {0, 1, 0, 0};
    alignas(16) float py[4] = {0, 0, 1, 0};
    alignas(16) float pz[4] = {0, 0, 0, 0};
    // Runs from the object up to its topmost parent, as each parent's transform applies to the
    // result of the one below. Depth is carried along because a turned parent can bring z into x
    // or y; it is dropped only at the end.
    for (const Transform* t = own; t; t = t->parent()) {
        const Vector3 position = t->localPosition();
        const Quaternion q = t->localRotation();
        const Vector3 scale = t->localScale();
        for (int k = 0; k < 4; ++k) {
            float vx = scale.x * px[k], vy = scale.y * py[k], vz = scale.z * pz[k];
            // Rotation by a unit quaternion: t is twice the cross product of q's vector part with
            // v, and the result is v + w * t + cross(q, t). For a half turn about y, q is (0, 1,
            // 0, 0); the point (1, 0, 0) gives tz = -2 and lands on x = 1 - 2 = -1, the mirror
            // image.
            float tx = 2 * (q.y * vz - q.z * vy);
            float ty = 2 * (q.z * vx - q.x * vz);
            float tz = 2 * (q.x * vy - q.y * vx);
            px[k] = position.x + (vx + q.w * tx + (q.y * tz - q.z * ty));
            py[k] = position.y + (vy + q.w * ty + (q.z * tx - q.x * tz));
            pz[k] = position.z + (vz + q.w * tz + (q.x * ty - q.y * tx));
        }
    }
    placement.origin = {px[0], py[0]};
    // Subtracting the origin removes the translation and leaves directions that still carry scale
    // and mirroring.
    placement.axisX = Vector2{px[1], py[1]} - placement.origin;
    placement.axisY = Vector2{px[2], py[2]} - placement.origin;
    placementStamp = stamp;
    placementKnown = true;
    return placement;
}

Bounds BoundsOf(const WorldQuad& quad) {
    // Starts from a corner, not from zero, so the box is not stretched to the world origin.
    Vector2 lo = quad.corners[0], hi = quad.corners[0];
    for (const Vector2& c : quad.corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Bounds::FromMinMax(lo, hi);
}

Bounds SpriteRenderer::bounds() const {
    WorldQuad quad;
    if (!BuildWorldQuad(quad)) return Bounds{transform()->position(), Vector2{}};
    return BoundsOf(quad);
}

bool SpriteRenderer::IsVisibleTo(const Camera& camera) const {
    // The cheap tests come first, before a quad is built.
    if (!isActiveAndEnabled() || !camera.cullingMask.Contains(gameObject()->layer())) return false;
    WorldQuad quad;
    if (!BuildWorldQuad(quad)) return false;
    Bounds box = BoundsOf(quad);
    Bounds view = camera.ViewBounds();
    Vector2 lo = box.min(), hi = box.max(), viewLo = view.min(), viewHi = view.max();
    // Strict comparisons: a box that merely touches the view's edge does not count as visible.
    return hi.x > viewLo.x && lo.x < viewHi.x && hi.y > viewLo.y && lo.y < viewHi.y;
}

bool SpriteRenderer::isVisible() const {
    for (const Camera* camera : Camera::allCameras())
        if (IsVisibleTo(*camera)) return true;
    return false;
}

// The pivot is not described here; RigRenderer sets it in code from the part.
void SpriteRenderer::Describe(FieldVisitor& visitor) {
    visitor.Asset("sprite", sprite, AssetKind::Sprite);
    visitor.Field("color", color);
    visitor.Field("flipX", flipX);
    visitor.Field("flipY", flipY);
    visitor.Field("sortingOrder", sortingOrder);
    visitor.Field("sortingLayerName", sortingLayerName);
    visitor.Field("material", material);
    visitor.Field("drawMode", drawMode);
    visitor.Field("size", size);
}

} // namespace platform
