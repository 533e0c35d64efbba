#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/input/InputCodes.h"

#include <string>
#include <string_view>

namespace platform {
class CanvasGroup;
class Text;
} // namespace platform

// The first-shot hint: fades in after `delayShow` seconds of play (not under the mission panel) unless the
// player has fired by then, and goes away at the first shot. A player who has fired once knows: later
// levels do not show it again. With keys or a pad there is no FIRE button to hold, so the hint names the
// key or button bound to shooting.
class Tutorial : public platform::Component {
public:
    float delayShow = 3;
    platform::Ref<platform::CanvasGroup> canvasG;
    platform::Ref<platform::Text> hintTxt;          // its text as written is the touch hint
    std::string keysText = "Hold {Shoot} to shoot"; // for keys and pads, with the bindings in force

    void CheckFireOrNot();
    void ShowTutorial();

    static constexpr const char* learnedKey = "FirstShotHintLearned";

    void Start() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    // The player's gun fires rays, not arrow objects, so its first accepted shot is read from the player:
    // the time of its last shot moves on from what it was when the hint started.
    bool PlayerHasFired() const;
    // Words the hint for the device in use; only when that device changes, so play allocates nothing.
    void NameTheDevice();

    float playerShotMark = -999;
    std::string touchText;
    platform::InputDevice namedFor = platform::InputDevice::Touch;
    bool named = false;
};
