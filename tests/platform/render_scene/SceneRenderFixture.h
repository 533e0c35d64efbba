/*
 * Draws a small scene and tells tests which colour landed at a world position. SetUp puts a camera
 * into an empty scene and loads four sprites, Place adds renderers, Frame runs the engine once and
 * keeps the picture, and At finds the pixel for a world point. At asks the camera as it stands
 * when called, so a picture has to be read before the camera moves on. Failed colour comparisons
 * print their channels as numbers.
 */
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/art/SpriteLibrary.h"
#include "platform/render/components/Camera.h"
#include "platform/render/components/RenderSystem.h"
#include "platform/render/components/SpriteRenderer.h"
#include "platform/render/device/HeadlessRenderDevice.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

// An engine drawing into a 160x90 headless device through a camera that sees x -8..8 and y -4.5..4.5,
// ten pixels per world unit. Sprites, each ten pixels per unit:
//   red, blue, white  1x1 units, pivot at the centre;
//   halves            2x1 units, red left half and blue right half, pivot at the middle of its left edge.
class SceneRender : public ::testing::Test {
protected:
    static constexpr platform::Rgba8 Red{255, 0, 0, 255};
    static constexpr platform::Rgba8 Blue{0, 0, 255, 255};
    static constexpr platform::Rgba8 White{255, 255, 255, 255};
    static constexpr platform::Rgba8 Backdrop{0, 0, 0, 255};

    void SetUp() override {
        platform::Log::SetQuiet(true);
        engine.Scenes().RegisterBuilder("Empty", [](platform::Scene&) { return true; });
        engine.Scenes().SwitchNow("Empty");
        const char* text = R"({ "defaults": { "pixelsPerUnit": 10 }, "sprites": [
            { "name": "red", "size": [10, 10], "shapes": [ { "type": "rect", "rect": [0, 0, 10, 10], "fill": "#ff0000" } ] },
            { "name": "blue", "size": [10, 10], "shapes": [ { "type": "rect", "rect": [0, 0, 10, 10], "fill": "#0000ff" } ] },
            { "name": "white", "size": [10, 10], "shapes": [ { "type": "rect", "rect": [0, 0, 10, 10], "fill": "#ffffff" } ] },
            { "name": "halves", "size": [20, 10], "pivot": [0, 0.5], "shapes": [
                { "type": "rect", "rect": [0, 0, 10, 10], "fill": "#ff0000" },
                { "type": "rect", "rect": [10, 0, 10, 10], "fill": "#0000ff" } ] } ] })";
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with
        // sprites missing or the camera still null.
        ASSERT_EQ(sprites.LoadFromString(text, "Sprites/test.json"), 4);
        render.SetSprites(&sprites);
        cameraObject = platform::GameObject::Create("Main Camera");
        cameraObject->SetTag(platform::Camera::MainCameraTag);
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<platform::Camera>();
        // Half the height of the view: 9 units over 90 pixels make ten pixels per unit, and 160
        // pixels then show 16 units across.
        camera->orthographicSize = 4.5f;
    }

    void TearDown() override { platform::Log::SetQuiet(false); }

    platform::SpriteRenderer* Place(const std::string& sprite, platform::Vector2 position, int order = 0,
                                    const std::string& name = "") {
        auto* object = platform::GameObject::Create(name.empty() ? sprite : name);
        object->transform()->SetPosition(position);
        auto* renderer = object->AddComponent<platform::SpriteRenderer>();
        renderer->sprite = sprite;
        renderer->sortingOrder = order;
        return renderer;
    }

    // Runs one engine frame and returns what it drew.
    platform::Image Frame() {
        platform::Image shot;
        // The callback writes into a local by reference, so it is handed over before the frame
        // that runs it, within the same call.
        render.CaptureNextFrame([&](const platform::Image& image) { shot = image; });
        engine.Frame(1.0f / 60.0f);
        return shot;
    }

    // The frame's pixel under a world point.
    platform::Rgba8 At(const platform::Image& image, platform::Vector2 world) const {
        platform::Vector3 screen = camera->WorldToScreenPoint(world);
        // Screen y counts up from the bottom, image rows count down from the top. World (0.25, 0)
        // is screen (82.5, 45), which gives column 82 and row 90 - 1 - 45 = 44.
        int x = static_cast<int>(screen.x), y = image.Height() - 1 - static_cast<int>(screen.y);
        if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) return {};
        return image.At(x, y);
    }

    platform::Engine engine;
    platform::HeadlessRenderDevice device{160, 90};
    platform::SpriteLibrary sprites;
    // Declared after the engine, the device and the sprites it refers to, so it is destroyed
    // before them.
    platform::RenderSystem render{engine, device};
    platform::GameObject* cameraObject = nullptr;
    platform::Camera* camera = nullptr;
};

namespace platform {
// Lives in the namespace of Rgba8 so that GoogleTest finds it by argument lookup. Without the
// casts, 8-bit channels would print as characters.
inline std::ostream& operator<<(std::ostream& out, const Rgba8& c) {
    return out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
} // namespace platform
