#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/ImageGeometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Sprite;

// A picture or a plain coloured rectangle (templates call it "Image"; platform::Image is the pixel
// buffer). The sprite is found by name in the UI system's sprite library; without one the rectangle is
// filled with the colour.
class UiImage : public Graphic {
public:
    std::string sprite;                      // name in the sprite library; empty for a plain rectangle
    ImageType imageType = ImageType::Simple; // "type" names the component in template files
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = FillOrigin::Bottom;
    bool fillClockwise = true;
    float fillAmount = 1;
    // Shrinks the picture to its own proportions inside the rectangle, kept at the pivot.
    bool preserveAspect = false;

    // Sets the sprite by pointer (and its name); nullptr clears it.
    void SetSprite(const Sprite* value);
    // The sprite drawn, or nullptr: none named, the name unknown, or no library set.
    const Sprite* ResolvedSprite();

    // The screen quads this image draws in `rect` (exposed for tests and for widgets built on images).
    void BuildQuads(const RectF& rect, Color color, Vector2 pixelsPerUnit, std::vector<Quad>& out);

    void Draw(const UiPaint& paint) override;
    const Sprite* SpriteWithoutTexture() override;
    void Describe(FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    RectF Fitted(const RectF& rect, const Sprite* picture) const;

    const Sprite* resolved = nullptr;
    const void* resolvedFrom = nullptr; // the library the pointer came from
    std::string resolvedName;
    bool warned = false;
    std::vector<Quad> quads;
};

} // namespace platform
