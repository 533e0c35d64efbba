#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

#include <string_view>

// A stand-alone frame-time overlay for scenes opened without the settings component. Like that
// component's overlay it draws only in a --dev run.
class FPSDisplay : public platform::Component {
public:
    bool showInfor = true;
    platform::Vector2 resolution{1280, 720};
    int setFPS = 60;

    float SmoothedFrameTime() const { return deltaTime; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void DrawOverlay() const;

    float deltaTime = 0;
    static inline FPSDisplay* survivor = nullptr;
};
