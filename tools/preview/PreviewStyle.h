#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/render/device/RenderDevice.h"

#include <optional>
#include <string_view>

namespace preview {

// The tool's own look: dark and neutral, so the art's colours read true.
namespace Style {
inline constexpr platform::Color Backdrop = platform::Color::FromRgb(0x34383f);
inline constexpr platform::Color Panel = platform::Color::FromRgb(0x23262b);
inline constexpr platform::Color Frame = platform::Color::FromRgb(0x4a4f58);
inline constexpr platform::Color Highlight = platform::Color::FromRgb(0x3d6fb3);
inline constexpr platform::Color Text = platform::Color::FromRgb(0xe8eaed);
inline constexpr platform::Color Dim = platform::Color::FromRgb(0x9aa0a8);
inline constexpr platform::Color Accent = platform::Color::FromRgb(0xffd54a);
inline constexpr platform::Color Problem = platform::Color::FromRgb(0xff5a5a);
inline constexpr platform::Color CheckerLight = platform::Color::FromRgb(0x9a9a9a);
inline constexpr platform::Color CheckerDark = platform::Color::FromRgb(0x6e6e6e);
} // namespace Style

// Text inside a box, aligned as asked; the size is scaled by the page's uiScale by the caller.
platform::RectF DrawLabel(platform::RenderDevice& device, std::string_view text, const platform::RectF& box,
                          int size, platform::Color color,
                          platform::HorizontalAlign horizontal = platform::HorizontalAlign::Left,
                          platform::VerticalAlign vertical = platform::VerticalAlign::Middle,
                          platform::FontFace face = platform::FontFace::Regular);

// A one-pixel-wide outline (scaled) drawn inside the rectangle.
void DrawOutline(platform::RenderDevice& device, const platform::RectF& rect, platform::Color color,
                 float thickness = 1);

// Where the left mouse button went down this frame, in drawable pixels.
std::optional<platform::Vector2> ClickPosition(const platform::RenderDevice& device);

// Scales a pixel size by the page's uiScale, never below one pixel.
int Scaled(float pixels, float uiScale);

} // namespace preview
