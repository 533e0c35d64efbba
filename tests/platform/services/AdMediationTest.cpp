/*
 * Steps an Engine frame by frame and checks the exact order of events that the ad mediation
 * singleton raises. The fixture resets and configures the singleton and then subscribes a log that
 * turns each event into a line of text. Tests request loads and shows, move simulated time on with
 * Seconds and drain the log with Take, so nothing depends on the wall clock. The singleton
 * outlives each test, which is why it is reset both before and after.
 */
#include "platform/services/AdMediation.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/RewardedVideoScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Writes down every event of the layer as one line, in the order they arrive.
struct EventLog {
    std::vector<std::string> lines;
    // The handlers capture this, so the log must stay at the same address while the singleton can
    // still raise events.
    void Watch(AdMediation& ads) {
        ads.OnSdkInitialized.Add([this] { lines.push_back("initialised"); });
        ads.OnRewardedAdLoaded.Add(
            [this](const std::string& u, const AdInfo&) { lines.push_back("loaded " + u); });
        ads.OnRewardedAdLoadFailed.Add(
            [this](const std::string& u, const AdError&) { lines.push_back("load failed " + u); });
        ads.OnRewardedAdDisplayed.Add(
            [this](const std::string& u, const AdInfo&) { lines.push_back("displayed " + u); });
        // The message is kept because the tests tell three causes of a failed display apart by it
        // alone.
        ads.OnRewardedAdDisplayFailed.Add([this](const std::string& u, const AdError& e, const AdInfo&) {
            lines.push_back("display failed " + u + " " + e.message);
        });
        ads.OnRewardedAdReceivedReward.Add([this](const std::string& u, const AdReward& r, const AdInfo&) {
            lines.push_back("reward " + u + " " + std::to_string(r.amount));
        });
        ads.OnRewardedAdHidden.Add(
            [this](const std::string& u, const AdInfo&) { lines.push_back("hidden " + u); });
        ads.OnRewardedAdRevenuePaid.Add([this](const std::string& u, const AdInfo& i) {
            // std::to_string prints six decimals, so a revenue of 0.02 is logged as 0.020000.
            lines.push_back("revenue " + u + " " + i.adUnitIdentifier + " " + i.adFormat + " " +
                            i.networkName + " " + std::to_string(i.revenue));
        });
        ads.OnAppOpenLoaded.Add(
            [this](const std::string& u, const AdInfo&) { lines.push_back("open loaded " + u); });
        ads.OnAppOpenLoadFailed.Add(
            [this](const std::string& u, const AdError&) { lines.push_back("open failed " + u); });
    }
    // Hands over the lines and leaves the log empty, so each call sees just the events since the
    // one before.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

class AdMediationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Scenes().RegisterBuilder("Menu", [](Scene&) { return true; });
        engine.Scenes().SwitchNow("Menu");
        ads.Reset();
        AdMediationConfig config;
        config.initDelay = 0.5;
        config.loadLatency = 0.25;
        config.videoSeconds = 3;
        config.revenue = 0.02;
        config.network = "Test network";
        ads.Configure(config);
        log.Watch(ads);
    }
    // Runs before the members are destroyed, so the singleton is reset while the log its handlers
    // point to still exists.
    void TearDown() override { ads.Reset(); }

    // Adding one half rounds to the nearest frame, so a product that lands just under a whole
    // number does not lose one: 0.25 s gives 15.5, cut to 15 frames.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.Frame(1.0f / 60);
    }
    // Steps the 30 frames that the fixture's initDelay of 0.5 s takes, then discards the
    // "initialised" line so that a test starts with an empty log.
    void Initialise() {
        ads.SetSdkKey(std::string(86, 'k'));
        ads.InitializeSdk();
        Seconds(0.5);
        log.Take();
    }
    // Needs an empty log on entry, since it expects the load to be the one line there. The 0.25 s
    // matches the fixture's loadLatency.
    void LoadVideo(const std::string& unit) {
        ads.LoadRewardedAd(unit);
        Seconds(0.25);
        ASSERT_EQ(log.Take(), Lines{"loaded " + unit});
    }

    Engine engine;
    AdMediation& ads = AdMediation::Instance();
    EventLog log;
};

TEST_F(AdMediationTest, InitialisesAfterItsDelayAndResultsNeverArriveInsideTheCall) {
    ads.SetSdkKey(std::string(86, 'k'));
    ads.InitializeSdk();
    // 27 frames fall short of the 30 that make up the delay; the 6 after them pass it.
    Seconds(0.45);
    EXPECT_TRUE(log.Take().empty());
    Seconds(0.1);
    EXPECT_EQ(log.Take(), Lines{"initialised"});
    EXPECT_TRUE(ads.IsInitialized());

    ads.LoadRewardedAd("aaaa000000000001");
    EXPECT_TRUE(log.lines.empty()) << "results come between frames";
    // 12 of the 15 latency frames, so the result is still due; 6 more bring it.
    Seconds(0.2);
    EXPECT_TRUE(log.lines.empty()) << "latency";
    Seconds(0.1);
    EXPECT_EQ(log.Take(), Lines{"loaded aaaa000000000001"});
}

