/*
 * Resolves a sprite by name or by a pointer handed over directly, then turns it into screen quads
 * for the render device. Drawing first makes sure the sprite has a texture, then builds the quads
 * for the chosen image type into a reused buffer. The resolved fields record where the current
 * pointer came from, which decides whether it may be returned again or must be looked up.
 */
#include "platform/ui/UiImage.h"

#include "platform/core/Log.h"
#include "platform/render/art/SpriteLibrary.h"
#include "platform/render/device/RenderDevice.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform {

// Registered by hand: the template name is "Image", which the macro would take from the class name.
std::string_view UiImage::TypeName() const {
    return "Image";
}
[[maybe_unused]] static const bool uiImageRegistered = ComponentRegistry::Register(
    "Image", typeid(UiImage), []() -> std::unique_ptr<Component> { return std::make_unique<UiImage>(); });

void UiImage::SetSprite(const Sprite* value) {
    resolved = value;
    // A null resolvedFrom marks the pointer as handed over directly. ResolvedSprite then returns
    // it without consulting the library, so the sprite must outlive its use here.
    resolvedFrom = nullptr;
    sprite = value ? value->name : std::string();
    resolvedName = sprite;
}

const Sprite* UiImage::ResolvedSprite() {
    if (sprite.empty()) return nullptr;
    // A sprite handed over directly stays until the name changes.
    if (resolved && !resolvedFrom && resolvedName == sprite) return resolved;
    const SpriteLibrary* library = UiSystem::Current() ? UiSystem::Current()->Sprites() : nullptr;
    // Leaves the resolved fields untouched and gives no warning, so a later call can still find
    // the name once a library is set.
    if (!library) return nullptr;
    // Looked up every time: libraries can be reloaded, which would leave a kept pointer dangling.
    const Sprite* found = library->Find(sprite);
    // resolvedName holds the last name tried, so a missing sprite is logged once rather than on
    // every draw, and changing to another missing name logs again.
    if (!found && (!warned || resolvedName != sprite)) {
        Log::Warning("UI image '" + gameObject()->Name() + "' names sprite '" + sprite +
                     "', which does not exist");
        warned = true;
    }
    resolved = found;
    // A non-null source keeps the shortcut above from returning this pointer on the next call.
    resolvedFrom = library;
    resolvedName = sprite;
    return found;
}

// Shrinks one side of the rectangle to match the picture's aspect and keeps the pivot point where
// it was. A square picture in a 200 x 100 rectangle becomes 100 x 100: a pivot x of 0.5 leaves 50
// free on each side, and 0 keeps it at the left edge.
RectF UiImage::Fitted(const RectF& rect, const Sprite* picture) const {
    Vector2 size = picture->PixelSize();
    // Guards the divisions below; an empty picture or rectangle is returned unfitted.
    if (size.x <= 0 || size.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    float aspect = size.x / size.y;
    float width = rect.width, height = rect.height;
    if (width / height > aspect)
        width = height * aspect;
    else
        height = width / aspect;
    Vector2 pivotPoint{0.5f, 0.5f};
    if (auto* rt = rectTransform()) pivotPoint = rt->pivot;
    // The pivot is measured from the bottom; screen rows run down.
    float px = rect.x + pivotPoint.x * rect.width, py = rect.y + (1 - pivotPoint.y) * rect.height;
    return {px - pivotPoint.x * width, py - (1 - pivotPoint.y) * height, width, height};
}

void UiImage::BuildQuads(const RectF& rect, Color drawColor, Vector2 pixelsPerUnit, std::vector<Quad>& out) {
    const Sprite* picture = ResolvedSprite();
    TextureId texture = picture ? picture->texture : NoTexture;
    RectF area = picture && preserveAspect ? Fitted(rect, picture) : rect;
    switch (imageType) {
    case ImageType::Filled:
        ImageGeometry::AppendFilled(out, texture, area, drawColor, fillMethod, fillOrigin, fillClockwise,
                                    fillAmount);
        break;
    case ImageType::Sliced:
        if (picture && picture->border != std::array<int, 4>{} && picture->image.Width() > 0 &&
            picture->image.Height() > 0) {
            // Border pixels are canvas units at 100 pixels per world unit, as sprites are authored.
            float unitsPerPixel = 100.0f / (picture->pixelsPerUnit > 0 ? picture->pixelsPerUnit : 100.0f);
            // A 10 pixel border on a sprite with 200 pixels per unit is 5 canvas units, which at 2
            // screen pixels per unit draws 10 pixels wide.
            float sx = unitsPerPixel * pixelsPerUnit.x, sy = unitsPerPixel * pixelsPerUnit.y;
            float w = static_cast<float>(picture->image.Width()),
                  h = static_cast<float>(picture->image.Height());
            // The border is stored left, bottom, right, top, while the calls below pass left, top,
            // right, bottom.
            auto [left, bottom, right, top] = picture->border;
            // Uses the full rect rather than area, so preserveAspect has no effect on a sliced
            // picture with borders.
            ImageGeometry::AppendSliced(out, texture, rect, drawColor,
                                        {left * sx, top * sy, right * sx, bottom * sy},
                                        {left / w, top / h, right / w, bottom / h});
            break;
        }
        // Without a sprite, a border or pixel data there is nothing to slice, so the image is
        // drawn as Simple.
        [[fallthrough]];
    case ImageType::Simple:
        ImageGeometry::AppendSimple(out, texture, area, drawColor);
        break;
    }
}

const Sprite* UiImage::SpriteWithoutTexture() {
    const Sprite* picture = ResolvedSprite();
    return picture && picture->texture == NoTexture ? picture : nullptr;
}

void UiImage::Draw(const UiPaint& paint) {
    const Sprite* picture = ResolvedSprite();
    if (picture && picture->texture == NoTexture) {
        // A sprite gets its texture when first drawn (baked then, or after the library was handed over).
        if (SpriteLibrary* library = UiSystem::Current() ? UiSystem::Current()->Sprites() : nullptr)
            library->MakeTexture(*picture, paint.device);
    }
    // BuildQuads appends, so the previous draw's quads must go first; clearing keeps the vector's
    // memory for reuse.
    quads.clear();
    BuildQuads(paint.screenRect, DrawColor(paint.alpha), paint.pixelsPerUnit, quads);
    paint.device.DrawQuads(quads);
}

void UiImage::Describe(FieldVisitor& v) {
    v.Asset("sprite", sprite, AssetKind::Sprite);
    DescribeGraphic(v);
    v.Field("imageType", imageType);
    v.Field("fillMethod", fillMethod);
    v.Field("fillOrigin", fillOrigin);
    v.Field("fillClockwise", fillClockwise);
    v.Field("fillAmount", fillAmount);
    v.Field("preserveAspect", preserveAspect);
}

} // namespace platform
