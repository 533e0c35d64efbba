#pragma once

#include "PreviewPage.h"
#include "platform/render/art/Sprite.h"

#include <vector>

namespace platform {
class SpriteLibrary;
}

namespace preview {

// Every baked sprite in a grid, scaled to fit its cell over a checkerboard (so transparency and
// stray pixels show), with its name, pixel size and a mark at its pivot.
class SpritePage : public PreviewPage {
public:
    SpritePage(const platform::SpriteLibrary& library, platform::RenderDevice& device);
    ~SpritePage() override;

    std::string Title() const override;
    void Draw(const PageFrame& frame) override;

private:
    void DrawCell(const PageFrame& frame, const platform::Sprite& sprite, const platform::RectF& cell,
                  float captionHeight);
    void DrawChecker(platform::RenderDevice& device, const platform::RectF& box, int square);

    std::vector<const platform::Sprite*> sprites;
    platform::RenderDevice& device;
    platform::TextureId checker = platform::NoTexture;
    int checkerSquare = 0;
};

} // namespace preview
