// The run-long advert component and the rewarded video as a player meets them: one advert component for
// the whole run however often the logo scene comes back, and a video that has the sound to itself.
#include "HomeSceneFixture.h"
#include "platform/services/RewardedVideoScreen.h"
#include "platform/ui/Text.h"
#include "services/MaxAdsManager.h"
#include "ui/GameMode.h"

#include <algorithm>
#include <optional>

using namespace menutest;

namespace {

class AdvertTest : public HomeScene {
protected:
    std::string ActiveScene() { return engine.Scenes().GetActiveScene().name(); }
    void ThroughTheLogo() {
        ASSERT_TRUE(engine.Scenes().SwitchNow("Logo"));
        ASSERT_TRUE(Until([&] { return ActiveScene() == "Game"; }, 6));
        Frames(2);
    }
    // The home music's voice: paused, and how far it has played.
    std::optional<AudioVoiceInfo> Music() {
        for (const AudioVoiceInfo& voice : services->Audio().Voices())
            if (voice.loop) return voice;
        return std::nullopt;
    }
};

TEST_F(AdvertTest, TheLogoSceneAgainKeepsTheOneAdvertComponent) {
    ThroughTheLogo();
    ASSERT_EQ(FindObjectsOfType<MaxAdsManager>().size(), 1u);
    MaxAdsManager* first = FindObjectOfType<MaxAdsManager>();
    for (int reset = 0; reset < 2; ++reset) {
        GameMode::Instance()->ResetDATA(); // back to the logo scene, as the home screen's reset does
        Frames(2);
        ASSERT_EQ(ActiveScene(), "Logo");
        ASSERT_TRUE(Until([&] { return ActiveScene() == "Game"; }, 6));
        Frames(1);
        EXPECT_EQ(FindObjectsOfType<MaxAdsManager>().size(), 1u);
        EXPECT_EQ(FindObjectOfType<MaxAdsManager>(), first);
    }
}

TEST_F(AdvertTest, TheRewardedVideoHoldsTheHomeMusicAndGivesItBack) {
    ThroughTheLogo();
    ASSERT_TRUE(PressButton("/Canvas/StartUI/TapToStart", Press::Mouse));
    ASSERT_TRUE(PressButton("/Canvas/Home/ShopButton", Press::Mouse));
    ASSERT_TRUE(PressButton("/Canvas/Shop/Window/Tabs/CoinsTab", Press::Mouse));
    // The first video has loaded and the greeting jingle has made way for the music.
    ASSERT_TRUE(Until([&] { return services->Audio().Voices().size() == 1 && Music(); }, 10));
    auto before = Music();
    ASSERT_TRUE(before && !before->paused) << "the home music plays";

    const int coins = GlobalValue::SavedCoins();
    ASSERT_TRUE(PressButton("/Canvas/Shop/Window/Pages/Coins/Offer/Watch", Press::Mouse));
    Frames(2);
    ASSERT_NE(AdMediation::Instance().VideoScreen(), nullptr) << "the video is on screen";
    EXPECT_TRUE(AdMediation::Instance().VideoScreen()->Countdown()->bold) << "in the game's lettering";
    auto held = Music();
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->paused) << "the video has the sound to itself";
    Seconds(1);
    EXPECT_NEAR(Music()->position, held->position, 1e-6) << "the music waits where it was";

    ASSERT_TRUE(Until([] { return AdMediation::Instance().VideoScreen() == nullptr; }, 10));
    Frames(2);
    EXPECT_GT(GlobalValue::SavedCoins(), coins) << "watched to the end, rewarded";
    auto after = Music();
    ASSERT_TRUE(after);
    EXPECT_FALSE(after->paused) << "the music comes back after the video";
    Seconds(0.5f);
    EXPECT_GT(Music()->position, after->position);
}

} // namespace
