/*
 * Checks the renderer from the outside: each test places sprites, runs frames and compares single
 * pixels, the frame's counters or the logged messages with values worked out by hand. The table
 * tests reuse the same renderers for all their cases, so each pass of the loop sets every field
 * that the cases vary. Sample points lie well inside a colour area, away from edges where rounding
 * could decide the result.
 */
#include "SceneRenderFixture.h"
#include "platform/core/Log.h"
#include "platform/render/components/SortingLayers.h"

using namespace platform;

TEST_F(SceneRender, SortingLayerThenOrderThenCreationDecideWhatIsOnTop) {
    // Names run from back to front. The list is static and outlives the fixture, which is why the
    // test empties it again at the end.
    SortingLayers::SetNames({"Back", "Default", "Front"});
    // Layer is compared first, then order, then age. In "later layer beats order" red has order
    // 100 on Default and blue -100 on Front, and blue still wins.
    struct Case {
        const char* name;
        int redOrder, blueOrder;
        const char* redLayer;
        const char* blueLayer;
        Rgba8 top;
    } cases[] = {
        {"higher order on top", 5, 2, "Default", "Default", Red},
        {"lower order below", -3, 7, "Default", "Default", Blue},
        {"same order: made later on top", 4, 4, "Default", "Default", Blue},
        {"later layer beats order", 100, -100, "Default", "Front", Blue},
        {"earlier layer below", 0, 50, "Default", "Back", Red},
        {"unknown layer draws as Default", 1, 0, "Default", "Nowhere", Red},
    };
    // Red covers x -0.5..0.5 and blue 0..1, so they share 0..0.5. Red has to be made first: the
    // case with equal orders expects the later blue on top.
    SpriteRenderer* red = Place("red", {0, 0});
    SpriteRenderer* blue = Place("blue", {0.5f, 0});
    for (const Case& c : cases) {
        red->sortingOrder = c.redOrder;
        blue->sortingOrder = c.blueOrder;
        red->sortingLayerName = c.redLayer;
        blue->sortingLayerName = c.blueLayer;
        Image frame = Frame();
        EXPECT_EQ(At(frame, {0.25f, 0}), c.top) << c.name;
        EXPECT_EQ(At(frame, {-0.25f, 0}), Red) << c.name << ": only red there";
        EXPECT_EQ(At(frame, {0.75f, 0}), Blue) << c.name << ": only blue there";
    }
    SortingLayers::SetNames({});
}

// Turns about y, a negative x scale and flipX each mirror once, and two of them cancel. The drawn
// pixels and the reported bounds have to agree on the side.
TEST_F(SceneRender, MirrorsOfTheTransformAndFlipsTurnTheSpriteAboutItsPivot) {
    // Unmirrored, "halves" runs from its position to the right: red on 0..1, blue on 1..2.
    struct Case {
        const char* name;
        Vector3 euler, scale;
        bool flipX;
        bool parentTurned;
        bool mirrored;
    } cases[] = {
        {"plain", {0, 0, 0}, {1, 1, 1}, false, false, false},
        {"half turn about y", {0, 180, 0}, {1, 1, 1}, false, false, true},
        {"negative x scale", {0, 0, 0}, {-1, 1, 1}, false, false, true},
        {"turn and negative scale cancel", {0, 180, 0}, {-1, 1, 1}, false, false, false},
        {"flipX", {0, 0, 0}, {1, 1, 1}, true, false, true},
        {"flipX on a turned object", {0, 180, 0}, {1, 1, 1}, true, false, false},
        {"parent turned about y", {0, 0, 0}, {1, 1, 1}, false, true, true},
        {"half turn about z", {0, 0, 180}, {1, 1, 1}, false, false, true}, // also upside down
    };
    auto* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({1, 1, 0});
    SpriteRenderer* r = Place("halves", {0, 0});
    // Passing false keeps the local position of (0, 0), so the sprite moves from the world origin
    // to its parent at (1, 1).
    r->transform()->SetParent(parent->transform(), false);
    for (const Case& c : cases) {
        parent->transform()->SetLocalEulerAngles({0, c.parentTurned ? 180.0f : 0.0f, 0});
        r->transform()->SetLocalEulerAngles(c.euler);
        r->transform()->SetLocalScale(c.scale);
        r->flipX = c.flipX;
        Image frame = Frame();
        // The pivot stays at x 1. Unmirrored, red is sampled at 1.5 and blue at 2.5; mirrored, red
        // is at 0.5 and blue at -0.5. Height 1.2 is inside the sprite's 0.5..1.5 even when it is
        // upside down.
        float s = c.mirrored ? -1.0f : 1.0f;
        EXPECT_EQ(At(frame, {1 + s * 0.5f, 1.2f}), Red) << c.name;
        EXPECT_EQ(At(frame, {1 + s * 1.5f, 1.2f}), Blue) << c.name;
        EXPECT_EQ(At(frame, {1 - s * 0.5f, 1.2f}), Backdrop) << c.name << ": nothing on the other side";
        // The box lies to one side of the pivot, so its centre is at x 2 or, mirrored, at 0, while
        // its size stays positive.
        Bounds box = r->bounds();
        EXPECT_NEAR(box.center.x, 1 + s * 1.0f, 1e-4f) << c.name;
        EXPECT_NEAR(box.size.x, 2, 1e-4f) << c.name;
        EXPECT_NEAR(box.size.y, 1, 1e-4f) << c.name;
    }
    // A pivot of the renderer's own replaces the sprite's: now the right edge sits on the position.
    parent->transform()->SetLocalEulerAngles({0, 0, 0});
    // The loop ends on the half turn about z, which would otherwise still apply to the pivot
    // check.
    r->transform()->SetLocalEulerAngles({0, 0, 0});
    r->transform()->SetLocalScale({1, 1, 1});
    r->flipX = false;
    // The sprite is 2 units wide and now ends at x 1, so red covers -1..0 and blue 0..1.
    r->pivot = Vector2{1, 0.5f};
    Image frame = Frame();
    EXPECT_EQ(At(frame, {-0.5f, 1.2f}), Red);
    EXPECT_EQ(At(frame, {0.5f, 1.2f}), Blue);
    EXPECT_EQ(At(frame, {1.5f, 1.2f}), Backdrop);
}

