#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiObjects.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>
#include <memory>

namespace platform::test {

// An engine with the input system and the UI system in frame order, a 1280x720 screen, and one canvas.
class UiScene : public ::testing::Test {
protected:
    class InputFrame : public EngineSystem {
    public:
        void BeginFrame() override { Input::BeginFrame(); }
    };

    void SetUp() override {
        Input::Reset();
        engine.Scenes().RegisterBuilder("Ui", [](Scene&) { return true; });
        engine.Scenes().SwitchNow("Ui");
        engine.AddSystem(&input);
        ui = std::make_unique<UiSystem>(engine);
        canvas = CreateCanvas("Canvas");
    }
    void TearDown() override {
        ui.reset();
        engine.RemoveSystem(&input);
        Input::Reset();
    }

    void Frame() { engine.Frame(1.0f / 60.0f); }

    // A widget pinned by its centre at a point of the canvas (canvas units, y up).
    GameObject* Widget(const char* name, Vector2 centre, Vector2 size, Transform* parent = nullptr) {
        GameObject* object = CreateUiObject(name, parent ? parent : canvas->transform());
        RectTransform::Of(object)->Place({0, 0}, size, centre);
        object->AddComponent<UiImage>();
        return object;
    }
    Button* MakeButton(const char* name, Vector2 centre, Vector2 size = {100, 100},
                       Transform* parent = nullptr) {
        return Widget(name, centre, size, parent)->AddComponent<Button>();
    }

    // Fingers and the mouse in window pixels (y down); at 1280x720 a canvas unit is one pixel, so a
    // canvas point (x, y) is the pixel (x, 720 - y).
    static Vector2 Pixel(Vector2 canvasPoint) { return {canvasPoint.x, 720 - canvasPoint.y}; }
    static void Touch(std::int64_t finger, Vector2 canvasPoint) {
        Input::QueueEvent(InputEvent::FingerPressed(finger, Pixel(canvasPoint)));
    }
    static void Move(std::int64_t finger, Vector2 canvasPoint) {
        Input::QueueEvent(InputEvent::FingerMoved(finger, Pixel(canvasPoint)));
    }
    static void Lift(std::int64_t finger, Vector2 canvasPoint) {
        Input::QueueEvent(InputEvent::FingerReleased(finger, Pixel(canvasPoint)));
    }

    Engine engine;
    InputFrame input;
    std::unique_ptr<UiSystem> ui;
    GameObject* canvas = nullptr;
};

} // namespace platform::test
