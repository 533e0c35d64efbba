/*
 * Checks the ways the camera is placed and sized: following the player, being dragged by finger or
 * mouse, carrying decoration along, and fitting a fixed width to the window. The shared fixture
 * builds a level with a game manager, a player and a main camera, and feeds input to the engine at
 * the start of each frame. Tests move the player or queue input events, step a frame and compare
 * the camera's position. Tests of the fitted width build their own engine and a headless device
 * instead, since they need windows of different shapes.
 */
#include "platform/render/components/Camera.h"

#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/components/RenderSystem.h"
#include "platform/render/device/HeadlessRenderDevice.h"
#include "player/PlayerController.h"
#include "presentation/CameraController.h"
#include "presentation/CameraFollow.h"
#include "presentation/FixedCamera.h"
#include "presentation/FollowCamera.h"
#include "support/TestRunMode.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

using namespace platform;

namespace {

// 1280x720 with a half view height of 3.796875: the view is 6.75 units to each side of the camera.
constexpr float halfHeight = 3.796875f;
// Derived from the line above, 3.796875 * 1280 / 720 = 6.75, so the two must be changed together.
// Expected positions at a limit are that limit plus or minus this value.
constexpr float halfWidth = 6.75f;

// A level with a game manager, a player and the main camera at (0, 0, -10), with input read each frame.
class CameraRig : public ::testing::Test {
protected:
    // Advances the input state at the start of each engine frame, so events queued before Frame()
    // are seen by the components in that same frame.
    class InputFrame : public EngineSystem {
    public:
        void BeginFrame() override { Input::BeginFrame(); }
    };

    void SetUp() override {
        Log::SetQuiet(true);
        Time::Reset();
        // Input is shared by all tests in the process; it is cleared here and in TearDown so a
        // press left over from one test cannot start a drag in the next.
        Input::Reset();
        engine.AddSystem(&input);
        engine.Scenes().RegisterBuilder("Playing", [](Scene&) { return true; });
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
        level = GameObject::Create("GameManager")->AddComponent<GameManager>();
        player = GameObject::Create("Player")->AddComponent<PlayerController>();
        view = GameObject::Create("Main Camera");
        view->SetTag(Camera::MainCameraTag);
        view->transform()->SetPosition({0, 0, -10});
        camera = view->AddComponent<Camera>();
        camera->orthographicSize = halfHeight;
    }
    void TearDown() override {
        engine.RemoveSystem(&input);
        Input::Reset();
        Log::SetQuiet(false);
    }

    void Frame() { engine.Frame(1.0f / 60); }
    void PlacePlayer(float x, float y = 0) { player->transform()->SetPosition({x, y, 0}); }
    Vector3 ViewAt() const { return view->transform()->position(); }

    // Declared before the engine and therefore destroyed after it, since the engine is given its
    // address. TearDown also takes it out of the engine explicitly.
    InputFrame input;
    Engine engine;
    GameManager* level = nullptr;
    PlayerController* player = nullptr;
    GameObject* view = nullptr;
    Camera* camera = nullptr;
};

class CameraFollowTest : public CameraRig {
protected:
    void SetUp() override {
        // The base setup must run first, as it creates the camera object the component is added
        // to.
        CameraRig::SetUp();
        follow = view->AddComponent<CameraFollow>();
    }
    CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, CoversItsShareOfTheWayEachFrame) {
    struct Case {
        float smooth;
        int frames;
        float x;
    };
    // Each frame covers smooth times the remaining distance, with smooth held between 0 and 1. At
    // 0.1 the view goes from 0 to 1, then adds a tenth of the remaining 9 to reach 1.9.
    const Case cases[] = {
        {1, 1, 10},                     // snaps
        {0.1f, 1, 1},                   // a tenth of 10
        {0.1f, 2, 1.9f}, {1.5f, 1, 10}, // clamped to a snap
        {-1, 3, 0},                     // clamped to standing still
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.smooth);
        // Every case starts again from x 0; otherwise it would continue from where the last one
        // ended.
        view->transform()->SetPosition({0, 0, -10});
        follow->smooth = c.smooth;
        PlacePlayer(10, 2);
        for (int i = 0; i < c.frames; ++i) Frame();
        EXPECT_NEAR(ViewAt().x, c.x, 1e-4f);
        EXPECT_EQ(ViewAt().y, 0) << "no vertical following by default";
        EXPECT_EQ(ViewAt().z, -10);
    }
    EXPECT_EQ(CameraFollow::Instance(), follow);
}

