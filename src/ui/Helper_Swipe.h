#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>

namespace platform {
class Camera;
}

// The hint to move on with the stick: shown when the way on is open (no enemy about, no wave holding the
// camera) and the camera has stood still for a while during play; never in a fight. It goes at the next
// camera move, and a player who moved on after seeing it has learned it: it does not come back.
class Helper_Swipe : public platform::Component {
public:
    float showHelperIfCameraIdle = 5;
    platform::Ref<platform::GameObject> helperObj;

    static constexpr const char* dontShowAgainKey = "DontShowAgain";

    void DontShowAgain();
    void CheckingIdle();

    void Awake() override;
    void Start() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    platform::Ref<platform::Camera> cameraMain;
    float cameraLastPos = 0;
    float lastMoveTime = 0;
    bool isShown = false;

    static bool FightOn();
};
