/*
 * Checks how sprites are ordered by their height on screen and how backdrop layers slide by
 * shifting their texture offset. The fixture sets up an engine with a bare scene and a main
 * camera; a test adds its objects, moves them or the camera, steps whole frames and then reads
 * sortingOrder or mainTextureOffset. Components that act when enabled are configured on an
 * inactive object first and switched on afterwards. Parallax tests run one frame before moving
 * anything, because travel is measured from where the target stands then. The last test repeats
 * the checks on the real backdrop templates.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/art/SpriteLibrary.h"
#include "platform/render/components/Camera.h"
#include "platform/render/components/RenderSystem.h"
#include "platform/render/components/RigRenderer.h"
#include "platform/render/components/SpriteRenderer.h"
#include "platform/render/device/HeadlessRenderDevice.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "presentation/BackGroundControllerX.h"
#include "presentation/FollowCamera.h"
#include "presentation/ParallaxBackground.h"
#include "presentation/SortingOrderLayer.h"

#include <gtest/gtest.h>
#include <string>

using namespace platform;

namespace {

// An empty level with the main camera at (4, 0, -10).
class BackdropScene : public ::testing::Test {
protected:
    // Quiet logging and the clock are shared by the whole process, so the clock is reset here and
    // logging is restored in TearDown. The builder has to be registered before the switch that
    // asks for it by name.
    void SetUp() override {
        Log::SetQuiet(true);
        Time::Reset();
        engine.Scenes().RegisterBuilder("Playing", [](Scene&) { return true; });
        ASSERT_TRUE(engine.Scenes().SwitchNow("Playing"));
        view = GameObject::Create("Main Camera");
        view->SetTag(Camera::MainCameraTag);
        view->transform()->SetPosition({4, 0, -10});
        view->AddComponent<Camera>()->orthographicSize = 3.8f;
    }
    void TearDown() override { Log::SetQuiet(false); }

    void Frame(float seconds = 1.0f / 60) { engine.Frame(seconds); }
    void MoveCameraBy(float dx) { view->transform()->Translate({dx, 0, 0}); }
    // A layer quad whose texture already sits at v = 0.7.
    SpriteRenderer* Layer(const char* name) {
        // The 0.7 is there to be noticed: a scroller that overwrote the whole offset instead of
        // only u would lose it.
        auto* layer = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        layer->material.mainTextureOffset = {0, 0.7f};
        return layer;
    }
    // An object held inactive, so fields can be set before it is first enabled.
    GameObject* Inactive(const char* name, float y) {
        // The last argument creates the object switched off. The caller adds components, sets
        // their fields and then calls SetActive(true), so the first enabling already sees the
        // final values.
        auto* object = SceneManager::Current()->GetActiveScene().CreateGameObject(name, nullptr, false);
        object->transform()->SetPosition({0, y, 0});
        return object;
    }

    Engine engine;
    GameObject* view = nullptr;
};

// Allows for float rounding in products such as 13 * 0.1. Values summed over hundreds of frames
// get a wider 1e-3 below.
constexpr float tolerance = 1e-4f;

using SortingOrderLayerTest = BackdropScene;

TEST_F(SortingOrderLayerTest, LowerStandsNearerWithHalvesRoundedToEven) {
    struct Case {
        float y;
        float step;
        int offsetOrder;
        int order;
    };
    // The expected orders follow round(-y / step) + offsetOrder. For y -1.1 and step 0.05 that is
    // 22 + 10 = 32. Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and 0.5 gives 0,
    // leaving just the offset 3.
    const Case cases[] = {
        {-1.0f, 0.05f, 10, 30}, {-1.1f, 0.05f, 10, 32}, // lower: drawn in front
        {-2.5f, 1, 0, 2},       {-3.5f, 1, 0, 4},       {2.5f, 1, 0, -2},
        {-0.5f, 1, 3, 3},       {0, 0, 7, 7}, // a zero step gives no height order rather than an undefined
                                              // one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " step " << c.step);
        auto* object = Inactive("Walker", c.y);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        auto* sorting = object->AddComponent<SortingOrderLayer>();
        sorting->step = c.step;
        sorting->offsetOrder = c.offsetOrder;
        sorting->updateType = SortingOrderLayer::UPDATE_TYPE::OnEnable;
        // Enabling computes the order, so it must come after step, offsetOrder and updateType are
        // set. No frame is run before the checks.
        object->SetActive(true);
        EXPECT_EQ(sorting->spriteRenderer.Get(), renderer) << "the own renderer when unset";
        EXPECT_EQ(renderer->sortingOrder, c.order);
    }
}

TEST_F(SortingOrderLayerTest, UpdateTypeDecidesWhenTheOrderIsComputedAgain) {
    using Type = SortingOrderLayer::UPDATE_TYPE;
    struct Case {
        Type type;
        int afterWalking;    // order 0.3 s after walking from y = -1 to y = -2 (step 0.05)
        int afterReenabling; // after switching off and on there
        bool componentKept;
    };
    // None computes once and then removes the component, so nothing is left to react to walking or
    // re-enabling. Update catches up by itself, from 1 / 0.05 = 20 to 2 / 0.05 = 40. OnEnable
    // holds 20 until the object is switched on again.
    const Case cases[] = {
        {Type::None, 20, 20, false},
        {Type::Update, 40, 40, true},
        {Type::OnEnable, 20, 40, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto* object = Inactive("Walker", -1);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        object->AddComponent<SortingOrderLayer>()->updateType = c.type;
        object->SetActive(true);
        EXPECT_EQ(renderer->sortingOrder, 20) << "set at once when enabled";
        Frame();
        object->transform()->SetPosition({0, -2, 0});
        // The test asks only that the new order is there after 0.3 s, not on the very next frame.
        for (int i = 0; i < 18; ++i) Frame(); // 0.3 s
        EXPECT_EQ(renderer->sortingOrder, c.afterWalking);
        EXPECT_EQ(object->GetComponent<SortingOrderLayer>() != nullptr, c.componentKept);
        object->SetActive(false);
        // At y -3 the order would be 60, a value no case expects, so an update that ran while
        // switched off would show. The object goes back to -2 before it is enabled again.
        object->transform()->SetPosition({0, -3, 0});
        for (int i = 0; i < 18; ++i) Frame();
        EXPECT_EQ(renderer->sortingOrder, c.afterWalking) << "no updates while switched off";
        object->transform()->SetPosition({0, -2, 0});
        object->SetActive(true);
        EXPECT_EQ(renderer->sortingOrder, c.afterReenabling);
    }
}

TEST_F(SortingOrderLayerTest, CharacterRigSortsByItsRootRenderer) {
    // With a rig attached, the same order has to reach both the character's own renderer and the
    // rig's root renderer: 1.5 / 0.05 = 30.
    auto* character = GameObject::Create("Soldier");
    character->transform()->SetPosition({0, -1.5f, 0});
    auto* own = character->AddComponent<SpriteRenderer>();
    RigRenderer* rig = RigRenderer::Attach(GameObject::Create("Rig", character->transform()));
    ASSERT_NE(rig->rootRenderer(), nullptr);
    // Switched off before the sorting component is added, so that its skeleton is already set when
    // the order is computed on enabling.
    character->SetActive(false);
    auto* sorting = character->AddComponent<SortingOrderLayer>();
    sorting->updateType = SortingOrderLayer::UPDATE_TYPE::OnEnable;
    sorting->skeleton = rig;
    character->SetActive(true);
    EXPECT_EQ(own->sortingOrder, 30);
    EXPECT_EQ(rig->rootRenderer()->sortingOrder, 30);
}

using ParallaxTest = BackdropScene;

TEST_F(ParallaxTest, LayersSlideByTheirShareOfTheCameraTravelAndWrap) {
    auto* backdrop = GameObject::Create("Backdrop")->AddComponent<ParallaxBackground>();
    SpriteRenderer* far = Layer("Far");
    SpriteRenderer* near = Layer("Near");
    // The entry without a renderer must be passed over without disturbing the two real layers.
    backdrop->Backgrounds = {{far, 0.1f}, {near, 0.25f}, {nullptr, 1}};
    // The first frame records the camera's x as the start; moving the camera before it would hide
    // that part of the travel.
    Frame();
    EXPECT_EQ(backdrop->startPosX, 4) << "travel counts from where the camera starts";
    struct Case {
        float travel; // from the start
        float farU, nearU;
    };
    // u is travel times the layer's share with the whole widths dropped and the sign kept. Travel
    // 13 gives 1.3 and 3.25, leaving 0.3 and 0.25; travel -3 gives -0.3 and -0.75, which stay
    // negative.
    const Case cases[] = {{5, 0.5f, 0.25f}, {10, 0, 0.5f}, {-3, -0.3f, -0.75f}, {13, 0.3f, 0.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.travel);
        // Set from the start position, not from the previous case, so the offset must depend on
        // total travel and the cases do not build on each other.
        view->transform()->SetPosition({4 + c.travel, 0, -10});
        Frame();
        EXPECT_NEAR(far->material.mainTextureOffset.x, c.farU, tolerance);
        EXPECT_NEAR(near->material.mainTextureOffset.x, c.nearU, tolerance);
        EXPECT_EQ(far->material.mainTextureOffset.y, 0.7f) << "v is kept";
    }
}

TEST_F(ParallaxTest, FollowsItsOwnTargetWhenGivenOne) {
    auto* walker = GameObject::Create("Walker");
    walker->transform()->SetPosition({-2, 0, 0});
    auto* backdrop = GameObject::Create("Backdrop")->AddComponent<ParallaxBackground>();
    SpriteRenderer* layer = Layer("Layer");
    backdrop->Backgrounds = {{layer, 0.1f}};
    backdrop->target = walker;
    Frame();
    walker->transform()->SetPosition({1, 0, 0});
    // Only the walker's 3 units may count: 3 * 0.1 = 0.3. Had the camera's 50 units been used, u
    // would be 5.0, which wraps to about 0.
    MoveCameraBy(50);
    Frame();
    EXPECT_NEAR(layer->material.mainTextureOffset.x, 0.3f, tolerance);
}

TEST_F(ParallaxTest, ControllerScrollsByItselfInTheChosenStep) {
    using Follow = BackGroundControllerX::Follow;
    // Both time bases must give the same result, which holds because the frames below are as long
    // as one physics step.
    for (Follow timeBase : {Follow::FixedUpdate, Follow::Update}) {
        SCOPED_TRACE(static_cast<int>(timeBase));
        auto* scroller = GameObject::Create("Menu backdrop")->AddComponent<BackGroundControllerX>();
        scroller->timeBase = timeBase;
        scroller->Background = Layer("Back");
        scroller->Midground = Layer("Mid");
        scroller->Forceground = Layer("Front");
        // x grows by 1 a second and the layers move 0.1, 0.2 and 0.3 widths per unit of x, so 3 s
        // give 0.3, 0.6 and 0.9, all still short of a wrap.
        for (int i = 0; i < 150; ++i) Frame(1.0f / 50); // 3 s, one physics step a frame
        EXPECT_NEAR(scroller->Background->material.mainTextureOffset.x, 0.3f, tolerance);
        EXPECT_NEAR(scroller->Midground->material.mainTextureOffset.x, 0.6f, tolerance);
        EXPECT_NEAR(scroller->Forceground->material.mainTextureOffset.x, 0.9f, tolerance);
        EXPECT_EQ(scroller->Background->material.mainTextureOffset.y, 0.7f);
        for (int i = 0; i < 450; ++i) Frame(1.0f / 50); // 12 s in all: 1.2, 2.4 and 3.6 widths
        EXPECT_NEAR(scroller->x, 12, 1e-3f);
        EXPECT_NEAR(scroller->Background->material.mainTextureOffset.x, 0.2f, 1e-3f) << "wrapped past 1";
        EXPECT_NEAR(scroller->Midground->material.mainTextureOffset.x, 0.4f, 1e-3f);
        EXPECT_NEAR(scroller->Forceground->material.mainTextureOffset.x, 0.6f, 1e-3f);

        // The other step moves nothing.
        const float x = scroller->x;
        // Calls the step that was not chosen directly. If it moved x as well, a scroller would
        // advance twice in a frame that runs both.
        if (timeBase == Follow::FixedUpdate)
            scroller->Update();
        else
            scroller->FixedUpdate();
        EXPECT_EQ(scroller->x, x);
        // The scene lives on through both passes, so the first scroller is switched off before the
        // second is made.
        scroller->gameObject()->SetActive(false);
    }
}

TEST_F(ParallaxTest, ControllerFollowsTheCameraWhenNotScrollingByItself) {
    auto* scroller = GameObject::Create("Backdrop")->AddComponent<BackGroundControllerX>();
    scroller->autoScrolling = false;
    // Leaving Midground unset checks that a missing layer is tolerated and the other two still
    // move.
    scroller->Background = Layer("Back");
    scroller->Forceground = Layer("Front"); // no midground
    Frame(1.0f / 50);
    // Here x is the camera's travel instead of elapsed time: 5 * 0.1 = 0.5 for the back layer and
    // 5 * 0.3 = 1.5 for the front one.
    MoveCameraBy(5);
    Frame(1.0f / 50);
    EXPECT_NEAR(scroller->x, 5, tolerance);
    EXPECT_NEAR(scroller->Background->material.mainTextureOffset.x, 0.5f, tolerance);
    EXPECT_NEAR(scroller->Forceground->material.mainTextureOffset.x, 0.5f, tolerance) << "1.5 wrapped";
}

// The backdrop templates, with the game's sprites, at the widest view a level shows (half height 5).
TEST_F(ParallaxTest, CountrysideBackdropRidesTheCameraWithItsLayersInDepthOrder) {
    HeadlessRenderDevice device;
    SpriteLibrary sprites;
    ASSERT_GT(sprites.LoadAll(LASTEVAC_SOURCE_RESOURCES), 0);
    // Declared after the device and the sprites it is given, so it is destroyed before them; it
    // also goes before the fixture's engine.
    RenderSystem render(engine, device, &sprites);
    ASSERT_TRUE(Resources::SetRoot(LASTEVAC_SOURCE_RESOURCES));
    view->GetComponent<Camera>()->orthographicSize = 5;

    const char* layers[] = {"Sky", "HillsFar", "HillsNear", "Ground"};
    for (const char* path : {"Prefabs/Backgrounds/Countryside", "Prefabs/Backgrounds/ScrollingHills"}) {
        SCOPED_TRACE(path);
        auto loaded = Resources::Load(path);
        ASSERT_NE(loaded, nullptr);
        for (const auto& error : loaded->Errors()) ADD_FAILURE() << error;
        GameObject* backdrop = Instantiate(*loaded);
        ASSERT_NE(backdrop, nullptr);
        // Lower than any order a layer is expected to have, so the first layer passes the
        // comparison and each later one must be strictly higher.
        int previousOrder = -100000;
        for (const char* name : layers) {
            SCOPED_TRACE(name);
            Transform* layer = backdrop->transform()->Find(name);
            ASSERT_NE(layer, nullptr);
            auto* renderer = layer->gameObject()->GetComponent<SpriteRenderer>();
            ASSERT_NE(renderer, nullptr);
            EXPECT_NE(renderer->ResolvedSprite(), nullptr) << renderer->sprite;
            EXPECT_GT(renderer->sortingOrder, previousOrder) << "drawn after the layer behind it";
            EXPECT_LT(renderer->sortingOrder, 0) << "behind everything that stands in the play band";
            previousOrder = renderer->sortingOrder;
        }
        // The self-scrolling template has no camera travel to test. At one unit a second its
        // ground covers 3 * 0.390625 = 1.171875 widths, so 0.171875 is left after the wrap, and
        // the parallax checks below are skipped.
        if (std::string(path).ends_with("ScrollingHills")) {
            for (int i = 0; i < 180; ++i) Frame(); // 3 s
            auto* ground =
                backdrop->transform()->Find("Ground")->gameObject()->GetComponent<SpriteRenderer>();
            EXPECT_NEAR(ground->material.mainTextureOffset.x, 3 * 0.390625f - 1, 1e-3f);
            continue;
        }
        auto* parallax = backdrop->GetComponent<ParallaxBackground>();
        ASSERT_NE(parallax, nullptr);
        ASSERT_EQ(parallax->Backgrounds.size(), 4u);
        ASSERT_NE(backdrop->GetComponent<FollowCamera>(), nullptr);
        // Lets the parallax record its start position before the camera moves.
        Frame();
        // Ten units are 10 / 2.56 = 3.90625 ground tiles, so the ground's u must end at 0.90625
        // once three whole widths are dropped.
        MoveCameraBy(10);
        Frame();
        EXPECT_EQ(backdrop->transform()->position().x, view->transform()->position().x);
        // Each layer has to reach both side edges of the view after the move, or a gap would open
        // beside it.
        const Bounds seen = view->GetComponent<Camera>()->ViewBounds();
        for (const auto& layer : parallax->Backgrounds) {
            ASSERT_TRUE(layer.Background);
            const Bounds drawn = layer.Background->bounds();
            EXPECT_LE(drawn.min().x, seen.min().x) << layer.Background->gameObject()->Name();
            EXPECT_GE(drawn.max().x, seen.max().x) << layer.Background->gameObject()->Name();
        }
        // The ground is fixed to the world: one tile of 2.56 units per texture width.
        EXPECT_NEAR(parallax->Backgrounds[3].Background->material.mainTextureOffset.x, 10 * 0.390625f - 3,
                    1e-3f);
        EXPECT_NEAR(parallax->Backgrounds[1].Background->material.mainTextureOffset.x, 0.2f, 1e-3f);
        // Keeps the first backdrop from running along while the second one is tested.
        backdrop->SetActive(false);
    }
}

} // namespace
