/*
 * Checks text by the pixels it lights. Shot renders the UI to an image and LitBox measures the lit
 * area, which is compared with the widget's rectangle or with the place an overlay label was
 * given. Overlay labels are queued by a component's Update, so a Frame has to run before the shot.
 */
#include "platform/ui/Text.h"

#include "UiTestScene.h"
#include "platform/render/device/HeadlessRenderDevice.h"
#include "platform/ui/OverlayText.h"

#include <algorithm>

using namespace platform;
using platform::test::UiScene;

namespace {

// The box around every pixel that is not background black.
RectF LitBox(const Image& shot) {
    // The minimums start past the far edges and the maximums at -1, so the first lit pixel sets
    // all four, and x1 stays -1 when nothing is lit.
    int x0 = shot.Width(), y0 = shot.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x) {
            Rgba8 p = shot.At(x, y);
            // Very dim pixels count as background: a sum of 59 is skipped, 60 is lit.
            if (p.r + p.g + p.b < 60) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    if (x1 < 0) return {};
    // Both ends are lit pixels, hence the + 1: columns 10 to 12 are 3 wide.
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(y1 - y0 + 1)};
}

Image Shot(UiSystem& ui, HeadlessRenderDevice& device) {
    device.BeginFrame(Color::Black());
    ui.Draw(device);
    Image shot = device.Screenshot();
    device.Present();
    return shot;
}

class OverlayWriter : public Component {
public:
    void Update() override { OverlayText::Draw("16.7 ms", Vector2{4, 4}, 14, Color{0, 0, 0.5f, 1}); }
};

class TextTest : public UiScene {};

} // namespace

TEST_F(TextTest, LabelsSitWhereTheirAlignmentPutsThemAndGrowWithTheCanvas) {
    GameObject* object = CreateUiObject("label", canvas->transform());
    RectTransform::Of(object)->sizeDelta = {400, 200};
    auto* text = object->AddComponent<Text>();
    text->text = "Level 4";
    text->fontSize = 40;

    HeadlessRenderDevice small(1280, 720), large(1920, 1080);
    struct Case {
        TextAnchor alignment;
        // Which edges of the lit box must touch the widget's box (left/top, centre, right/bottom).
        int horizontal, vertical;
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 0},
        {TextAnchor::MiddleCenter, 1, 1},
        {TextAnchor::LowerRight, 2, 2},
    };
    for (const Case& c : cases) {
        text->alignment = c.alignment;
        for (HeadlessRenderDevice* device : {&small, &large}) {
            RectF lit = LitBox(Shot(*ui, *device));
            // Read after Shot, whose Draw laid the widget out for this device. The box is 200
            // units high, so height / 200 is the canvas scale and the slack comes to 12 pixels on
            // the small screen, 18 on the large.
            RectF box = text->rectTransform()->ScreenRect();
            // Glyphs sit inside their line box, a few pixels from its edges.
            float slack = 0.3f * box.height / 200 * 40;
            auto check = [&](int where, float litLow, float litSize, float low, float size,
                             const char* axis) {
                // Compares low edges for 0, middles for 1 and high edges for 2: a lit run from
                // 500, 200 long, gives 500, 600 or 700.
                float litAt = where == 0 ? litLow : where == 1 ? litLow + litSize / 2 : litLow + litSize;
                float boxAt = where == 0 ? low : where == 1 ? low + size / 2 : low + size;
                EXPECT_NEAR(litAt, boxAt, slack) << axis << " of alignment " << static_cast<int>(c.alignment)
                                                 << " at " << device->DrawableSize().width;
            };
            check(c.horizontal, lit.x, lit.width, box.x, box.width, "x");
            check(c.vertical, lit.y, lit.height, box.y, box.height, "y");
        }
    }
    // The same label on the larger screen is 1.5 times as large.
    text->alignment = TextAnchor::UpperLeft;
    RectF atSmall = LitBox(Shot(*ui, small)), atLarge = LitBox(Shot(*ui, large));
    EXPECT_NEAR(atLarge.width / atSmall.width, 1.5f, 0.08f);
    EXPECT_NEAR(atLarge.height / atSmall.height, 1.5f, 0.1f);
}

TEST_F(TextTest, OverlayLabelsShowForTheFrameTheyAreDrawnIn) {
    auto* writer = GameObject::Create("GameMode")->AddComponent<OverlayWriter>();
    HeadlessRenderDevice device(1280, 720);
    Frame();
    // Stops the test here if nothing was queued, as the next line reads the first entry.
    ASSERT_EQ(OverlayText::Pending().size(), 1u);
    EXPECT_EQ(OverlayText::Pending()[0].style.size, 14);
    Image shot = Shot(*ui, device);
    RectF lit = [&] {
        // The label is dark blue on black: look for any blue.
        Image blue = shot;
        // Whitening pixels with blue above 30 gets the label's dim edges past LitBox's limit: a
        // blue of 40 alone would be skipped there.
        for (auto& p : blue.Pixels()) p = p.b > 30 ? Rgba8{255, 255, 255, 255} : Rgba8{0, 0, 0, 255};
        return LitBox(blue);
    }();
    EXPECT_GE(lit.x, 4);
    EXPECT_LE(lit.x, 8);
    EXPECT_GE(lit.y, 4);
    EXPECT_LE(lit.Bottom(), 4 + 20);

    // With its writer disabled nothing queues the label again, so an empty list shows that the
    // last frame's label was dropped.
    writer->SetEnabled(false);
    Frame();
    EXPECT_TRUE(OverlayText::Pending().empty()) << "drawn once, gone the next frame";
}
