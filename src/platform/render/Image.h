#pragma once

#include "platform/core/Color.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// One pixel as stored in memory: bytes r, g, b, a (straight alpha).
struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr bool operator==(const Rgba8&) const = default;

    static Rgba8 FromColor(const Color& c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};
static_assert(std::is_trivially_copyable_v<Rgba8> && sizeof(Rgba8) == 4, "zeroed bytes are a pixel");

// Memory for pixels, handed out zeroed by the system (calloc). A large buffer's pages then become
// resident only where they are written: an atlas page costs the rows its sprites fill, not its full size.
// Default construction writes nothing, so only a fresh allocation may be grown without a value (Image
// does so; everything else fills with a value).
template <class T> struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U> ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        void* memory = std::calloc(n, sizeof(T));
        if (!memory) throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t) noexcept { std::free(memory); }
    template <class U> void construct(U*) noexcept {} // the zeroed memory is already a transparent pixel
    template <class U, class... Args> void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
    template <class U> bool operator==(const ZeroedAllocator<U>&) const noexcept { return true; }
};

// A CPU pixel buffer: baked sprites, text, screenshots, atlas pages.
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {});

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width == 0 || height == 0; }
    // A size without pixels: what a run that never shows a picture keeps of one (no At, no Data).
    static Image SizeOnly(int width, int height);
    bool HasPixels() const { return !pixels.empty(); }

    Rgba8& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Rgba8& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Rgba8* Data() { return pixels.data(); }
    const Rgba8* Data() const { return pixels.data(); }
    using PixelBuffer = std::vector<Rgba8, ZeroedAllocator<Rgba8>>;
    PixelBuffer& Pixels() { return pixels; }
    const PixelBuffer& Pixels() const { return pixels; }

    // Gives the image a new size, every pixel `fill`; keeps its memory when the new size fits in it, so
    // a scratch image reused for each new text costs no allocation once it has grown.
    void Reshape(int width, int height, Rgba8 fill = {});
    void Fill(Rgba8 colour);
    // Copies src into this image at (x, y), clipped; no blending.
    void Blit(const Image& src, int x, int y);

    // Logs and returns false on failure.
    bool SavePng(const std::string& path) const;
    // An empty image (and a logged error) when the file cannot be read.
    static Image LoadPng(const std::string& path);

private:
    int width = 0;
    int height = 0;
    PixelBuffer pixels;
};

} // namespace platform
