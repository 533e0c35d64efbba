#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneInstance.h"
#include "platform/core/Vector.h"

#include <string>
#include <string_view>

// The settings component that lives for the whole run, from the logo scene on: prices of the support
// weapons, the screen settings, and the development aids (test panel, test keys, frame-time overlay),
// which only a --dev run offers. A level scene that finds none knows it was opened on its own.
class GameMode : public platform::Component {
public:
    static GameMode* Instance() { return instance.Get(); }

    bool showTestOption = false;
    int grenadePrice = 50;
    int rocketPrice = 100;
    bool showInfor = true;
    platform::Vector2 resolution{1280, 720};
    int setFPS = 60;

    // Clears the whole store and starts again from the logo scene.
    void ResetDATA();

    // "12.3 ms (81 fps)" for a smoothed frame time in seconds.
    static std::string FrameTimeText(float seconds);
    float SmoothedFrameTime() const { return deltaTime; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void TestKeys();
    void DrawOverlay() const;

    static inline platform::SceneInstance<GameMode> instance;
    float deltaTime = 0;
    bool devRun = false;
};
