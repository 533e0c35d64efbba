/*
 * Each frame this shows or hides the video button and rewrites its coin label; a press asks the
 * advert component for a rewarded video and hands it VideoReward::Grant as the callback that pays
 * the coins.
 */
#include "services/RewardVideoItem.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Text.h"
#include "services/GameADManager.h"
#include "services/VideoReward.h"

REGISTER_COMPONENT(RewardVideoItem);

void RewardVideoItem::Awake() {
    RegisterHook("WatchVideoAd", &RewardVideoItem::WatchVideoAd);
}

void RewardVideoItem::Update() {
    // The flag is shared with WatchVideoAd, so a missing component is not reported again by a
    // press.
    auto* ads = VideoReward::Find(adsReportedMissing);
    if (auto* button = but.Get()) button->SetActive(ads && ads->IsRewardedAd());
    if (auto* label = rewardedTxt.Get()) label->text = "+ " + std::to_string(VideoReward::coins);
}

void RewardVideoItem::WatchVideoAd() {
    if (auto* ads = VideoReward::Find(adsReportedMissing)) ads->ShowRewardedAd(&VideoReward::Grant);
}

void RewardVideoItem::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("but", but);
    visitor.Field("rewardedTxt", rewardedTxt);
}
