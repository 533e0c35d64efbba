#pragma once

#include "platform/render/Image.h"
#include "platform/render/device/BatchVertex.h"

#include <climits>
#include <span>

namespace platform {

// Paints batched triangles into an image on the CPU: nearest texel, the triangle's colour as a tint,
// alpha blending. Pixel centres decide coverage, left and top edges inclusive, so quads that share
// an edge cover each pixel once. Used for headless screenshots and for windows without a GPU.
namespace SoftwareCompositor {

// How an image's four bytes are laid out. The blending treats red and blue alike, so painting in the
// window's own order (b, g, r, a on most desktops) gives the same pixels, only stored the other way.
enum class PixelOrder { Rgba, Bgra };

// Rows of pixels painted into: an image, or memory lent by the window for one frame.
struct PixelRows {
    Rgba8* pixels = nullptr;
    int width = 0;
    int height = 0;

    PixelRows() = default;
    PixelRows(Rgba8* pixels_, int width_, int height_) : pixels(pixels_), width(width_), height(height_) {}
    PixelRows(Image& image) : pixels(image.Data()), width(image.Width()), height(image.Height()) {} // NOLINT
    bool Empty() const { return width <= 0 || height <= 0; }
    Rgba8* Row(int y) const { return pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); }
};

// Textures are kept with premultiplied alpha, which makes blending one multiply per pixel.
// Copies src (straight alpha) into target at (x, y), clipped, premultiplying on the way.
// Bgra stores red and blue the other way round.
void BlitPremultiplied(Image& target, const Image& src, int x, int y, PixelOrder order = PixelOrder::Rgba);

// Swaps red and blue in place: between the two orders.
void SwapRedBlue(Image& image);

// texture (premultiplied) may be null for flat colour. Only rows [rowBegin, rowEnd) are touched, so a
// frame can be split between threads.
void DrawTriangles(PixelRows target, const Image* texture, std::span<const BatchVertex> vertices,
                   std::span<const int> indices, int rowBegin = 0, int rowEnd = INT_MAX);

} // namespace SoftwareCompositor
} // namespace platform
