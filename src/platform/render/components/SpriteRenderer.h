#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/physics/Bounds.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/components/Material.h"
#include "platform/resources/EnumNames.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Sprite;
class Camera;

enum class SpriteDrawMode {
    Simple, // the sprite at its own size
    Tiled,  // `size` world units covered by repeats of the sprite at its own size
};
ENUM_NAMES(SpriteDrawMode, Simple, Tiled)

// The quad of a renderer as placed in the world (corners in Quad order: the texture's top-left,
// top-right, bottom-right, bottom-left), with the texture coordinates it shows.
struct WorldQuad {
    std::array<Vector2, 4> corners{};
    Vector2 uvMin{0, 0};
    Vector2 uvMax{1, 1};
};

// World-space box around a quad.
Bounds BoundsOf(const WorldQuad& quad);

// Draws a sprite of the sprite library at its object's place: position, turn about the depth axis,
// scale, and the mirror of a half turn about the vertical axis or of a negative scale. The sprite's
// pivot sits on the object's position and its pixels-per-unit give its world size.
//
// Draw order: the sorting layer first, then sortingOrder (higher draws later, on top), then creation
// order. The renderer takes part while enabled on an active object; a sprite name that the library
// does not have draws nothing and is reported once; an empty name draws nothing quietly.
class SpriteRenderer : public Component {
public:
    std::string sprite; // library name
    Color color = Color::White();
    bool flipX = false; // mirrors about the pivot, on top of what the transform does
    bool flipY = false;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    Material material;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1, 1};           // world size of a Tiled renderer
    std::optional<Vector2> pivot; // 0..1 from the sprite's bottom left; the sprite's own when absent

    SpriteRenderer();
    ~SpriteRenderer() override;

    // The sorting layer's place in the layer list (Default's place for an unknown name).
    int sortingLayer() const;
    void SetSortingLayer(int value);

    // The sprite the name stands for now; null when absent or when no render system holds a library.
    const Sprite* ResolvedSprite() const;
    // World-space box around the drawn quad; an empty box at the object's position without a sprite.
    Bounds bounds() const;
    // The quad as placed in the world; false when nothing would be drawn (no sprite, zero size).
    bool BuildWorldQuad(WorldQuad& out) const;
    // Inside the view of an enabled camera that draws this object's layer, with something to draw.
    bool isVisible() const;
    bool IsVisibleTo(const Camera& camera) const;

    std::uint64_t creationOrder() const { return order; }
    // Asks the processor for the memory a frame reads from this renderer, for walks over many of them.
    void Prefetch() const {
        __builtin_prefetch(this);
        __builtin_prefetch(&sprite);
        __builtin_prefetch(&material);
        __builtin_prefetch(&resolvedName);
        __builtin_prefetch(&placement);
    }
    // Renderers enabled on active objects, in no particular order: what the render system draws.
    static const std::vector<SpriteRenderer*>& Registered();

    void OnEnable() override;
    void OnDisable() override;
    void Describe(FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    // Where the object's local axes land in the world, kept until its transform chain changes.
    struct Placement {
        Vector2 origin;
        Vector2 axisX;
        Vector2 axisY;
    };
    const Placement& WorldPlacement() const;
    void Unlist();

    std::uint64_t order;
    std::size_t listIndex = SIZE_MAX;
    // Look-ups cached by name and by the versions of the library and the layer list.
    mutable const Sprite* resolved = nullptr;
    mutable std::string resolvedName;
    mutable std::uint64_t resolvedStamp = 0;
    mutable int layerValue = 0;
    mutable std::string layerName;
    mutable unsigned layerStamp = 0;
    mutable Placement placement;
    mutable std::uint64_t placementStamp = 0;
    mutable bool placementKnown = false;
};

} // namespace platform
