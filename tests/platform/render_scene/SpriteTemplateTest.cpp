/*
 * Checks that JSON templates can describe sprite renderers and cameras. One template is parsed,
 * instantiated and compared field by field with its text; a second names a sprite that does not
 * exist and has to report where. The fixture matters even though no frame is drawn, because its
 * render system holds the library that sprite names are checked against.
 */
#include "SceneRenderFixture.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Template.h"

#include <algorithm>

using namespace platform;

TEST_F(SceneRender, TemplatesDescribeRenderersAndCamerasAndCheckSpriteNames) {
    std::string syntax;
    auto scrolling = Template::Parse(R"({ "name": "Far hills", "components": [
        { "type": "SpriteRenderer", "sprite": "halves", "color": "#ff000080", "flipX": true, "sortingOrder": -7,
          "sortingLayerName": "Back", "drawMode": "Tiled", "size": [4, 1],
          "material": { "color": "#00ff00", "mainTextureOffset": [0.25, 0] } },
        { "type": "Camera", "orthographicSize": 3.8, "depth": -1, "backgroundColor": "#102030" } ] })",
                                     "Prefabs/FarHills", &syntax);
    ASSERT_TRUE(scrolling) << syntax;
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(scrolling->Errors().empty()) << scrolling->Errors().front();
    GameObject* copy = Instantiate(*scrolling);
    auto* r = copy->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sprite, "halves");
    // The last two hex digits are alpha: 0x80 is 128, about 0.502.
    EXPECT_NEAR(r->color.a, 128 / 255.0f, 1e-3f);
    EXPECT_TRUE(r->flipX);
    EXPECT_EQ(r->sortingOrder, -7);
    EXPECT_EQ(r->sortingLayerName, "Back");
    EXPECT_EQ(r->drawMode, SpriteDrawMode::Tiled);
    EXPECT_EQ(r->size, (Vector2{4, 1}));
    EXPECT_EQ(r->material.color, Color::Green());
    EXPECT_EQ(r->material.mainTextureOffset, (Vector2{0.25f, 0}));
    auto* c = copy->GetComponent<Camera>();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->orthographicSize, 3.8f);
    EXPECT_FLOAT_EQ(c->depth, -1);

    // The library of the render system decides which sprite names exist.
    auto misspelt = Template::Parse(R"({ "components": [
        { "type": "SpriteRenderer", "sprite": "halfs" } ] })",
                                    "Prefabs/Misspelt", &syntax);
    // An unknown sprite name does not fail the parse; the template comes back with the problem in
    // its error list.
    ASSERT_TRUE(misspelt) << syntax;
    const auto& errors = misspelt->Errors();
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
        // Line and column count from 1 and point at the opening quote of the value. The
        // indentation inside the raw string is part of the 47, so shifting that text changes the
        // expected message.
        return e == "Prefabs/Misspelt.json:2:47: SpriteRenderer.sprite: unknown sprite 'halfs'";
    })) << (errors.empty() ? "no errors" : errors.front());
}
