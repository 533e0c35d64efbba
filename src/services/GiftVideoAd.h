#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>

namespace platform {
class Text;
}

// A second video button, shown while a video can be asked for; its label is left as the scene has it.
// Scene files bind the press through the hook "WatchVideoAd".
class GiftVideoAd : public platform::Component {
public:
    platform::Ref<platform::GameObject> button;
    platform::Ref<platform::Text> rewardedTxt;

    void WatchVideoAd();

    void Awake() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    bool adsReportedMissing = false;
};
