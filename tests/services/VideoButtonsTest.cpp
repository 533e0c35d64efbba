/*
 * Runs the two video buttons, RewardVideoItem and GiftVideoAd, on one panel against a FakeAds
 * component. A press asks the fake for a video, the test then raises the reward event by hand, and
 * the saved coins show what was paid. The buttons' own visibility is tested by running frames
 * before and after the fake exists, so the fixture leaves adding it to each test.
 */
#include "FakeAds.h"
#include "ServicesTestScene.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "services/GiftVideoAd.h"
#include "services/RewardVideoItem.h"

#include <gtest/gtest.h>

using services::test::FakeAds;

namespace {

class VideoButtonsTest : public services::test::ServicesScene {
protected:
    // The base SetUp has to come first: it switches to the empty "Menu" scene in which these
    // objects are then created.
    void SetUp() override {
        ServicesScene::SetUp();
        auto* panel = platform::GameObject::Create("NotEnoughCoins");
        item = panel->AddComponent<RewardVideoItem>();
        item->but.Reset(platform::GameObject::Create("Video", panel->transform()));
        item->rewardedTxt.Reset(
            platform::GameObject::Create("Label", panel->transform())->AddComponent<platform::Text>());
        gift = panel->AddComponent<GiftVideoAd>();
        gift->button.Reset(platform::GameObject::Create("Gift", panel->transform()));
    }
    FakeAds* AddAds() { return platform::GameObject::Create("Ads")->AddComponent<FakeAds>(); }

    RewardVideoItem* item = nullptr;
    GiftVideoAd* gift = nullptr;
};

TEST_F(VideoButtonsTest, EachShowRequestIsRewardedWithOneHundredCoinsAtMostOnce) {
    struct Case {
        const char* name;
        int shows;                        // alternating between the two buttons
        std::vector<std::string> rewards; // units of the SDK's reward events, in order
        int coinsGained;
    };
    const std::string unit = FakeAds::videoUnit;
    // In the first case each button asks once for the same unit, yet the single reward event pays
    // 100, not 200. In the second the first event uses up the callback, so the repeat adds
    // nothing.
    const Case cases[] = {
        {"two show requests, one reward", 2, {unit}, 100},
        {"a second reward for the same request", 1, {unit, unit}, 100},
        {"reward for a unit without a callback", 0, {unit}, 0},
        {"reward for another unit", 1, {"ccccccccccccc003"}, 0},
    };
    FakeAds* ads = AddAds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One fake serves all cases, so a callback or request left from the last case would be
        // paid or counted in the next.
        ads->dic_adUnitId_OnRecieveReward.clear();
        ads->requests.clear();
        // Coins add up over the cases, so each is judged by its difference.
        const int start = GlobalValue::SavedCoins();
        for (int i = 0; i < c.shows; ++i) (i % 2 ? gift->WatchVideoAd() : item->WatchVideoAd());
        EXPECT_EQ(ads->Count("show"), c.shows);
        EXPECT_EQ(ads->Count("load"), c.shows) << "a fresh video is asked for right after each show";
        for (auto& rewarded : c.rewards) ads->OnRewardedAdReceivedRewardEvent(rewarded, 5);
        EXPECT_EQ(GlobalValue::SavedCoins() - start, c.coinsGained) << "the reported amount is ignored";
    }
}

TEST_F(VideoButtonsTest, ButtonsShowWhileTheAdvertComponentIsThere) {
    platform::LogCapture capture;
    Frames(3);
    EXPECT_FALSE(item->but->activeSelf());
    EXPECT_FALSE(gift->button->activeSelf());
    EXPECT_EQ(capture.Count("GameADManager == null"), 2) << "once for each button, not every frame";

    AddAds();
    Frames(1);
    EXPECT_TRUE(item->but->activeSelf());
    EXPECT_TRUE(gift->button->activeSelf());
    EXPECT_EQ(item->rewardedTxt->text, "+ 100");
}

} // namespace
