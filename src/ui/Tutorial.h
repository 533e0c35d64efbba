#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>

namespace platform {
class CanvasGroup;
}

// The first-shot hint: fades in after `delayShow` seconds of play (not under the mission panel) unless the
// player has fired by then, and goes away at the first shot. A player who has fired once knows: later
// levels do not show it again.
class Tutorial : public platform::Component {
public:
    float delayShow = 3;
    platform::Ref<platform::CanvasGroup> canvasG;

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

    float playerShotMark = -999;
};