// The view leads the player by lookAhead in the facing direction, taken at once when the level starts and
// turned round at lookAheadSpeed when the player turns; the level's limits still bound it.
TEST_F(CameraFollowTest, TheViewLeadsWhereThePlayerFaces) {
    // The lead is a signed distance added to the player's x. Turning takes it from +2.5 to -2.5, 5
    // units at 6 a second, or 50 frames, so the 60 frames run below are enough.
    follow->lookAhead = 2.5f;
    follow->lookAheadSpeed = 6;
    PlacePlayer(10);
    Frame();
    EXPECT_NEAR(ViewAt().x, 12.5f, 1e-4f) << "facing right from the start";
    player->Flip(); // now facing left
    Frame();
    EXPECT_NEAR(ViewAt().x, 12.5f - 6.0f / 60, 1e-4f) << "one frame of the turn";
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(ViewAt().x, 7.5f, 1e-4f) << "the whole lead the other way";
    // Player and lead together ask for -4 - 2.5 = -6.5, but the view's centre may not go below -5
    // + 6.75 = 1.75.
    PlacePlayer(-4); // by the left end: the lead cannot show past the limit
    Frame();
    EXPECT_NEAR(ViewAt().x, -5 + halfWidth, 1e-4f);
}

TEST_F(CameraFollowTest, ViewStaysInsideItsLimitsAndAWaveCanNarrowThem) {
    struct Case {
        const char* what;
        float minX, maxX; // NAN: the default limits
        float playerX;
        float cameraX;
    };
    // NaN marks a case that uses the default limits. It compares unequal even to itself, so the
    // loop has to test it with isnan.
    const float deflt = NAN;
    // The centre is kept between left limit + 6.75 and right limit - 6.75, by default 1.75 to
    // 43.25. Limits 10 to 20 cross over, giving 16.75 and 13.25, and the lower bound is tried
    // first: 15 is below 16.75 and goes there, while 18 is not, but exceeds 13.25 and goes there.
    const Case cases[] = {
        {"inside", deflt, deflt, 20, 20},
        {"past limitRight - half width", deflt, deflt, 60, 50 - halfWidth},
        {"before limitLeft + half width", deflt, deflt, -20, -5 + halfWidth},
        {"narrower than the view, below the lower bound", 10, 20, 15, 16.75f},
        {"narrower than the view, any other value", 10, 20, 18, 13.25f},
        {"wide temporary limits", 0, 30, 28, 30 - halfWidth},
        {"back to the defaults", deflt, deflt, 15, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::isnan(c.minX))
            follow->SetDefaultLimit();
        else
            follow->TempLimitCamera(c.minX, c.maxX);
        PlacePlayer(c.playerX);
        Frame();
        EXPECT_NEAR(ViewAt().x, c.cameraX, 1e-4f);
    }
    EXPECT_EQ(follow->_min.y, -3) << "a wave leaves the vertical limits alone";
    EXPECT_EQ(follow->_max.y, 5);
}

TEST_F(CameraFollowTest, FollowsVerticallyWithinLimitsOnlyWhenAskedAndNotUnderManualControl) {
    follow->followY = true;
    // The player's -2 plus 0.5 asks for y -1.5, while the lowest allowed centre is -3 + 3.796875 =
    // 0.796875, so the limit wins at first.
    follow->offset = {0, 0.5f};
    PlacePlayer(8, -2);
    Frame();
    EXPECT_NEAR(ViewAt().x, 8, 1e-4f);
    EXPECT_NEAR(ViewAt().y, -3 + halfHeight, 1e-4f) << "-1.5 is below the lowest view centre";
    follow->limitDown = -10;
    // Puts the changed limitDown in force. The lowest centre is now about -6.2, so -1.5 is no
    // longer cut off.
    follow->SetDefaultLimit();
    Frame();
    EXPECT_NEAR(ViewAt().y, -1.5f, 1e-4f) << "the offset is added to the player";

    // Under manual control the follower must leave the view at 8 although the player is now far
    // away at 30.
    follow->manualControl = true;
    PlacePlayer(30, 0);
    Frame();
    EXPECT_NEAR(ViewAt().x, 8, 1e-4f);
}