TEST_F(AdMediationTest, LoadsFollowTheScriptOrTheFillRate) {
    struct Case {
        const char* name;
        double fillRate;
        std::function<bool(const std::string&)> script;
        Lines expected;
    };
    // Rates of 1 and 0 leave nothing to chance. A null script leaves the outcome to the rate,
    // while a script that is set decides for each unit.
    const Case cases[] = {
        {"full fill", 1, nullptr, {"loaded u1", "open loaded u2"}},
        {"no fill", 0, nullptr, {"load failed u1", "open failed u2"}},
        {"script wins over the rate",
         1,
         [](const std::string& unit) { return unit == "u2"; },
         {"load failed u1", "open loaded u2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeats the fixture's set-up with the values of this case. Assigning to log empties it
        // in place, so the address held by handlers does not change.
        ads.Reset();
        log = {};
        log.Watch(ads);
        AdMediationConfig config;
        config.loadLatency = 0.25;
        config.initDelay = 0;
        config.fillRate = config.appOpenFillRate = c.fillRate;
        ads.Configure(config);
        ads.SetScript({c.script, nullptr});
        Initialise();
        ads.LoadRewardedAd("u1");
        ads.LoadAppOpenAd("u2");
        Seconds(0.3);
        EXPECT_EQ(log.Take(), c.expected);
        // The first expected line also tells whether u1 must be ready, which saves a column in the
        // table.
        EXPECT_EQ(ads.IsRewardedAdReady("u1"), c.expected[0] == "loaded u1");
    }
}

TEST_F(AdMediationTest, RequestsThatCannotLoadFailAndALoadedVideoIsReportedAgain) {
    ads.LoadRewardedAd("u1");
    Seconds(0.1);
    EXPECT_EQ(log.Take(), Lines{"load failed u1"}) << "before initialisation";
    Initialise();
    // An empty unit id is refused even after initialisation; the expected line ends in a space
    // because the id follows it.
    ads.LoadRewardedAd("");
    Seconds(0.1);
    EXPECT_EQ(log.Take(), Lines{"load failed "});

    ads.LoadRewardedAd("u1");
    ads.LoadRewardedAd("u1"); // answered by the load under way
    Seconds(0.3);
    EXPECT_EQ(log.Take(), Lines{"loaded u1"});
    ads.LoadRewardedAd("u1");
    // 3 frames are fewer than the 15 of a real load, so this answer can only come from the video
    // already held.
    Seconds(0.05);
    EXPECT_EQ(log.Take(), Lines{"loaded u1"});
}

TEST_F(AdMediationTest, WatchedVideoPaysItsImpressionThenRewardsOnce) {
    Initialise();
    LoadVideo("u1");
    ads.ShowRewardedAd("u1");
    EXPECT_FALSE(ads.IsRewardedAdReady("u1")) << "a shown video is used up";
    RewardedVideoScreen* screen = ads.VideoScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->CloseButton(), nullptr);
    EXPECT_EQ(screen->Countdown()->text, "Reward in 3");
    // Half of the 3 s video is left, and 1.5 s reads as 2 rather than being cut down to 1.
    Seconds(1.5);
    EXPECT_EQ(screen->Countdown()->text, "Reward in 2");
    EXPECT_EQ(log.Take(), (Lines{"displayed u1", "revenue u1 u1 REWARDED Test network 0.020000"}));
    // Brings the total to 183 frames, just past the 180 of the video.
    Seconds(1.55);
    EXPECT_EQ(log.Take(), (Lines{"reward u1 100", "hidden u1"}));
    EXPECT_FALSE(ads.IsShowingVideo());
    // The screen may outlast the end of the video by a few frames, so its removal is checked later
    // than IsShowingVideo.
    Seconds(0.1);
    EXPECT_EQ(ads.VideoScreen(), nullptr);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(AdMediationTest, ClosingEarlyGrantsNothing) {
    Initialise();
    for (int closeBy : {0, 1}) {
        SCOPED_TRACE(closeBy == 0 ? "close button" : "CloseVideo");
        LoadVideo("u1");
        ads.ShowRewardedAd("u1");
        Seconds(1);
        if (closeBy == 0)
            ads.VideoScreen()->CloseButton()->Click();
        else
            ads.CloseVideo();
        // Goes well past the full 3 s, so a reward that was only postponed would show up here.
        Seconds(5);
        Lines events = log.Take();
        EXPECT_EQ(events.back(), "hidden u1");
        // The search is case sensitive: the revenue line contains "REWARDED" and must not count as
        // a reward.
        for (auto& line : events) EXPECT_EQ(line.find("reward"), std::string::npos) << line;
    }
}

TEST_F(AdMediationTest, ShowsThatCannotPlayReportDisplayFailures) {
    Initialise();
    LoadVideo("u2");
    ads.ShowRewardedAd("u1");
    // The second function of the script decides whether a loaded video can be displayed; the null
    // first one leaves loading alone.
    ads.SetScript({nullptr, [](const std::string&) { return false; }});
    ads.ShowRewardedAd("u2");
    Seconds(0.05);
    EXPECT_EQ(log.Take(), (Lines{"display failed u1 no video loaded",
                                 "display failed u2 the video could not be played"}));
    // A video that fails to display is used up just like one that was shown.
    EXPECT_FALSE(ads.IsRewardedAdReady("u2"));

    ads.SetScript({});
    LoadVideo("u1");
    LoadVideo("u2");
    ads.ShowRewardedAd("u1");
    // u1 is still playing, so the loaded u2 is turned away, and its failure comes after both
    // events of u1.
    ads.ShowRewardedAd("u2");
    Seconds(0.05);
    EXPECT_EQ(log.Take(), (Lines{"displayed u1", "revenue u1 u1 REWARDED Test network 0.020000",
                                 "display failed u2 another video is showing"}));
}

} // namespace
