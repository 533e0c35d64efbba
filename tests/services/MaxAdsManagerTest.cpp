/*
 * Runs MaxAdsManager against the platform's advert mediation and analytics services instead of a
 * fake. One group of tests follows paid-impression reports, which wait in a queue until
 * FirebaseManager::initialized is set and then leave one per frame. The other drives the start-up
 * pass and a watched video with the mediation service giving the results. What was sent is read
 * back through Events(), and the services move on only as frames are run.
 */
#include "services/MaxAdsManager.h"

#include "ServicesTestScene.h"
#include "platform/core/Log.h"
#include "services/VideoReward.h"

#include <cstdlib>
#include <gtest/gtest.h>

using platform::AdInfo;
using Tavin::FirebaseManager;

namespace {

constexpr const char* videoUnit = "aaaaaaaaaaaa0001"; // tests/fixtures/services/settings.json
constexpr const char* openUnit = "bbbbbbbbbbbb0002";

class MaxAdsManagerTest : public services::test::ServicesScene {
protected:
    void SetUp() override {
        ServicesScene::SetUp();
        ads = platform::GameObject::Create("Ads")->AddComponent<MaxAdsManager>();
    }
    void TearDown() override {
        // The variable belongs to the whole process, so leaving it set would make the dependency
        // check fail in later tests too. Clearing it here also covers a test that stopped at an
        // assertion.
        unsetenv("LASTEVAC_ANALYTICS_DEPENDENCY_STATUS");
        ServicesScene::TearDown();
    }
    // The analytics start-up component, until its check has been answered.
    void StartAnalytics() {
        platform::GameObject::Create("Analytics")->AddComponent<FirebaseManager>();
        // The check is waited for first, and then frames run only until the flag is set. The
        // caller is thus left right at the frame that brought readiness, which the tests of the
        // sending order rely on.
        platform::AnalyticsService::WaitForChecks();
        Until([] { return FirebaseManager::initialized; }, 1);
        ASSERT_TRUE(FirebaseManager::initialized);
    }
    static AdInfo Report(const char* network, double revenue) {
        return {videoUnit, "REWARDED", network, revenue};
    }
    std::vector<std::string> Sources() const {
        std::vector<std::string> out;
        // The tests give each report its own network name, so the list of ad_source values shows
        // which reports went out and in what order.
        for (auto& event : Events()) out.push_back(event["parameters"]["ad_source"]);
        return out;
    }