TEST_F(CameraRig, DecorationOnTheCameraKeepsUpEvenWhenItsTurnComesFirst) {
    // Made before the follow camera, so its late step runs first in every frame.
    auto* decoration = GameObject::Create("Backdrop");
    decoration->transform()->SetPosition({3, 2, 5});
    auto* rides = decoration->AddComponent<FollowCamera>();
    // The view moves only after the decoration's own late step, so a decoration that merely copied
    // the position it found would be a frame behind, at 0 instead of 12.
    view->AddComponent<CameraFollow>();
    PlacePlayer(12);
    Frame();
    EXPECT_EQ(ViewAt().x, 12);
    // x comes from the camera and z becomes 0, while y keeps its own 2 until followY is set.
    EXPECT_EQ(decoration->transform()->position(), (Vector3{12, 2, 0}));
    rides->followY = true;
    PlacePlayer(20, 4);
    Frame();
    EXPECT_EQ(decoration->transform()->position(), (Vector3{20, 0, 0}))
        << "on the camera, which stays at y 0";
}

class CameraControllerTest : public CameraRig {
protected:
    void SetUp() override {
        CameraRig::SetUp();
        view->transform()->SetPosition({10, 0, -10});
        drag = view->AddComponent<CameraController>();
        // The controller does not work from the first moment, so a few frames are allowed for it
        // to get ready. The limit of three keeps a controller that never does from hanging the
        // test.
        for (int i = 0; i < 3 && !drag->allowWorking; ++i) Frame();
        ASSERT_TRUE(drag->allowWorking);
        // Dragging is accepted only while the level is in the Playing state.
        level->State = GameState::Playing;
    }
    CameraController* drag = nullptr;
};

TEST_F(CameraControllerTest, DraggingLeftMovesTheViewRightWithinItsLimits) {
    struct Case {
        const char* what;
        bool finger;
        float distanceScale;
        float limitRight;
        float fromX, toX; // window pixels
        float targetX;
    };
    // One window pixel is worth 0.01 units times distanceScale, and the view moves against the
    // pointer. 300 pixels left give 10 + 3 = 13; at scale 2 they would give 16, but the limit 20 -
    // 6.75 = 13.25 cuts that short.
    const Case cases[] = {
        {"300 pixels left", true, 1, 1000, 700, 400, 13},
        {"300 pixels right, with the mouse", false, 1, 1000, 400, 700, 7},
        {"scaled", true, 0.5f, 1000, 700, 400, 11.5f},
        {"clamped at limitRight - half width", true, 2, 20, 700, 400, 20 - halfWidth},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view->transform()->SetPosition({10, 0, -10});
        // The target is reset together with the position, or the view would drift towards the last
        // case's target during the press frame.
        drag->target = {10, 0, -10};
        drag->distanceScale = c.distanceScale;
        drag->limitRight = c.limitRight;
        Input::QueueEvent(c.finger ? InputEvent::FingerPressed(1, {c.fromX, 300})
                                   : InputEvent::MousePressed(MouseButton::Left, {c.fromX, 300}));
        Frame();
        ASSERT_TRUE(drag->isDragging);
        // The view's x at the moment of the press is the base that the drag distance is added to.
        EXPECT_EQ(drag->beginCamreaPosX, 10);
        Input::QueueEvent(c.finger ? InputEvent::FingerMoved(1, {c.toX, 300})
                                   : InputEvent::MouseMoved({c.toX, 300}));
        Frame();
        EXPECT_NEAR(drag->target.x, c.targetX, 1e-4f);
        EXPECT_EQ(ViewAt().x, 10) << "the new target is eased to from the next frame on";
        Input::QueueEvent(c.finger ? InputEvent::FingerReleased(1, {c.toX, 300})
                                   : InputEvent::MouseReleased(MouseButton::Left, {c.toX, 300}));
        // The first frame that eases towards the new target: for 13 the view goes from 10 to 10 +
        // 3 * 0.04 = 10.12.
        Frame();
        EXPECT_FALSE(drag->isDragging);
        // moveSpeed 2 times the 1/50 s physics step: 4 % of the way each frame, whatever the frame time.
        EXPECT_NEAR(ViewAt().x, 10 + (c.targetX - 10) * 0.04f, 1e-4f);
    }
}

TEST_F(CameraControllerTest, OutsidePlayingInputIsIgnoredButTheViewKeepsEasing) {
    // Set by hand, so there is something to ease to although no drag is accepted.
    drag->target = {12, 0, -10};
    level->State = GameState::Pause;
    Input::QueueEvent(InputEvent::FingerPressed(1, {700, 300}));
    Frame();
    Input::QueueEvent(InputEvent::FingerMoved(1, {100, 300}));
    Frame();
    EXPECT_FALSE(drag->isDragging);
    EXPECT_EQ(drag->target.x, 12);
    // Two frames have passed and each leaves 96 % of the gap: 2 * 0.96 * 0.96 = 1.8432, which puts
    // the view at 10.1568.
    EXPECT_NEAR(ViewAt().x, 12 - 2 * 0.96f * 0.96f, 1e-4f);
}

