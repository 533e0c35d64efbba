/*
 * Draws every sprite of the library in a grid, each over a checkerboard that shows its
 * transparency, with a cross at its pivot and its name, size and pixels per unit below. The
 * constructor collects pointers to the sprites, Draw fits the grid to the page and DrawCell fills
 * one cell. The checker texture is shared by all cells and made on first need.
 */
#include "SpritePage.h"

#include "GridLayout.h"
#include "PreviewStyle.h"
#include "platform/render/art/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace preview {

using namespace platform;

namespace {
// Two squares a side, at the size they are drawn: the window may filter textures, and a texture shown
// at its own size stays sharp.
Image MakeChecker(int square) {
    // With squares of 6 the image is 12x12: pixel (7, 2) gives 1 + 0, odd and dark, and (7, 8)
    // gives 1 + 1, even and light.
    Image image(2 * square, 2 * square);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            image.At(x, y) =
                Rgba8::FromColor((x / square + y / square) % 2 ? Style::CheckerDark : Style::CheckerLight);
    return image;
}

// Small art shown huge turns to mush; a cap keeps a 16-pixel icon readable next to a backdrop.
constexpr float MaxUpscale = 4;
} // namespace

// Only pointers are kept, so the library must outlive the page and leave its sprites where they
// are.
SpritePage::SpritePage(const SpriteLibrary& library, RenderDevice& d) : device(d) {
    for (const Sprite& sprite : library.All()) sprites.push_back(&sprite);
}

// The page owns the checker texture, so the device must still be alive here.
SpritePage::~SpritePage() {
    if (checker != NoTexture) device.DestroyTexture(checker);
}

std::string SpritePage::Title() const {
    return "Sprites (" + std::to_string(sprites.size()) + ")";
}

void SpritePage::Draw(const PageFrame& frame) {
    RenderDevice& d = frame.device;
    d.FillRect(frame.area, Style::Backdrop);
    if (sprites.empty()) {
        DrawLabel(d, "No sprites in resources/Sprites", frame.area, Scaled(20, frame.uiScale), Style::Problem,
                  HorizontalAlign::Center);
        return;
    }
    float captionHeight = static_cast<float>(Scaled(30, frame.uiScale));
    RectF area = frame.area;
    float margin = static_cast<float>(Scaled(6, frame.uiScale));
    area.x += margin;
    area.y += margin;
    area.width -= 2 * margin;
    area.height -= 2 * margin;
    GridLayout grid = GridLayout::Fit(static_cast<int>(sprites.size()), area, captionHeight);
    for (std::size_t i = 0; i < sprites.size(); ++i)
        DrawCell(frame, *sprites[i], grid.Cell(static_cast<int>(i)), captionHeight);
}

void SpritePage::DrawCell(const PageFrame& frame, const Sprite& sprite, const RectF& cell,
                          float captionHeight) {
    RenderDevice& d = frame.device;
    float pad = static_cast<float>(Scaled(3, frame.uiScale));
    // Whole pixels, so that the checker's texels fall exactly on screen pixels.
    RectF box{std::round(cell.x + pad), std::round(cell.y + pad), std::floor(cell.width - 2 * pad),
              std::floor(cell.height - captionHeight - 2 * pad)};
    if (box.width <= 0 || box.height <= 0) return;
    DrawChecker(d, box, Scaled(6, frame.uiScale));

    Vector2 size = sprite.PixelSize();
    // Testing the size also keeps the scale below from dividing by zero.
    bool drawable = sprite.texture != NoTexture && size.x > 0 && size.y > 0;
    if (drawable) {
        // The tightest of three limits: in a 200x200 box a 16x16 icon could grow 12.5 times but
        // stops at 4, so 64 pixels, while a 400x100 picture shrinks by 0.5 to 200x50. The cap
        // grows with uiScale.
        float scale = std::min({box.width / size.x, box.height / size.y, MaxUpscale * frame.uiScale});
        RectF picture{box.x + (box.width - size.x * scale) / 2, box.y + (box.height - size.y * scale) / 2,
                      size.x * scale, size.y * scale};
        d.DrawQuad(Quad::FromRect(sprite.texture, picture));
        // The pivot counts from the bottom left; screen y grows downwards.
        Vector2 pivot{picture.x + sprite.pivot.x * picture.width,
                      picture.Bottom() - sprite.pivot.y * picture.height};
        float arm = static_cast<float>(Scaled(4, frame.uiScale));
        d.FillRect({pivot.x - arm, pivot.y - 0.5f, 2 * arm, 1}, Style::Accent);
        d.FillRect({pivot.x - 0.5f, pivot.y - arm, 1, 2 * arm}, Style::Accent);
    } else {
        DrawLabel(d, "no image", box, Scaled(13, frame.uiScale), Style::Problem, HorizontalAlign::Center);
    }
    DrawOutline(d, box, drawable ? Style::Frame : Style::Problem);

    // Both text lines fit the caption: at a scale of 1, a gap of 3, a name of 15 and a size line
    // of 15 - 3 make exactly 30.
    float line = captionHeight / 2;
    RectF nameBox{cell.x, box.Bottom() + pad, cell.width, line};
    DrawLabel(d, sprite.name, nameBox, Scaled(12, frame.uiScale), Style::Text, HorizontalAlign::Center);
    std::string dims = std::to_string(static_cast<int>(size.x)) + "x" +
                       std::to_string(static_cast<int>(size.y)) + " px, " +
                       std::to_string(static_cast<int>(std::lround(sprite.pixelsPerUnit))) + "/u";
    RectF dimsBox{cell.x, nameBox.Bottom(), cell.width, line - pad};
    DrawLabel(d, dims, dimsBox, Scaled(10, frame.uiScale), Style::Dim, HorizontalAlign::Center);
}

void SpritePage::DrawChecker(RenderDevice& d, const RectF& box, int square) {
    // The square follows uiScale, so the texture is rebuilt only when that changes its pixel size;
    // the old one is released first.
    if (square != checkerSquare) {
        if (checker != NoTexture) d.DestroyTexture(checker);
        checker = d.CreateTexture(MakeChecker(square));
        checkerSquare = square;
    }
    Quad quad = Quad::FromRect(checker, box);
    float tile = static_cast<float>(2 * square);
    // Coordinates beyond 1 repeat the tile instead of stretching it: a box 120 wide with a tile of
    // 12 spans 10 repeats, which needs a texture that wraps.
    quad.uvMax = {box.width / tile, box.height / tile};
    d.DrawQuad(quad);
}

} // namespace preview