    MaxAdsManager* ads = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(MaxAdsManagerTest, ReportsBeforeReadinessGoOutOneAFrameInArrivalOrder) {
    Frames(1);
    ads->OnPaidEvent("ignored", Report("A", 0.1));
    ads->OnPaidEvent("ignored", Report("B", 0.2));
    ads->OnPaidEvent("ignored", Report("C", 0.3));
    // Without readiness, no number of frames may send anything, so all three reports must still be
    // queued.
    Frames(5);
    EXPECT_EQ(ads->queue_FirebaseParams.size(), 3u);

    StartAnalytics(); // the frame that brings readiness sends the first
    EXPECT_EQ(Sources(), Names{"A"});
    Frames(1);
    EXPECT_EQ(Sources(), (Names{"A", "B"}));
    Frames(1);
    EXPECT_EQ(Sources(), (Names{"A", "B", "C"}));
    // Further frames find an empty queue: nothing is sent twice, and the processing flag has
    // dropped again.
    Frames(3);
    ASSERT_EQ(Events().size(), 3u);
    EXPECT_EQ(Events()[2]["parameters"]["value"], 0.3);
    EXPECT_FALSE(ads->isProcessing);
}

TEST_F(MaxAdsManagerTest, ReportAfterReadinessIsSentInTheSameCallAheadOfQueuedOnes) {
    Frames(1);
    ads->OnPaidEvent("", Report("A", 0.1));
    ads->OnPaidEvent("", Report("B", 0.2));
    StartAnalytics();
    // The frame that brought readiness has sent A, and B is still waiting. A new report does not
    // join the queue behind B but goes out inside this call.
    ads->OnPaidEvent("", Report("Now", 0.5));
    EXPECT_EQ(Sources(), (Names{"A", "Now"}));
    Frames(1);
    EXPECT_EQ(Sources(), (Names{"A", "Now", "B"}));
}

TEST_F(MaxAdsManagerTest, ImpressionEventHasItsSixParametersInOrderEvenAtZeroRevenue) {
    StartAnalytics();
    // Zero is in the list because a report without revenue must still be sent, and its value must
    // stay a floating-point number rather than turn into an integer.
    for (double revenue : {0.0, 0.015}) {
        ads->OnPaidEvent("", {videoUnit, "REWARDED", "Test network", revenue});
        auto event = Events().back();
        EXPECT_EQ(event["name"], "ad_impression");
        // An ordered object keeps its keys in the order of insertion, and comparing the dumped
        // text makes a change of that order fail as well as a wrong value.
        nlohmann::ordered_json expected = {{"ad_platform", "AppLovin"}, {"ad_source", "Test network"},
                                           {"ad_unit_name", videoUnit}, {"ad_format", "REWARDED"},
                                           {"value", revenue},          {"currency", "USD"}};
        EXPECT_EQ(event["parameters"].dump(), expected.dump());
        EXPECT_TRUE(event["parameters"]["value"].is_number_float());
    }
}

TEST_F(MaxAdsManagerTest, FailedDependencyCheckKeepsEveryReportQueued) {
    // Has to be set before the analytics component is created, since that component starts the
    // check that reads it.
    setenv("LASTEVAC_ANALYTICS_DEPENDENCY_STATUS", "Missing", 1);
    platform::LogCapture capture;
    ads->OnPaidEvent("", Report("A", 0.1));
    platform::GameObject::Create("Analytics")->AddComponent<FirebaseManager>();
    platform::AnalyticsService::WaitForChecks();
    Frames(1);
    // One report comes before the failed check and one after it, and both must end up waiting in
    // the queue.
    ads->OnPaidEvent("", Report("B", 0.2));
    Seconds(1);
    // Logged a single time, although a full second of frames ran after the failure.
    EXPECT_EQ(capture.Count("Could not resolve all Firebase dependencies: Missing"), 1);
    EXPECT_TRUE(
        capture.Contains(platform::LogLevel::Error, "Could not resolve all Firebase dependencies: Missing"));
    EXPECT_FALSE(FirebaseManager::initialized);
    EXPECT_EQ(ads->queue_FirebaseParams.size(), 2u);
    EXPECT_TRUE(Events().empty());
}

TEST_F(MaxAdsManagerTest, StartUpContinuationRunsOnceWhateverTheStartUpAdvertDoes) {
    const bool openFills[] = {true, false};
    for (bool fills : openFills) {
        SCOPED_TRACE(fills ? "start-up advert loads" : "start-up advert keeps failing");
        platform::AdMediation::Instance().Reset();
        // The script decides by unit whether a load succeeds: the video always fills, and the
        // start-up advert fills only in the first pass.
        platform::AdMediation::Instance().SetScript(
            {[fills](const std::string& unit) { return unit != openUnit || fills; }, nullptr});
        int openFailures = 0;
        platform::AdMediation::Instance().OnAppOpenLoadFailed.Add(
            [&](const std::string&, const platform::AdError&) { ++openFailures; });
        int ended = 0;
        ads->FirstShowOpenAds([&] { ++ended; });
        // Too short for initialisation and a first result together, so the continuation must still
        // be waiting. The second that follows is enough for both.
        Seconds(0.15);
        EXPECT_EQ(ended, 0) << "waits for initialisation and the first result";
        Seconds(1);
        EXPECT_EQ(ended, 1);
        // One comparison covers both passes: at least five failures when the advert never fills,
        // and fewer than five when it loads.
        EXPECT_EQ(openFailures >= 5, !fills) << "a failing start-up advert is asked for again and again";
        EXPECT_TRUE(platform::AdMediation::Instance().IsRewardedAdReady(videoUnit)) << "the first video";
    }
}

TEST_F(MaxAdsManagerTest, WatchedVideoEarnsCoinsAndReportsItsImpressionWithoutLoggingSecrets) {
    // Opened before anything else, so that messages from the analytics start and from both
    // start-up passes are searched as well.
    platform::LogCapture capture;
    StartAnalytics();
    int ended = 0;
    ads->FirstShowOpenAds([&] { ++ended; });
    Until([&] { return ended == 1; }, 2);
    // A second start-up pass (the logo scene again) must not double the handlers: one impression.
    ads->FirstShowOpenAds([&] { ++ended; });
    Until([&] { return ended == 2; }, 2);
    // The video has to be loaded before it can be shown, and its load may end later than the
    // start-up pass.
    Until([] { return platform::AdMediation::Instance().IsRewardedAdReady(videoUnit); }, 2);
    ASSERT_EQ(ended, 2);
    const int coins = GlobalValue::SavedCoins();
    ads->ShowRewardedAd(&VideoReward::Grant);
    Seconds(1);
    EXPECT_EQ(GlobalValue::SavedCoins(), coins) << "not before the video's end";
    // 2.1 s have now passed since the video began. The 100 coins must arrive in this second part
    // of the wait, when the video ends.
    Seconds(1.1);
    EXPECT_EQ(GlobalValue::SavedCoins(), coins + 100);
    // If the second start-up pass had added its handlers again, the single video would have been
    // reported twice.
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0]["parameters"]["ad_unit_name"], videoUnit);
    EXPECT_EQ(Events()[0]["parameters"]["value"], 0.015);

    const std::string key = platform::Settings::GetString("ads.sdkKey");
    // With nothing captured, the loop below would pass without having compared a single message.
    ASSERT_FALSE(capture.Entries().empty());
    for (auto& entry : capture.Entries())
        for (const std::string& secret : {std::string(videoUnit), std::string(openUnit), key})
            EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
}

} // namespace
