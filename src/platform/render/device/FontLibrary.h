#pragma once

#include "platform/render/Image.h"
#include "platform/render/RenderTypes.h"

#include <array>
#include <map>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace platform {

// TrueType text through SDL_ttf: measures and renders white text that callers tint. Works without a
// video device, so headless runs lay text out exactly as windowed ones.
class FontLibrary {
public:
    static constexpr const char* RegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    void SetFontPath(FontFace face, std::string path);

    // Lines are split at '\n'. A zero width for empty text; the height is always the line height.
    SizeInt Measure(std::string_view text, int size, FontFace face);
    // White glyphs on transparent into `out` (whose memory is reused); lines aligned as asked. False, and
    // `out` untouched, when the text is empty, only blanks the font cannot shape, or no font loads.
    bool Render(std::string_view text, int size, FontFace face, HorizontalAlign align, Image& out);
    int LineHeight(int size, FontFace face);

private:
    TTF_Font* Font(FontFace face, int size);

    bool ready = false;
    std::array<std::string, 2> paths{RegularPath, BoldPath};
    std::array<bool, 2> failed{};
    std::map<std::pair<int, int>, TTF_Font*> fonts;
    std::string terminated; // the text with its closing zero for SDL_ttf, kept to reuse its memory
};

} // namespace platform
