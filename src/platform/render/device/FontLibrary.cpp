/*
 * Opens fonts on demand, one per face and size, and uses them to measure text and draw it into
 * images. Measure, LineHeight and Render all go through Font, which returns a cached font, opens a
 * new one or gives null. The library owns the open fonts and closes them in SetFontPath or in the
 * destructor, so a pointer from Font must not be kept past either.
 */
#include "platform/render/device/FontLibrary.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr int MinSize = 1;
constexpr int MaxSize = 512;

int FaceIndex(FontFace face) {
    return face == FontFace::Bold ? 1 : 0;
}

} // namespace

FontLibrary::FontLibrary() {
    // TTF_Init counts its callers, so several libraries (windowed and headless devices) can live at once.
    ready = TTF_Init() == 0;
    if (!ready) Log::Error(std::string("the font engine did not start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts) {
        // Fonts are closed before TTF_Quit, which runs only to match a successful TTF_Init.
        if (font) TTF_CloseFont(font);
    }
    if (ready) TTF_Quit();
}

void FontLibrary::SetFontPath(FontFace face, std::string path) {
    int index = FaceIndex(face);
    // Drops the open sizes of this face, since they came from the old path. Clearing `failed`
    // below gives the new path its own attempt.
    for (auto it = fonts.begin(); it != fonts.end();) {
        if (it->first.first == index) {
            if (it->second) TTF_CloseFont(it->second);
            it = fonts.erase(it);
        } else {
            ++it;
        }
    }
    paths[static_cast<std::size_t>(index)] = std::move(path);
    failed[static_cast<std::size_t>(index)] = false;
}

TTF_Font* FontLibrary::Font(FontFace face, int size) {
    if (!ready) return nullptr;
    int index = FaceIndex(face);
    // Clamped before the key is made, so sizes 600 and 900 share the entry for 512.
    size = std::clamp(size, MinSize, MaxSize);
    auto key = std::make_pair(index, size);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    // Tested after the cache, so sizes already open keep working when opening another size of the
    // face has failed.
    if (failed[static_cast<std::size_t>(index)]) return nullptr;
    const std::string& path = paths[static_cast<std::size_t>(index)];
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        // Once per face: a missing font would otherwise flood the log every frame.
        Log::Error("cannot open the font " + path + ": " + TTF_GetError());
        failed[static_cast<std::size_t>(index)] = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts.emplace(key, font);
    return font;
}

int FontLibrary::LineHeight(int size, FontFace face) {
    TTF_Font* font = Font(face, size);
    return font ? TTF_FontHeight(font) : 0;
}

SizeInt FontLibrary::Measure(std::string_view text, int size, FontFace face) {
    TTF_Font* font = Font(face, size);
    if (!font) return {};
    SizeInt result{0, 0};
    int lines = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        // SDL_ttf wants a terminated string, which a piece of a string_view is not.
        std::string line(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
            result.width = std::max(result.width, w);
        ++lines;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // A trailing break counts as a line: "a\n" has two lines, one font height plus one line skip.
    // Empty text measures as one line of width 0.
    result.height = TTF_FontHeight(font) + (lines - 1) * TTF_FontLineSkip(font);
    return result;
}

bool FontLibrary::Render(std::string_view text, int size, FontFace face, HorizontalAlign align, Image& out) {
    TTF_Font* font = Font(face, size);
    if (!font || text.empty()) return false;
    terminated.assign(text);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (terminated.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(font, align == HorizontalAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : align == HorizontalAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                        : TTF_WRAPPED_ALIGN_LEFT);
        // A wrap width of 0 breaks at line breaks alone.
        surface = TTF_RenderUTF8_Blended_Wrapped(font, terminated.c_str(), white, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(font, terminated.c_str(), white);
    }
    if (!surface) return false; // text of only line breaks or blanks the font cannot shape
    // RGBA32 stores the bytes as R, G, B, A on either byte order, so rows can be copied whole into
    // the image.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return false;
    if (rgba->w <= 0 || rgba->h <= 0) {
        SDL_FreeSurface(rgba);
        return false;
    }
    // Reached after the failure checks, so a false return leaves `out` as it was.
    out.Reshape(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because the surface's pitch may be larger than four bytes per pixel
        // times the width.
        std::memcpy(&out.At(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace platform
