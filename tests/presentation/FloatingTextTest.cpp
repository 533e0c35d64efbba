#include "presentation/FloatingText.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/components/Camera.h"
#include "platform/resources/Template.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiObjects.h"
#include "platform/ui/UiSystem.h"
#include "presentation/FloatingTextManager.h"
#include "world/SpawnSystemHelper.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace platform;

namespace {

constexpr float Frame = 1.0f / 64;

// The shape of the game's floating text: a placed root that the manager moves, a label below it, and the
// pool's AutoDestroy that hands it back.
constexpr const char* FloatingTextTemplate = R"({ "name": "FloatingText",
    "components": [
        { "type": "RectTransform", "sizeDelta": [200, 50] },
        { "type": "FloatingText", "floatingText": "Label", "riseDistance": [0, 1], "riseTime": 1,
          "fadeDelay": 0.5, "fadeTime": 0.25 },
        { "type": "AutoDestroy", "onlyDisactive": true, "destroyAfterTime": 1 } ],
    "children": [ { "name": "Label", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "Text", "fontSize": 28, "alignment": "MiddleCenter" } ] } ] })";

class FloatingTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Time::Reset();
        Input::Reset();
        engine.Scenes().RegisterBuilder("Level", [](Scene&) { return true; });
        ASSERT_TRUE(engine.Scenes().SwitchNow("Level"));
        ui = std::make_unique<UiSystem>(engine);

        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag(Camera::MainCameraTag);
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Camera>();

        // The texts go under a panel inset in the canvas, so the placement cannot assume canvas units.
        GameObject* canvas = CreateCanvas("Canvas");
        hud = CreateUiObject("Hud", canvas->transform());
        RectTransform::Of(hud)->Stretch(40);

        std::string syntax;
        textTemplate =
            TemplateRef(Template::Parse(FloatingTextTemplate, "Prefabs/TestFloatingText", &syntax));
        ASSERT_TRUE(textTemplate) << syntax;
        auto* pool = GameObject::Create("Pool")->AddComponent<SpawnSystemHelper>();
        pool->objectsToPreload = {textTemplate};
        pool->objectsToPreloadTimes = {2};
        manager = GameObject::Create("GameManager")->AddComponent<FloatingTextManager>();
        manager->FloatingText = textTemplate;
        manager->textRoot.Reset(hud);
        Frames(1);
    }
    void TearDown() override {
        ui.reset();
        Input::Reset();
        Log::SetQuiet(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(Frame);
    }
    // Where the text's centre is on screen after the frame's layout, in camera screen points (y up).
    Vector2 ShownAt(FloatingText* text) {
        ui->Layout();
        RectF r = text->GetComponent<RectTransform>()->ScreenRect();
        return {r.x + r.width / 2, 720 - (r.y + r.height / 2)};
    }
    FloatingText* LastShown() {
        for (auto* text : FindObjectsOfType<FloatingText>()) return text;
        return nullptr;
    }

    Engine engine;
    std::unique_ptr<UiSystem> ui;
    Camera* camera = nullptr;
    GameObject* hud = nullptr;
    TemplateRef textTemplate;
    FloatingTextManager* manager = nullptr;
};

TEST_F(FloatingTextTest, StaysOverItsWorldPointWhileTheCameraPans) {
    manager->ShowText("25", {2, -1}, {0, 1}, Color::Red(), 30);
    FloatingText* text = LastShown();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->transform()->parent(), hud->transform());
    EXPECT_EQ(text->floatingText->text, "25");
    EXPECT_EQ(text->currentPos, (Vector2{2, 0}));

    // Shown at its place at once, before any frame has laid it out.
    Vector3 expected = camera->WorldToScreenPoint({2, 0, 0});
    Vector2 first = ShownAt(text);
    EXPECT_NEAR(first.x, expected.x, 0.5f);
    EXPECT_NEAR(first.y, expected.y, 0.5f);

    for (int frame = 0; frame < 40; ++frame) {
        camera->transform()->Translate({0.1f, 0.05f, 0});
        Frames(1);
        Vector2 world = text->ShownWorldPoint();
        EXPECT_FLOAT_EQ(world.x, 2); // the rise is straight up from the anchor
        Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
        Vector2 shown = ShownAt(text);
        ASSERT_NEAR(shown.x, screen.x, 0.5f) << "frame " << frame;
        ASSERT_NEAR(shown.y, screen.y, 0.5f) << "frame " << frame;
    }
    EXPECT_LT(ShownAt(text).x, first.x - 100); // the camera went right, so the text went left on screen
}

// A number over an enemy at (or past) the edge of the view is shown whole, just inside the screen's safe
// area.
TEST_F(FloatingTextTest, ANumberAtTheViewsEdgeStaysWholeOnTheScreen) {
    const Vector3 rightEdge = camera->ScreenToWorldPoint({1280, 360, 0});
    const Vector3 leftEdge = camera->ScreenToWorldPoint({0, 360, 0});
    for (float x : {rightEdge.x, rightEdge.x + 2, leftEdge.x - 1}) {
        SCOPED_TRACE(x);
        manager->ShowText("125", {x, 0}, {0, 1}, Color::Red(), 30);
        FloatingText* text = LastShown();
        ASSERT_NE(text, nullptr);
        Frames(1);
        ui->Layout();
        const RectF r = text->GetComponent<RectTransform>()->ScreenRect();
        const ScreenInsets insets = SafeArea::InsetsFor({1280, 720});
        EXPECT_GE(r.x, insets.left - 0.5f);
        EXPECT_LE(r.x + r.width, 1280 - insets.right + 0.5f);
        text->gameObject()->SetActive(false);
    }
}

TEST_F(FloatingTextTest, RisesFadesAndGoesBackToThePool) {
    FloatingTextParameter para;
    para.message = "+5";
    manager->ShowText(para, {0, 0});
    FloatingText* text = LastShown();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->floatingText->text, "+5");
    EXPECT_EQ(text->currentPos, para.localTextOffset);
    EXPECT_EQ(text->floatingText->color, para.textColor);

    Frames(32); // 0.5 s: risen most of the way, not yet fading
    EXPECT_GT(text->RiseOffset().y, 0.7f);
    EXPECT_FLOAT_EQ(text->floatingText->color.a, 1);
    Frames(8); // half-way through the fade
    EXPECT_FLOAT_EQ(text->floatingText->color.a, 0.5f);
    EXPECT_FLOAT_EQ(text->floatingText->color.r, para.textColor.r);
    Frames(24);
    EXPECT_TRUE(text->gameObject()->activeSelf());
    Frames(1); // a frame plus the template's second after it was shown
    EXPECT_FALSE(text->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(text->RiseOffset().y, 1);
}

TEST_F(FloatingTextTest, WithoutATemplateNothingIsShown) {
    manager->FloatingText = TemplateRef();
    LogCapture capture;
    manager->ShowText("MESSAGE", {0, 0}, {0, 1}, Color::Yellow(), 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Need place FloatingText to GameManage object"));
    EXPECT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(LastShown(), nullptr);
}

} // namespace