TEST(FixedCameraTest, EveryScreenShapeSeesTheReferenceWidth) {
    struct Case {
        const char* what;
        int width, height;
        std::optional<Vector2> reference; // none: no game mode
        float size;
    };
    // The half height is 3.8 times the reference shape over the window's shape. A 4:3 window gets
    // about 5.07 and a 2400x1080 one 3.04. Without a game mode the camera keeps the 5 it was
    // created with.
    const Case cases[] = {
        {"4:3", 1024, 768, Vector2{1280, 720}, 3.8f * (16.0f / 9) / (4.0f / 3)},
        {"the reference shape", 1920, 1080, Vector2{1280, 720}, 3.8f},
        {"wider than the reference sees less height", 2400, 1080, Vector2{1280, 720},
         3.8f * (16.0f / 9) / (2400.0f / 1080)},
        {"no game mode: untouched", 1024, 768, std::nullopt, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log::SetQuiet(true);
        Engine engine;
        HeadlessRenderDevice device(c.width, c.height);
        // Takes the engine and the device by reference, so it is declared after both and destroyed
        // before them.
        RenderSystem render(engine, device);
        engine.Scenes().RegisterBuilder("Playing", [](Scene&) { return true; });
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
        TestRunMode run;
        if (c.reference) run.resolution = *c.reference;
        auto* view = GameObject::Create("Main Camera");
        view->SetTag(Camera::MainCameraTag);
        auto* camera = view->AddComponent<Camera>();
        auto* fixed = view->AddComponent<FixedCamera>();
        engine.Frame(1.0f / 60);
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-4f);
        if (c.reference) {
            // Both figures are half widths, about 6.76 units: fixedWidth counts from the centre to
            // one side, like the camera's own value.
            EXPECT_NEAR(camera->orthographicHalfWidth(), 3.8f * 16 / 9, 1e-4f);
            EXPECT_NEAR(fixed->fixedWidth, 3.8f * 16 / 9, 1e-4f);
        }
        Log::SetQuiet(false);
    }
}

// A window resized mid-level keeps the same stretch of the field: the view is fitted again, the ground stays
// at the bottom of a taller view and a wider one loses height about its middle.
TEST(FixedCameraTest, AResizedWindowIsFittedAgainAboveTheSameGround) {
    Log::SetQuiet(true);
    Engine engine;
    HeadlessRenderDevice device(1280, 720);
    RenderSystem render(engine, device);
    engine.Scenes().RegisterBuilder("Playing", [](Scene&) { return true; });
    ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
    TestRunMode run;
    run.resolution = Vector2{1280, 720};
    auto* view = GameObject::Create("Main Camera");
    view->SetTag(Camera::MainCameraTag);
    view->transform()->SetPosition({3, 0, -10});
    auto* camera = view->AddComponent<Camera>();
    view->AddComponent<FixedCamera>()->orthographicSize = 5;
    engine.Frame(1.0f / 60);
    // Hides the file's constant of the same name: with a half height of 5 this view reaches about
    // 8.89 units to each side.
    const float halfWidth = 5 * 16.0f / 9;
    struct Shape {
        int width, height;
    };
    // At 1024x768 the half height grows to about 6.67 and the view rises by 1.67 to keep its
    // bottom at -5. At 2560x1080 it shrinks to 3.75 and the view must come back to y 0. The last
    // shape checks that nothing is left over from the earlier ones.
    for (Shape shape : {Shape{1024, 768}, Shape{2560, 1080}, Shape{1280, 720}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        device.Resize(shape.width, shape.height);
        engine.Frame(1.0f / 60);
        EXPECT_NEAR(camera->orthographicHalfWidth(), halfWidth, 1e-3f);
        const float bottom = view->transform()->position().y - camera->orthographicSize;
        // At the reference shape rounding may put the size just over 5, but either branch then
        // holds: a half height of 5 with its bottom at -5 has its middle at 0.
        if (camera->orthographicSize > 5)
            EXPECT_NEAR(bottom, -5, 1e-3f) << "the same ground at the bottom, more sky above";
        else
            EXPECT_NEAR(view->transform()->position().y, 0, 1e-4f) << "less height, about the middle";
        // Fitting may change only the height of the view's centre, never where it stands along the
        // field.
        EXPECT_FLOAT_EQ(view->transform()->position().x, 3);
    }
    Log::SetQuiet(false);
}

} // namespace
