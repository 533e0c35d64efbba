#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector.h"

#include <array>
#include <cstdint>

namespace platform {

// A texture made by a RenderDevice; NoTexture draws flat colour.
using TextureId = std::uint32_t;
inline constexpr TextureId NoTexture = 0;

struct SizeInt {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const SizeInt&) const = default;
};

// Screen rectangle in pixels, y down.
struct RectF {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y + height; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
};

// A textured quad in screen pixels. corners go top-left, top-right, bottom-right, bottom-left of the
// texture, so any rotation, scale or mirror is a matter of where they are put. uvMin is the texture
// position at corner 0 and uvMax at corner 2 (0..1, v down the image); values outside 0..1 repeat the
// texture, which is how backgrounds scroll.
struct Quad {
    TextureId texture = NoTexture;
    std::array<Vector2, 4> corners{};
    Vector2 uvMin{0, 0};
    Vector2 uvMax{1, 1};
    Color color = Color::White();

    static Quad FromRect(TextureId texture, const RectF& rect, Color color = Color::White()) {
        Quad q;
        q.texture = texture;
        q.corners = {Vector2{rect.x, rect.y}, Vector2{rect.Right(), rect.y},
                     Vector2{rect.Right(), rect.Bottom()}, Vector2{rect.x, rect.Bottom()}};
        q.color = color;
        return q;
    }
};

enum class FontFace { Regular, Bold };
enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    int size = 24; // pixels
    FontFace face = FontFace::Regular;
    Color color = Color::White();
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
};

// What one frame cost, for benchmarks, tests and the frame-time overlay.
struct FrameStats {
    int drawCalls = 0;
    int quads = 0;          // after splitting repeated textures
    int textLabels = 0;     // DrawText calls
    int labelsRendered = 0; // labels that missed the cache and were rendered by the font engine
};

// Window happenings since the app loop last asked.
struct WindowEvents {
    bool quit = false;
    bool resized = false;
    bool minimized = false;
    bool restored = false;
    bool focusLost = false;
    bool focusGained = false;

    bool Any() const { return quit || resized || minimized || restored || focusLost || focusGained; }
};

} // namespace platform
