/*
 * Checks the render system by the pixels of captured frames, covering overlays, several cameras,
 * rigs whose parts are drawn by sprite renderers, and frames run with drawing off. A test places
 * objects, calls Frame for an image, reads it at world positions, then changes something and
 * captures again. Later checks therefore build on the state left by earlier ones, and their order
 * matters. The view shows 10 pixels to a world unit, with the world's origin at pixel (80, 45).
 */
#include "SceneRenderFixture.h"
#include "platform/anim/AnimationChannels.h"
#include "platform/anim/RigBuilder.h"
#include "platform/anim/RigPart.h"
#include "platform/core/Log.h"
#include "platform/render/components/RigRenderer.h"

#include <string>
#include <vector>

using namespace platform;

TEST_F(SceneRender, OverlaysDrawOverTheWorldInTheirOrderAndCanRemoveThemselves) {
    Place("red", {0, 0});
    std::vector<std::string> calls;
    RectF middle{75, 40, 10, 10}; // covers world (0, 0)
    // Registered first but with order 10, so it has to run after the overlay of order 0 added
    // below.
    RenderSystem::OverlayId late = render.AddOverlay(
        [&](RenderDevice& d) {
            calls.push_back("late");
            d.FillRect(middle, Color::Blue());
        },
        10);
    RenderSystem::OverlayId once = 0;
    // The callback captures the variable by reference, so when it runs in a later frame it sees
    // the id assigned here. It removes itself while the overlays are being drawn, which the system
    // has to allow.
    once = render.AddOverlay(
        [&](RenderDevice& d) {
            calls.push_back("once");
            d.FillRect(middle, Color::Green());
            render.RemoveOverlay(once);
        },
        0);
    EXPECT_EQ(At(Frame(), {0, 0}), Blue) << "the later overlay paints last";
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "late"}));
    Frame();
    // Two calls came from the first frame and one from the second, where the other overlay ran
    // alone.
    EXPECT_EQ(calls.size(), 3u) << "the one-shot overlay removed itself";
    render.RemoveOverlay(late);
    EXPECT_EQ(At(Frame(), {0, 0}), Red);
}

TEST_F(SceneRender, CamerasDrawInDepthOrderAndTheLowestClears) {
    Place("red", {0, 0});
    auto* overlayObject = GameObject::Create("detail camera");
    // The main camera shows the square centred on column 80. This one shows it 0.75 * 10 = 7.5
    // pixels further left, around column 72.
    overlayObject->transform()->SetPosition({0.75f, 0, -10}); // sees the red square left of its centre
    auto* detail = overlayObject->AddComponent<Camera>();
    detail->orthographicSize = 4.5f;
    detail->depth = 1;
    // Must not show up: a camera above the lowest one draws over the picture without clearing it.
    detail->backgroundColor = Color::Green();
    camera->backgroundColor = Color(0, 0, 1, 1);
    camera->depth = 0;
    Image frame = Frame();
    EXPECT_EQ(frame.At(0, 0), Blue) << "the lowest camera's background";
    EXPECT_EQ(frame.At(80 - 8, 45), Red) << "drawn by the detail camera, 0.75 units to the left";
    EXPECT_EQ(frame.At(80 + 2, 45), Red) << "drawn by the main camera";
    EXPECT_EQ(render.LastFrame().cameras, 2);
    // The one sprite is counted once for each camera that draws it.
    EXPECT_EQ(render.LastFrame().drawn, 2);

    detail->SetEnabled(false);
    camera->SetEnabled(false);
    LogCapture capture;
    Frame();
    Frame();
    // Two frames ran without a camera, but the message is logged once.
    EXPECT_EQ(capture.Count("no enabled camera: the scene is not drawn"), 1);
    EXPECT_EQ(device.LastFrameStats().quads, 0);
}

