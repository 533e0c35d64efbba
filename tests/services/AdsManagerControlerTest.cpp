/*
 * Checks how the advert bookkeeping answers SDK events: the wait before a failed video load is
 * retried, the callbacks it keeps per advert unit, and the start-up pass. FakeAds writes down the
 * requests, and the tests call the event methods themselves in place of an SDK. Time passes only
 * through the frames that the scene helpers run, so retry delays are measured in game time.
 */
#include "FakeAds.h"
#include "ServicesTestScene.h"
#include "platform/core/Log.h"
#include "platform/services/ServiceSettings.h"

#include <gtest/gtest.h>

using services::test::FakeAds;

namespace {

constexpr double frame = 1.0 / 60;

class AdsManagerControlerTest : public services::test::ServicesScene {
protected:
    void SetUp() override {
        ServicesScene::SetUp();
        ads = platform::GameObject::Create("Ads")->AddComponent<FakeAds>();
        Frames(1);
    }

    // Reports a failed load and returns the seconds until the SDK is asked again, or -1 when it is not
    // asked within 70 s.
    double RetryDelayAfterFailure() {
        // The count is taken before the failure is reported, so a retry made at any moment after
        // it is noticed.
        int before = ads->Count("load");
        ads->OnRewardedAdLoadFailedEvent(FakeAds::videoUnit);
        // The limit of 70 s lies above the longest expected delay of 64 s, so running into it
        // means that no retry is coming.
        double waited = Until([&] { return ads->Count("load") > before; }, 70);
        return ads->Count("load") > before ? waited : -1;
    }

    FakeAds* ads = nullptr;
};

TEST_F(AdsManagerControlerTest, FailedLoadsBackOffAndTheThirdInARowDropsThePendingReward) {
    int loadedCalls = 0, rewards = 0;
    ads->ShowRewardedAd([&](int) { ++rewards; });
    ads->LoadRewardedAd([&] { ++loadedCalls; });
    // Taken after the load request above, so that only retries are counted from here on.
    int requestsBefore = ads->Count("load");

    // Seconds until the retry after each consecutive failure; -1: none.
    const double expected[] = {2, 4, -1, 16, 32, 64, 64};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("failure " + std::to_string(i + 1));
        double delay = RetryDelayAfterFailure();
        if (expected[i] < 0)
            EXPECT_EQ(delay, -1);
        else
            EXPECT_NEAR(delay, expected[i], 1.5 * frame);
        if (i == 2) {
            EXPECT_EQ(loadedCalls, 1) << "the load callback hears of the give-up";
            EXPECT_FALSE(ads->dic_adUnitId_OnRecieveReward.contains(FakeAds::videoUnit));
            EXPECT_TRUE(ads->dic_adUnitId_OnLoadedAdsReward.contains(FakeAds::videoUnit)) << "it stays";
        }
    }
    EXPECT_EQ(ads->RewardAdsretryAttempt, 7);
    // Seven failures less the one that gave up make six requests.
    EXPECT_EQ(ads->Count("load") - requestsBefore, 6) << "retries go straight to the SDK";
    ads->OnRewardedAdReceivedRewardEvent(FakeAds::videoUnit, 100);
    EXPECT_EQ(rewards, 0) << "the dropped request earns nothing";
    // Still one call: the load callback stays registered, but the four failures after the give-up
    // did not run it again.
    EXPECT_EQ(loadedCalls, 1);
}

TEST_F(AdsManagerControlerTest, SuccessAfterTwoFailuresResetsTheCounter) {
    int loadedCalls = 0;
    ads->LoadRewardedAd([&] { ++loadedCalls; });
    EXPECT_NEAR(RetryDelayAfterFailure(), 2, 1.5 * frame);
    EXPECT_NEAR(RetryDelayAfterFailure(), 4, 1.5 * frame);
    ads->OnRewardedAdLoadedEvent(FakeAds::videoUnit);
    EXPECT_EQ(ads->RewardAdsretryAttempt, 0);
    EXPECT_EQ(loadedCalls, 1);
    EXPECT_FALSE(ads->dic_adUnitId_OnLoadedAdsReward.contains(FakeAds::videoUnit));
    // Without the reset this would be the third failure in a row and would bring no retry at all.
    EXPECT_NEAR(RetryDelayAfterFailure(), 2, 1.5 * frame);
    ads->OnRewardedAdLoadedEvent(FakeAds::videoUnit);
    EXPECT_EQ(loadedCalls, 1) << "a load callback runs once";
}

TEST_F(AdsManagerControlerTest, StartUpPassRequestsBothAdvertsAndEndsOnceOnTheFirstResult) {
    // Start-up advert results as the SDK may report them, one after the other.
    struct Case {
        const char* name;
        std::vector<void (AdsManagerControler::*)()> results;
    };
    const Case cases[] = {
        {"loaded", {&AdsManagerControler::OnAppOpenLoadEvent, &AdsManagerControler::OnAppOpenLoadEvent}},
        {"failing",
         {&AdsManagerControler::OnAppOpenLoadFailEvent, &AdsManagerControler::OnAppOpenLoadFailEvent,
          &AdsManagerControler::OnAppOpenLoadEvent}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one ads object, so the list is emptied to let the positions checked
        // below start at 0 again.
        ads->requests.clear();
        int ended = 0;
        platform::LogCapture capture;
        ads->FirstShowOpenAds([&] { ++ended; });
        ASSERT_TRUE(ads->endInit);
        EXPECT_EQ(ads->Count("load"), 0) << "nothing before the SDK is up";
        // Plays the SDK's report that it is ready. Entry 0 of the list is the initialisation
        // request, and the video and start-up adverts follow in this order.
        ads->endInit();
        ASSERT_EQ(ads->requests.size(), 3u);
        EXPECT_EQ(ads->requests[1].what + " " + ads->requests[1].unit,
                  std::string("load ") + FakeAds::videoUnit);
        EXPECT_EQ(ads->requests[2].what + " " + ads->requests[2].unit,
                  std::string("open ") + FakeAds::openUnit);
        // The log names the unit only in its shortened safe form.
        EXPECT_TRUE(
            capture.Contains(platform::LogLevel::Info,
                             "LoadRewardAd " + platform::ServiceSettings::LogSafeId(FakeAds::videoUnit)));
        // The first result runs the continuation and clears it, so the results after it find
        // nothing to run, whether they are failures or a late success.
        for (auto result : c.results) (ads->*result)();
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(ads->endFirstShowOpenAds);
    }
}

} // namespace