// Drawn plainly from x -2, red covers -2..-1 and blue -1..0. An offset counts in whole textures
// and wraps: with 0.5, the point at -0.5 reads 0.75 + 0.5 = 1.25, which is 0.25 and therefore red.
TEST_F(SceneRender, TextureOffsetTilingAndMaterialColourChangeWhatIsPainted) {
    SpriteRenderer* r = Place("halves", {-2, 0});
    struct Case {
        const char* name;
        SpriteDrawMode mode;
        // Counts only in Tiled mode: the Simple cases give 1x1 and still expect blue at x -0.5, in
        // the second unit. Tiled at 4x1 fills -2..2 with two copies.
        Vector2 size;
        Vector2 offset;
        // Multiplies channel by channel: red 255 * 0.6 = 153, while blue has no red to lose and
        // stays as it is.
        Color materialColor;
        std::vector<std::pair<float, Rgba8>> expected; // world x -> colour, at y = 0
    } cases[] = {
        {"simple", SpriteDrawMode::Simple, {1, 1}, {0, 0}, Color::White(), {{-1.5f, Red}, {-0.5f, Blue}}},
        {"half a texture on",
         SpriteDrawMode::Simple,
         {1, 1},
         {0.5f, 0},
         Color::White(),
         {{-1.5f, Blue}, {-0.5f, Red}}},
        {"a whole texture on repeats",
         SpriteDrawMode::Simple,
         {1, 1},
         {-1, 0},
         Color::White(),
         {{-1.5f, Red}, {-0.5f, Blue}}},
        {"tiled twice across",
         SpriteDrawMode::Tiled,
         {4, 1},
         {0, 0},
         Color::White(),
         {{-1.5f, Red}, {-0.5f, Blue}, {0.5f, Red}, {1.5f, Blue}, {2.5f, Backdrop}}},
        {"tiled and scrolled",
         SpriteDrawMode::Tiled,
         {4, 1},
         {0.5f, 0},
         Color::White(),
         {{-1.5f, Blue}, {-0.5f, Red}, {0.5f, Blue}, {1.5f, Red}}},
        {"material colour multiplies",
         SpriteDrawMode::Simple,
         {1, 1},
         {0, 0},
         Color(0.6f, 1, 1, 1),
         {{-1.5f, Rgba8{153, 0, 0, 255}}, {-0.5f, Blue}}},
    };
    for (const Case& c : cases) {
        r->drawMode = c.mode;
        r->size = c.size;
        r->material.mainTextureOffset = c.offset;
        r->material.color = c.materialColor;
        Image frame = Frame();
        for (auto [x, colour] : c.expected) EXPECT_EQ(At(frame, {x, 0}), colour) << c.name << " at x " << x;
    }
    // Colour and material colour multiply, alpha included: half of white over black is grey.
    r->drawMode = SpriteDrawMode::Simple;
    // Drops the red tint that the last case left on the material.
    r->material = {};
    r->sprite = "white";
    r->color = Color(1, 1, 1, 0.5f);
    r->material.color = Color(1, 0, 1, 1);
    Rgba8 blended = At(Frame(), {-2, 0});
    // The product is (1, 0, 1) at alpha 0.5, so red and blue come to 127.5 over black; the
    // tolerance of 1 accepts either rounding.
    EXPECT_NEAR(blended.r, 128, 1);
    EXPECT_EQ(blended.g, 0);
    EXPECT_NEAR(blended.b, 128, 1);
}

