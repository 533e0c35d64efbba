/*
 * Checks where the UI system puts widgets: anchors, stretching and scaled parents on several
 * screen shapes, the canvas scale in two modes, the way from a screen pixel to a widget and back,
 * and the order of drawing and hit testing. The tests build widgets under a canvas, run a layout
 * through Draw or Layout, and then read the results. ScaleFor needs no layout, as it is given the
 * screen size.
 */
#include "UiTestScene.h"
#include "platform/render/device/HeadlessRenderDevice.h"

#include <functional>

using namespace platform;
using platform::test::UiScene;

namespace {

void ExpectRect(const RectF& actual, const RectF& expected, const std::string& what) {
    constexpr float tolerance = 0.01f;
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.width, expected.width, tolerance) << what;
    EXPECT_NEAR(actual.height, expected.height, tolerance) << what;
}

class LayoutTest : public UiScene {
protected:
    RectTransform* Add(const char* name, Transform* parent = nullptr) {
        return RectTransform::Of(CreateUiObject(name, parent ? parent : canvas->transform()));
    }
};

} // namespace

TEST_F(LayoutTest, AnchorsPlaceWidgetsOnEveryScreenShape) {
    // Pixels per canvas unit with the default blend of width and height (log-average of the two ratios).
    struct Screen {
        int width, height;
        float scale;
    } screens[] = {
        {1280, 720, 1.0f},        // 16:9, the reference
        {1920, 1080, 1.5f},       // 16:9, larger
        {1024, 768, 0.923760f},   // 4:3: sqrt(0.8 * 1.0667)
        {2560, 1080, 1.7320508f}, // 21:9: sqrt(2 * 1.5)
    };

    RectTransform* pause = Add("pause"); // top-right corner, 20 units in
    pause->anchorMin = pause->anchorMax = pause->pivot = {1, 1};
    pause->sizeDelta = {100, 50};
    // The pivot is the top-right corner, so this moves that corner 20 units left and 20 down; the
    // left edge then lies 20 + 100 = 120 units from the screen's right side.
    pause->SetAnchoredPosition({-20, -20});
    RectTransform* bar = Add("bar"); // along the bottom edge, 20 units short of each side, 10 up
    bar->anchorMin = {0, 0};
    bar->anchorMax = {1, 0};
    bar->pivot = {0.5f, 0};
    // Horizontally this is added to the span between the anchors, so -40 leaves 20 units on each
    // side; vertically the anchors coincide and 80 is the height itself.
    bar->sizeDelta = {-40, 80};
    bar->SetAnchoredPosition({0, 10});
    RectTransform* panel = Add("panel"); // centred, fixed size
    panel->sizeDelta = {400, 300};
    RectTransform* inset = Add("inset");
    inset->Stretch(10);
    RectTransform* zoomed = Add("zoomed"); // like panel, at twice the size through its transform's scale
    zoomed->sizeDelta = {400, 300};
    zoomed->transform()->SetLocalScale({2, 2, 1});
    RectTransform* badge = Add("badge", zoomed->transform()); // in the zoomed panel's bottom-left corner
    badge->anchorMin = badge->anchorMax = badge->pivot = {0, 0};
    badge->sizeDelta = {50, 50};
    // The parent's scale doubles offset and size alike: 10 units become 20 and 50 become 100. From
    // the panel's left edge at W / 2 - 400 k that gives W / 2 - 380 k, and the top is at H / 2 +
    // (300 - 20 - 100) k.
    badge->SetAnchoredPosition({10, 10});

    // Expected pixel rectangles (y down) from the screen's size W x H and the scale k.
    struct Expectation {
        RectTransform* widget;
        std::function<RectF(float W, float H, float k)> rect;
    } expectations[] = {
        {pause,
         [](float W, float, float k) {
             return RectF{W - 120 * k, 20 * k, 100 * k, 50 * k};
         }},
        {bar,
         [](float W, float H, float k) {
             return RectF{20 * k, H - 90 * k, W - 40 * k, 80 * k};
         }},
        {panel,
         [](float W, float H, float k) {
             return RectF{W / 2 - 200 * k, H / 2 - 150 * k, 400 * k, 300 * k};
         }},
        {inset,
         [](float W, float H, float k) {
             return RectF{10 * k, 10 * k, W - 20 * k, H - 20 * k};
         }},
        {zoomed,
         [](float W, float H, float k) {
             return RectF{W / 2 - 400 * k, H / 2 - 300 * k, 800 * k, 600 * k};
         }},
        {badge,
         [](float W, float H, float k) {
             return RectF{W / 2 - 380 * k, H / 2 + 180 * k, 100 * k, 100 * k};
         }},
    };

    auto* c = canvas->GetComponent<Canvas>();
    for (const Screen& screen : screens) {
        HeadlessRenderDevice device(screen.width, screen.height);
        // Draw lays the canvas out for this device's size, so Scale and ScreenRect are read after
        // it.
        ui->Draw(device);
        std::string at = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        EXPECT_NEAR(c->Scale(), screen.scale, 1e-4f) << at;
        float W = static_cast<float>(screen.width), H = static_cast<float>(screen.height);
        // The rectangles use the canvas's own scale, not the table's rounded one: 0.0001 off over
        // 400 units is 0.04 pixels, more than ExpectRect tolerates.
        for (const Expectation& e : expectations)
            ExpectRect(e.widget->ScreenRect(), e.rect(W, H, c->Scale()),
                       e.widget->gameObject()->Name() + " at " + at);
    }

    // The canvas-unit rectangle is y up from the bottom-left corner.
    HeadlessRenderDevice reference(1280, 720);
    // The loop ended on 2560x1080; this screen brings the canvas back to 1280x720 units, so the
    // corner 20 units in is (1260, 700).
    ui->Draw(reference);
    EXPECT_EQ(pause->CanvasRect(), (UiRect{{1160, 650}, {1260, 700}}));
}

