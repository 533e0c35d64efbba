#include "UiTestScene.h"
#include "platform/render/art/Sprite.h"
#include "platform/render/device/HeadlessRenderDevice.h"
#include "platform/ui/CanvasGroup.h"

#include <string>
#include <vector>

using namespace platform;
using platform::test::UiScene;

namespace {

constexpr Rgba8 Black{0, 0, 0, 255};
constexpr Rgba8 Red{255, 0, 0, 255};
constexpr Rgba8 Blue{0, 0, 255, 255};
constexpr Rgba8 White{255, 255, 255, 255};

// A 200x200 image in the middle of a 400x400 screen, at one pixel per canvas unit (ConstantPixelSize).
class ImageFillTest : public UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        auto* c = canvas->GetComponent<Canvas>();
        c->scaleMode = CanvasScaleMode::ConstantPixelSize;
        c->scaleFactor = 1;
        GameObject* object = CreateUiObject("fill", canvas->transform());
        RectTransform::Of(object)->sizeDelta = {200, 200};
        image = object->AddComponent<UiImage>();
        image->imageType = ImageType::Filled;
    }

    Image Draw() {
        device.BeginFrame(Color::Black());
        ui->Draw(device);
        Image shot = device.Screenshot();
        device.Present();
        quads = device.LastFrameStats().quads;
        return shot;
    }
    // A point of the image in fractions of its size from its top-left corner.
    static Rgba8 At(const Image& shot, float fx, float fy) {
        return shot.At(100 + static_cast<int>(fx * 200), 100 + static_cast<int>(fy * 200));
    }

    HeadlessRenderDevice device{400, 400};
    UiImage* image = nullptr;
    int quads = 0;
};

} // namespace

