#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <functional>

namespace platform {

class Button;
class Text;

// The local stand-in for a rewarded video: a full-screen cover over everything else with a countdown
// and a close button. It only shows; the ad mediation layer keeps the time and decides the reward.
// The close button, Escape and the controller's B or Back button all close it.
class RewardedVideoScreen : public Component {
public:
    // Builds the screen on a canvas of the persistent scene (a video survives a scene change);
    // null without an engine.
    static RewardedVideoScreen* Open(std::function<void()> onClose);

    void ShowSecondsLeft(double seconds);
    // Removes the screen without calling onClose.
    void Dismiss();

    Button* CloseButton() const { return closeButton.Get(); }
    Text* Countdown() const { return countdown.Get(); }

    void Update() override;

private:
    void RequestClose();

    Ref<Text> countdown;
    Ref<Button> closeButton;
    std::function<void()> onClose;
};

} // namespace platform
