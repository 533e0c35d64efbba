/*
 * Converts colours to bytes and makes, resizes, copies, saves and loads pixel buffers in main
 * memory. A constructor with a size and LoadPng both go through Reshape, which keeps width, height
 * and the number of pixels in step. SizeOnly sets the size alone and leaves the buffer empty. PNG
 * files pass through SDL surfaces in RGBA32 format, whose byte order is that of Rgba8, so rows are
 * copied without converting pixels.
 */
#include "platform/render/Image.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

Rgba8 Rgba8::FromColor(const Color& c) {
    auto channel = [](float v) {
        // Clamping first keeps the result within a byte, and rounding takes the nearest value: 0.5
        // gives 127.5, stored as 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Image::Image(int width_, int height_, Rgba8 fill) {
    Reshape(width_, height_, fill);
}

void Image::Reshape(int width_, int height_, Rgba8 fill) {
    width = std::max(0, width_);
    height = std::max(0, height_);
    // One zero side clears the other too, so a size of 0 by 40 is not kept with no pixels behind
    // it.
    if (width == 0 || height == 0) width = height = 0;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    if (count <= pixels.capacity()) {
        pixels.assign(count, fill);
        return;
    }
    // A fresh buffer comes zeroed and untouched: a transparent image is left as it is, so its memory
    // becomes resident only where it is drawn into.
    PixelBuffer fresh;
    // Growing without a value writes nothing to the elements, which is right only in memory just
    // handed out by calloc. That is why a new buffer is grown and swapped in.
    fresh.resize(count);
    pixels.swap(fresh);
    if (!(fill == Rgba8{})) std::fill(pixels.begin(), pixels.end(), fill);
}

Image Image::SizeOnly(int width_, int height_) {
    Image image;
    if (width_ > 0 && height_ > 0) {
        image.width = width_;
        image.height = height_;
    }
    return image;
}

void Image::Fill(Rgba8 colour) {
    std::fill(pixels.begin(), pixels.end(), colour);
}

void Image::Blit(const Image& src, int x, int y) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width, x + src.width), y1 = std::min(height, y + src.height);
    // Rows need no such test: the loop does not run when y0 >= y1.
    if (x0 >= x1) return;
    for (int row = y0; row < y1; ++row) {
        // With x = -3, column 0 here takes column 3 of src.
        std::memcpy(&At(x0, row), &src.At(x0 - x, row - y),
                    static_cast<std::size_t>(x1 - x0) * sizeof(Rgba8));
    }
}

bool Image::SavePng(const std::string& path) const {
    if (Empty()) {
        Log::Error("cannot save an empty image to " + path);
        return false;
    }
    // SDL only reads the buffer here, the cast drops const for its C signature.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(pixels.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("cannot save " + path + ": " + SDL_GetError());
        return false;
    }
    int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        Log::Error("cannot save " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

Image Image::LoadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("cannot read " + path + ": " + IMG_GetError());
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("cannot read " + path + ": " + SDL_GetError());
        return {};
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface's pitch may be longer than the w * 4 bytes of its
        // pixels.
        std::memcpy(&image.At(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace platform