TEST_F(ImageFillTest, FillAmountDecidesWhatIsDrawn) {
    image->color = Color::Red();
    // Sample points in fractions of the image (y down): the middle of each quarter, and two points near
    // the bottom edge either side of the centre line.
    struct Probe {
        float x, y;
    };
    const Probe topLeft{0.25f, 0.25f}, topRight{0.75f, 0.25f}, bottomLeft{0.25f, 0.75f},
        bottomRight{0.75f, 0.75f}, nearBottomLeftOfCentre{0.45f, 0.9f}, nearLeftBelowCentre{0.1f, 0.55f};
    struct Case {
        const char* name;
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        float amount;
        int quads;
        std::vector<Probe> filled, empty;
    } cases[] = {
        {"horizontal half from the left",
         FillMethod::Horizontal,
         FillOrigin::Left,
         true,
         0.5f,
         1,
         {topLeft, bottomLeft},
         {topRight, bottomRight}},
        {"horizontal quarter from the right",
         FillMethod::Horizontal,
         FillOrigin::Right,
         true,
         0.3f,
         1,
         {topRight, bottomRight},
         {topLeft, bottomLeft, {0.6f, 0.5f}}},
        {"vertical half from the bottom",
         FillMethod::Vertical,
         FillOrigin::Bottom,
         true,
         0.5f,
         1,
         {bottomLeft, bottomRight},
         {topLeft, topRight}},
        {"radial quarter clockwise from the bottom",
         FillMethod::Radial360,
         FillOrigin::Bottom,
         true,
         0.25f,
         1,
         {bottomLeft},
         {topLeft, topRight, bottomRight}},
        {"radial quarter counter-clockwise from the bottom",
         FillMethod::Radial360,
         FillOrigin::Bottom,
         false,
         0.25f,
         1,
         {bottomRight},
         {topLeft, topRight, bottomLeft}},
        {"radial eighth: a triangle",
         FillMethod::Radial360,
         FillOrigin::Bottom,
         true,
         0.125f,
         1,
         {nearBottomLeftOfCentre},
         {nearLeftBelowCentre, topLeft, topRight, bottomRight}},
        {"radial three quarters from the top",
         FillMethod::Radial360,
         FillOrigin::Top,
         true,
         0.75f,
         3,
         {topRight, bottomRight, bottomLeft},
         {topLeft}},
        {"radial 0.7: two quarters, then a rectangle and a triangle",
         FillMethod::Radial360,
         FillOrigin::Bottom,
         true,
         0.7f,
         4,
         {bottomLeft, topLeft, {0.55f, 0.1f}},
         {bottomRight, {0.9f, 0.4f}}},
        {"empty", FillMethod::Radial360, FillOrigin::Bottom, true, 0, 0, {}, {topLeft, topRight, bottomLeft}},
        {"full",
         FillMethod::Radial360,
         FillOrigin::Bottom,
         true,
         1,
         1,
         {topLeft, topRight, bottomLeft, bottomRight},
         {}},
    };
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        Image shot = Draw();
        EXPECT_EQ(quads, c.quads) << c.name;
        for (const Probe& p : c.filled)
            EXPECT_EQ(At(shot, p.x, p.y), Red) << c.name << " at " << p.x << "," << p.y;
        for (const Probe& p : c.empty)
            EXPECT_EQ(At(shot, p.x, p.y), Black) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST_F(ImageFillTest, RadialPiecesKeepTheSpriteInPlace) {
    // Every texel says where it is (red = column, green = row; blue marks the sprite), so a piece that
    // took its texture from the wrong place shows the wrong colour.
    Sprite ramp;
    ramp.name = "ramp";
    ramp.image = Image(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ramp.image.At(x, y) = {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 255,
                                   255};
    ramp.texture = device.CreateTexture(ramp.image);
    image->SetSprite(&ramp);
    image->fillMethod = FillMethod::Radial360;
    image->fillOrigin = FillOrigin::Bottom;
    // From the bottom, clockwise. 0.375: the bottom-left quarter whole, then a triangle from the left
    // edge's middle up to the diagonal. 0.45: the top-left quarter past its diagonal, a rectangle and a
    // triangle. Counter-clockwise 0.6: both right quarters, then part of the top-left one.
    struct Case {
        float amount;
        bool clockwise;
        float x, y;
        bool filled;
    } cases[] = {
        {0.375f, true, 0.25f, 0.75f, true}, {0.375f, true, 0.1f, 0.45f, true},
        {0.375f, true, 0.1f, 0.2f, true},   {0.375f, true, 0.4f, 0.2f, false},
        {0.45f, true, 0.3f, 0.1f, true},    {0.45f, true, 0.4f, 0.45f, true},
        {0.45f, true, 0.45f, 0.1f, false},  {0.45f, true, 0.75f, 0.25f, false},
        {0.6f, false, 0.75f, 0.25f, true},  {0.6f, false, 0.8f, 0.9f, true},
        {0.6f, false, 0.45f, 0.1f, true},   {0.6f, false, 0.1f, 0.4f, false},
    };
    for (const Case& c : cases) {
        image->fillAmount = c.amount;
        image->fillClockwise = c.clockwise;
        Image shot = Draw();
        Rgba8 seen = At(shot, c.x, c.y);
        std::string where =
            std::to_string(c.amount) + " at " + std::to_string(c.x) + "," + std::to_string(c.y);
        if (!c.filled) {
            EXPECT_EQ(seen, Black) << where;
            continue;
        }
        EXPECT_EQ(seen.b, 255) << where;
        EXPECT_NEAR(seen.r, c.x * 256, 8) << where;
        EXPECT_NEAR(seen.g, c.y * 256, 8) << where;
    }
}

TEST_F(ImageFillTest, PlainImagesFollowTintGroupsAndAspect) {
    image->imageType = ImageType::Simple;
    image->color = Color{0, 0, 1, 1};
    Sprite wide;
    wide.name = "wide";
    wide.image = Image(40, 20, White);
    wide.texture = device.CreateTexture(wide.image);
    image->SetSprite(&wide);
    image->preserveAspect = true; // 200x100 in the middle of the 200x200 rectangle
    Image shot = Draw();
    EXPECT_EQ(At(shot, 0.5f, 0.5f), Blue);
    EXPECT_EQ(At(shot, 0.5f, 0.1f), Black);
    EXPECT_EQ(At(shot, 0.5f, 0.9f), Black);

    // A half-transparent group over it halves the blue.
    image->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    shot = Draw();
    EXPECT_NEAR(At(shot, 0.5f, 0.5f).b, 128, 2);
}
