/*
 * Follows the analytics service from its dependency check to the JSON lines it appends to
 * analytics.jsonl. The check finishes on a worker, and an engine frame then delivers its status to
 * the main thread; events are written once that status is Available and dropped with a warning
 * otherwise. Service, data folder and environment are shared by the whole process, so the fixture
 * points the folder at a temporary one and restores all three after each test.
 */
#include "platform/services/AnalyticsService.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/storage/DataFolder.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

using namespace platform;

namespace {

class AnalyticsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnalyticsService::Reset();
        DataFolder::Set(data.Path());
        engine.Scenes().RegisterBuilder("Menu", [](Scene&) { return true; });
        engine.Scenes().SwitchNow("Menu");
    }
    void TearDown() override {
        AnalyticsService::Reset();
        DataFolder::Reset();
        // A case of the failure test sets this variable, and left in place it would script the
        // check of later tests.
        unsetenv("LASTEVAC_ANALYTICS_DEPENDENCY_STATUS");
    }

    // Starts a check, lets the worker finish and returns what the main thread heard, and on which
    // thread, after `frames` frames.
    std::optional<DependencyStatus> Check(int frames, std::thread::id* heardOn = nullptr) {
        std::optional<DependencyStatus> heard;
        auto check = AnalyticsService::CheckAndFixDependenciesAsync();
        // Waiting first means the task is already complete when the continuation is added, the
        // case in which running it at once would be most tempting.
        check.Wait();
        // The lambda refers to a local of this call, so the frames that may run it are stepped
        // here, before the function returns.
        check.ContinueWithOnMainThread([&heard, heardOn](DependencyStatus status) {
            heard = status;
            if (heardOn) *heardOn = std::this_thread::get_id();
        });
        EXPECT_FALSE(heard) << "never inside the call";
        for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60);
        return heard;
    }

    // Gives an empty list when the file does not exist. Parsing throws on a broken line, which
    // fails the test, and ordered_json keeps the keys in file order where the plain type would
    // sort them.
    std::vector<nlohmann::ordered_json> Lines() const {
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(data.Path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }

    TempFolder data;
    Engine engine;
};

TEST_F(AnalyticsServiceTest, ContinuationRunsOnTheMainThreadInTheNextFrame) {
    std::thread::id heardOn;
    EXPECT_EQ(Check(0), std::nullopt) << "no frame, no continuation";
    AnalyticsService::Reset();
    EXPECT_EQ(Check(1, &heardOn), DependencyStatus::Available);
    EXPECT_EQ(heardOn, std::this_thread::get_id());
    EXPECT_TRUE(AnalyticsService::IsAvailable());
    EXPECT_EQ(AnalyticsService::DefaultInstance().EventFile(), data.Path() / "analytics.jsonl");
}

TEST_F(AnalyticsServiceTest, EventsAreJsonLinesWithParametersInOrder) {
    ASSERT_EQ(Check(1), DependencyStatus::Available);
    AnalyticsService::LogEvent("app_open");
    AnalyticsService::LogEvent("level_start", "level", 7);
    // The names are deliberately out of alphabetical order, so sorting would be noticed, and 0.0
    // must keep its decimal point instead of turning into an integer.
    AnalyticsService::LogEvent("ad_impression", {{"z_first", "text"}, {"a_second", 0.0}, {"m_third", 1.5}});

    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "app_open");
    EXPECT_EQ(lines[0]["parameters"], nlohmann::ordered_json::object());
    EXPECT_EQ(lines[1]["parameters"].dump(), R"({"level":7})");
    EXPECT_EQ(lines[2]["parameters"].dump(), R"({"z_first":"text","a_second":0.0,"m_third":1.5})");
    for (auto& line : lines) {
        std::vector<std::string> keys;
        for (auto& [key, value] : line.items()) keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"name", "parameters", "time"}));
        // The whole string must match: date and time to three decimals of a second, closed by Z
        // for UTC.
        EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(),
                                     std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
            << line["time"];
    }
}

TEST_F(AnalyticsServiceTest, FailedCheckReportsItsStatusAndWritesNothing) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        DependencyStatus expected;
    };
    const Case cases[] = {
        {"scripted by the environment", [] { setenv("LASTEVAC_ANALYTICS_DEPENDENCY_STATUS", "Missing", 1); },
         DependencyStatus::Missing},
        {"data folder that cannot hold the file",
         [this] {
             // An ordinary file takes the place of the folder, so no event file can be created
             // beneath it.
             std::ofstream(data.Path() / "blocked") << "a file where the folder should be";
             DataFolder::Set(data.Path() / "blocked");
         },
         DependencyStatus::NoPermission},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case before arranging the next; a variable left from the first would
        // otherwise decide the second.
        AnalyticsService::Reset();
        DataFolder::Set(data.Path());
        unsetenv("LASTEVAC_ANALYTICS_DEPENDENCY_STATUS");
        c.arrange();
        LogCapture capture;
        EXPECT_EQ(Check(1), c.expected);
        EXPECT_FALSE(AnalyticsService::IsAvailable());
        AnalyticsService::LogEvent("ad_impression");
        EXPECT_TRUE(capture.Contains(
            LogLevel::Warning, "analytics: the service is not available; event ad_impression is dropped"));
        // Lines reads the fixture's own folder, also in the case that moved the data folder
        // elsewhere.
        EXPECT_TRUE(Lines().empty());
    }
}

} // namespace
