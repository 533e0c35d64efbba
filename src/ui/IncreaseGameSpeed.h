#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <string>
#include <string_view>

namespace platform {
class Text;
}

// The game-speed button: normal time or `timeSpeedUp` times faster, with a blinking marker while fast.
// It decides only by the current time scale, so a pause or a level end that changes the scale is not told.
class IncreaseGameSpeed : public platform::Component {
public:
    float timeSpeedUp = 2;
    platform::Ref<platform::GameObject> blinkingObj;
    platform::Ref<platform::Text> speedTxt;
    platform::Ref<platform::GameObject> helperObj;

    float shownFor = 8; // seconds the hint stays up when the button is not used
    static constexpr const char* dontShowAgainKey = "IncreaseGameSpeedDontShowAgain";

    void ChangeSpeed();
    void ShowHelper();
    void HideHelper();
    // "Speed x2", "Speed x1.5": the factor in its shortest decimal form.
    static std::string SpeedText(float factor);

    void Awake() override;
    void Start() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    platform::Routine BlinkingCo();
};
