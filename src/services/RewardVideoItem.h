#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>

namespace platform {
class Text;
}

// A video button that earns coins: shown while a video can be asked for, "+ 100" on its label. Scene
// files bind the press through the hook "WatchVideoAd".
class RewardVideoItem : public platform::Component {
public:
    platform::Ref<platform::GameObject> but;
    platform::Ref<platform::Text> rewardedTxt;

    // No click sound: the purchase sound follows the reward.
    void WatchVideoAd();

    void Awake() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    bool adsReportedMissing = false;
};