TEST_F(LayoutTest, ScaleModesFollowWidthHeightOrAFixedFactor) {
    auto* c = canvas->GetComponent<Canvas>();
    struct Case {
        CanvasScaleMode mode;
        float match;
        SizeInt screen;
        float scale;
    } cases[] = {
        {CanvasScaleMode::ScaleWithScreenSize, 0, {2560, 1080}, 2.0f},   // width only
        {CanvasScaleMode::ScaleWithScreenSize, 1, {2560, 1080}, 1.5f},   // height only
        {CanvasScaleMode::ScaleWithScreenSize, 1, {1024, 768}, 1.0667f}, // height only, 4:3
        {CanvasScaleMode::ConstantPixelSize, 0.5f, {2560, 1080}, 3.0f},  // scaleFactor
    };
    // Set for every case, so the first three also show that ScaleWithScreenSize ignores it.
    c->scaleFactor = 3;
    for (const Case& k : cases) {
        c->scaleMode = k.mode;
        c->matchWidthOrHeight = k.match;
        EXPECT_NEAR(c->ScaleFor(k.screen), k.scale, 1e-3f) << k.screen.width << "x" << k.screen.height;
    }
}

TEST_F(LayoutTest, ScreenPositionsRoundTripThroughScaledParents) {
    // A floating stick follows the finger: its pivot must land on the finger's pixel wherever it sits.
    RectTransform* area = Add("area");
    area->anchorMin = {0, 0};
    area->anchorMax = {0.5f, 1};
    area->sizeDelta = {0, 0};
    area->transform()->SetLocalScale({0.5f, 0.5f, 1});
    RectTransform* knob = Add("knob", area->transform());
    knob->sizeDelta = {40, 40};

    HeadlessRenderDevice device(2560, 1080);
    // The canvas is laid out for this screen before a pixel is turned into a position on it; the
    // second Draw then brings ScreenRect up to date.
    ui->Draw(device);
    knob->SetScreenPosition({300, 800});
    ui->Draw(device);
    RectF r = knob->ScreenRect();
    EXPECT_NEAR(r.x + r.width / 2, 300, 0.01f);
    EXPECT_NEAR(r.y + r.height / 2, 800, 0.01f);
    // 40 units, halved by the area's scale, at 1.732 pixels per unit: about 34.64 pixels.
    EXPECT_NEAR(r.width, 40 * 0.5f * 1.7320508f, 0.01f);
    Vector2 local = knob->ScreenToLocal({300, 800});
    EXPECT_NEAR(local.x, knob->rect().Center().x, 0.01f);
    EXPECT_NEAR(local.y, knob->rect().Center().y, 0.01f);
}

TEST_F(LayoutTest, HiddenSubtreesAndHigherCanvasesDecideTheDrawList) {
    GameObject* back = Widget("back", {100, 100}, {50, 50});
    GameObject* hidden = Widget("hidden", {100, 100}, {50, 50});
    Widget("hiddenChild", {0, 0}, {10, 10}, hidden->transform());
    hidden->SetActive(false);
    GameObject* top = CreateCanvas("Top", 5);
    GameObject* front = Widget("front", {100, 100}, {50, 50}, top->transform());
    // Made after the other canvases but with the lowest order, so "under" leading the list shows
    // that creation order does not decide.
    GameObject* below = CreateCanvas("Below", -1);
    GameObject* under = Widget("under", {100, 100}, {50, 50}, below->transform());

    ui->Layout();
    std::vector<std::string> order;
    for (const UiDrawEntry& e : ui->LastLayout().Entries()) order.push_back(e.graphic->gameObject()->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"under", "back", "front"}));
    // Pixel (100, 620) is canvas point (100, 100), the centre that back, front and under share;
    // the one drawn last takes the hit.
    EXPECT_EQ(ui->Raycast({100, 620}), front->GetComponent<Graphic>());
    (void)back;
    (void)under;
}