TEST_F(SceneRender, RigPartsDrawThroughRenderersThatFollowTheirParts) {
    RigDefinition rig;
    rig.name = "test rig";
    RigPartDefinition body;
    body.name = "Body";
    body.sprite = "red";
    body.sortingOffset = 1;
    RigPartDefinition arm;
    arm.name = "Arm";
    arm.sprite = "blue";
    arm.position = {1, 0};
    arm.sortingOffset = 2;
    RigPartDefinition pivotOnly;
    // Has no sprite, yet it is still a part of the rig and brings the count to three.
    pivotOnly.name = "FirePoint";
    arm.children.push_back(pivotOnly);
    body.children.push_back(arm);
    rig.parts.push_back(body);

    auto* character = GameObject::Create("character");
    character->transform()->SetPosition({-2, 0, 0});
    std::vector<GameObject*> parts = RigBuilder::Build(character, rig);
    ASSERT_EQ(parts.size(), 3u);
    RigRenderer* rigRenderer = RigRenderer::Attach(character);
    ASSERT_NE(rigRenderer->rootRenderer(), nullptr);
    EXPECT_EQ(rigRenderer->partCount(), 3u);
    SpriteRenderer* root = rigRenderer->rootRenderer();
    // Added to each part's own offset: the body gets 30 + 1 = 31 and the arm 30 + 2 = 32.
    root->sortingOrder = 30;

    // A stranger at order 31 sits between the body (31, made earlier) and the arm (32).
    Place("white", {-1.25f, 0}, 31, "stranger");
    Image frame = Frame();
    // Looked up after a frame has run, so the orders checked below include the root's 30, which
    // was set after Attach.
    auto* bodyRenderer = parts[0]->GetComponent<SpriteRenderer>();
    auto* armRenderer = parts[1]->GetComponent<SpriteRenderer>();
    ASSERT_NE(bodyRenderer, nullptr);
    ASSERT_NE(armRenderer, nullptr);
    EXPECT_EQ(bodyRenderer->sortingOrder, 31);
    EXPECT_EQ(armRenderer->sortingOrder, 32);
    EXPECT_EQ(At(frame, {-2.2f, 0}), Red);
    EXPECT_EQ(At(frame, {-1.6f, 0}), White) << "the stranger covers the body";
    // The arm is centred at -2 + 1 = -1 and reaches left to -1.5, so this point lies in both the
    // arm and the stranger, and the higher order wins.
    EXPECT_EQ(At(frame, {-1.4f, 0}), Blue) << "the arm covers the stranger";

    // The character's renderer tints the whole rig; a keyed alpha fades one part.
    root->color = Color(0.6f, 1, 1, 1);
    AnimationChannels::Of(parts[1])->Set("color.a", 0);
    frame = Frame();
    // The tint multiplies the sprite's colour: 0.6 * 255 = 153 in red, while green and blue were
    // already 0.
    EXPECT_EQ(At(frame, {-2.2f, 0}), (Rgba8{153, 0, 0, 255}));
    EXPECT_EQ(At(frame, {-1.4f, 0}), White) << "the faded arm lets the stranger show";

    // Turning the character about y mirrors every part about the character's position.
    root->color = Color::White();
    // The keyed alpha would otherwise keep the arm invisible in the checks that follow.
    AnimationChannels::Of(parts[1])->Clear("color.a");
    // The arm's offset of 1 becomes -1, so its centre moves to x = -3 and it covers -3.5 to -2.5,
    // beyond the body's left edge.
    character->transform()->SetEulerAngles({0, 180, 0});
    // Set on the part and not on its renderer, which takes it over in the next frame.
    parts[0]->GetComponent<RigPart>()->sprite = "white";
    frame = Frame();
    EXPECT_EQ(At(frame, {-2.7f, 0}), Blue) << "the arm now reaches to the left";
    EXPECT_EQ(At(frame, {-2.0f, 0.4f}), White) << "the body took its part's new sprite";

    // A part switched off hides its renderer; a destroyed part is dropped.
    parts[1]->GetComponent<RigPart>()->SetEnabled(false);
    frame = Frame();
    EXPECT_FALSE(armRenderer->enabled());
    EXPECT_EQ(At(frame, {-2.7f, 0}), Backdrop);
    GameObject::Destroy(parts[1]);
    Frame();
    Frame();
    // The fire point is the arm's child and goes with it, leaving the body. Two frames are run
    // because a destroyed object lasts to the end of its frame.
    EXPECT_EQ(rigRenderer->partCount(), 1u);
}

TEST_F(SceneRender, WithDrawingOffOnlyCapturedFramesAreDrawnAndRigsStillFollowTheirParts) {
    RigDefinition rig;
    rig.name = "test rig";
    RigPartDefinition body;
    body.name = "Body";
    body.sprite = "red";
    rig.parts.push_back(body);
    auto* character = GameObject::Create("character");
    std::vector<GameObject*> parts = RigBuilder::Build(character, rig);
    ASSERT_EQ(parts.size(), 1u);
    RigRenderer::Attach(character);
    int overlayCalls = 0;
    render.AddOverlay([&](RenderDevice&) { ++overlayCalls; });
    render.SetDrawing(false);

    // Taken as a base, since the index counts the frames the device has presented.
    const std::uint64_t presented = device.FrameIndex();
    engine.Frame(1.0f / 60.0f);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(device.FrameIndex(), presented) << "nothing was drawn or presented";
    EXPECT_EQ(overlayCalls, 0);
    EXPECT_EQ(render.LastFrame().drawn, 0);
    auto* bodyRenderer = parts[0]->GetComponent<SpriteRenderer>();
    ASSERT_NE(bodyRenderer, nullptr) << "the rig gave its part a renderer without drawing";
    parts[0]->GetComponent<RigPart>()->sprite = "blue";
    engine.Frame(1.0f / 60.0f);
    // This frame drew nothing either, so the new sprite was copied by the rig's update and not by
    // drawing.
    EXPECT_EQ(bodyRenderer->sprite, "blue") << "the renderer follows its part while nothing draws";

    // A screenshot still gets the whole frame, overlays included.
    Image frame = Frame();
    EXPECT_EQ(At(frame, {0, 0}), Blue);
    EXPECT_EQ(overlayCalls, 1);
    // Drawing is still off, yet the captured frame is drawn and presented once; the three frames
    // run before it added nothing.
    EXPECT_EQ(device.FrameIndex(), presented + 1);
}