// A red sprite reaches 0.5 units from its position. At x -8.2 it ends at -7.7, inside the view; at
// 8.6 it starts at 8.1, outside. The corner case reaches in by only 0.1 units on both axes.
TEST_F(SceneRender, OnlyWhatACameraSeesIsDrawnAndIsVisibleAgrees) {
    struct Case {
        const char* name;
        Vector2 position;
        bool visible;
    } cases[] = {
        {"centre", {0, 0}, true},
        {"half over the left edge", {-8.2f, 0}, true},
        {"just past the right edge", {8.6f, 0}, false},
        {"far above", {0, 30}, false},
        {"corner overlap", {8.4f, 4.9f}, true},
        {"far away", {-500, -500}, false},
    };
    std::vector<SpriteRenderer*> renderers;
    for (const Case& c : cases) renderers.push_back(Place("red", c.position, 0, c.name));
    Frame();
    // Every enabled renderer with a sprite is counted, and each is either drawn or culled. A drawn
    // sprite costs the device one quad.
    EXPECT_EQ(render.LastFrame().renderers, 6);
    EXPECT_EQ(render.LastFrame().drawn, 3);
    EXPECT_EQ(render.LastFrame().culled, 3);
    EXPECT_EQ(device.LastFrameStats().quads, 3);
    for (std::size_t i = 0; i < renderers.size(); ++i)
        EXPECT_EQ(renderers[i]->isVisible(), cases[i].visible) << cases[i].name;

    // The camera moving, an object switched off and a renderer disabled all count at once.
    cameraObject->transform()->SetPosition({0, 30, -10});
    // Both would be out of view by now anyway, as the camera sees y 25.5..34.5. It is the count
    // falling from 6 to 4 that shows they are left out altogether.
    renderers[0]->gameObject()->SetActive(false);
    renderers[1]->SetEnabled(false);
    Frame();
    EXPECT_EQ(render.LastFrame().renderers, 4);
    EXPECT_EQ(render.LastFrame().drawn, 1);
    EXPECT_TRUE(renderers[3]->isVisible());
    EXPECT_FALSE(renderers[0]->isVisible());
    EXPECT_FALSE(renderers[1]->isVisible());
    // A camera that does not draw the object's layer does not see it.
    renderers[3]->gameObject()->SetLayer(5);
    // Clears only the bit of layer 5. The sprite is still in the middle of the view, so the mask
    // alone hides it.
    camera->cullingMask = ~LayerMask::Layer(5).value;
    Frame();
    EXPECT_EQ(render.LastFrame().drawn, 0);
    EXPECT_FALSE(renderers[3]->isVisible());
}

TEST_F(SceneRender, AMissingSpriteDrawsNothingAndIsReportedOnce) {
    LogCapture capture;
    SpriteRenderer* a = Place("nope", {0, 0}, 0, "a");
    Place("nope", {1, 0}, 0, "b");
    Place("", {2, 0}, 0, "carrier"); // parts that only carry others have no sprite
    Place("red", {3, 0});
    // Three frames, as a report made on every frame would show up as a count above 1.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(capture.Count("no sprite named 'nope' for 'a'"), 1);
    // Neither 'b', which asks for the same missing name, nor the carrier with an empty name adds a
    // message.
    EXPECT_EQ(capture.Entries().size(), 1u);
    // Only red counts; renderers without a resolved sprite are not even counted as culled.
    EXPECT_EQ(render.LastFrame().renderers, 1);
    EXPECT_EQ(a->ResolvedSprite(), nullptr);
    EXPECT_EQ(a->bounds().size, Vector2{});
    // Once the name is fixed the sprite draws.
    a->sprite = "blue";
    EXPECT_EQ(At(Frame(), {0, 0}), Blue);
}

TEST_F(SceneRender, SpritesOnOneAtlasPageGoOutInOneDrawCall) {
    // Orders run from 0 to 10 and mix the sprites: order 0 alone holds i = 0, 11 and 22, which are
    // red, halves and blue. Neighbours in the sorted list therefore differ, and only a shared page
    // lets them go out together.
    for (int i = 0; i < 200; ++i)
        Place(i % 3 == 0 ? "red" : (i % 3 == 1 ? "blue" : "halves"), {-7.0f + 0.07f * i, -4 + 0.04f * i},
              (i * 37) % 11);
    Frame();
    // Shows that nothing was culled, so the single draw call really carries all 200.
    EXPECT_EQ(render.LastFrame().drawn, 200);
    EXPECT_EQ(device.LastFrameStats().drawCalls, 1);
}
