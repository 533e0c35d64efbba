/*
 * Checks how service settings are looked up: a value comes from the settings file unless an
 * environment variable derived from its key overrides it. The fixture loads the real settings.json
 * of the source tree, so the tests also guard the format of what is shipped.
 * AdMediationConfig::FromSettings is used to see the values after parsing and limiting.
 */
#include "platform/services/ServiceSettings.h"

#include "platform/core/Log.h"
#include "platform/resources/Settings.h"
#include "platform/services/AdMediationConfig.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

using namespace platform;

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    // Keeps only the pointer to the name, so the name must outlive the object; string literals do.
    ScopedEnvironment(const char* name, const char* value) : name(name) { setenv(name, value, 1); }
    // Removes the variable rather than bringing back a value it had before.
    ~ScopedEnvironment() { unsetenv(name); }

private:
    const char* name;
};

class ServiceSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed load is fatal here, so GoogleTest skips the test body instead of running it
        // without settings.
        ASSERT_TRUE(Settings::Load(std::filesystem::path(LASTEVAC_SOURCE_RESOURCES) / "settings.json"));
    }
    void TearDown() override { Settings::Reset(); }
};

TEST_F(ServiceSettingsTest, EnvironmentNamesFollowTheKeys) {
    const std::pair<const char*, const char*> cases[] = {
        {"ads.fillRate", "LASTEVAC_ADS_FILL_RATE"},
        {"ads.appOpenUnit", "LASTEVAC_ADS_APP_OPEN_UNIT"},
        {"ads.sdkKey", "LASTEVAC_ADS_SDK_KEY"},
        {"analytics.dependencyStatus", "LASTEVAC_ANALYTICS_DEPENDENCY_STATUS"},
    };
    // A dot becomes an underscore, a capital gets one in front, and all is upper-cased behind the
    // prefix: ads.appOpenUnit gives ADS_APP_OPEN_UNIT.
    for (auto [key, name] : cases) EXPECT_EQ(ServiceSettings::EnvironmentName(key), name);
}

TEST_F(ServiceSettingsTest, ShippedFileHoldsWellFormedDeploymentSettings) {
    EXPECT_TRUE(std::regex_match(ServiceSettings::GetString("ads.rewardedUnit"), std::regex("[0-9a-f]{16}")));
    EXPECT_TRUE(std::regex_match(ServiceSettings::GetString("ads.appOpenUnit"), std::regex("[0-9a-f]{16}")));
    EXPECT_TRUE(std::regex_match(ServiceSettings::GetString("ads.sdkKey"), std::regex("[A-Za-z0-9_-]{86}")));
    // Guards against the same unit being entered for both kinds of ad.
    EXPECT_NE(ServiceSettings::GetString("ads.rewardedUnit"), ServiceSettings::GetString("ads.appOpenUnit"));
    EXPECT_EQ(Settings::Scenes().front(), "Logo") << "the other entries of the file are still there";
    AdMediationConfig config = AdMediationConfig::FromSettings();
    EXPECT_DOUBLE_EQ(config.fillRate, 1.0);
    EXPECT_GT(config.videoSeconds, 0);
}

TEST_F(ServiceSettingsTest, EnvironmentOverridesTheFileAndBadNumbersAreNamedNotShown) {
    ScopedEnvironment unit("LASTEVAC_ADS_REWARDED_UNIT", "00000000000000ff");
    ScopedEnvironment fill("LASTEVAC_ADS_FILL_RATE", "0.25");
    ScopedEnvironment latency("LASTEVAC_ADS_LOAD_LATENCY", "soon");
    ScopedEnvironment failures("LASTEVAC_ADS_DISPLAY_FAIL_RATE", "7"); // chances stay within 0..1
    // Must exist before FromSettings runs, because the warning is logged during that call.
    LogCapture capture;
    AdMediationConfig config = AdMediationConfig::FromSettings();
    EXPECT_EQ(ServiceSettings::GetString("ads.rewardedUnit"), "00000000000000ff");
    EXPECT_DOUBLE_EQ(config.fillRate, 0.25);
    // "soon" is not a number, so the file's value stays; it is read here rather than written out,
    // so that editing the file does not break the test.
    EXPECT_DOUBLE_EQ(config.loadLatency, Settings::GetNumber("ads.loadLatency", -1));
    EXPECT_DOUBLE_EQ(config.displayFailRate, 1.0);
    // The warning names the variable but does not repeat the text found in it.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "LASTEVAC_ADS_LOAD_LATENCY is not a number; the settings value is used"));
}

TEST_F(ServiceSettingsTest, LogSafeIdsTellUnitsApartWithoutShowingThem) {
    std::string a = "0123456789abcdef", b = "fedcba9876543210";
    EXPECT_EQ(ServiceSettings::LogSafeId(a), ServiceSettings::LogSafeId(a));
    EXPECT_NE(ServiceSettings::LogSafeId(a), ServiceSettings::LogSafeId(b));
    // A 16-character id shrinks to 5 characters, so two ids can share one result; the inequality
    // above holds for this pair, not for every pair.
    EXPECT_EQ(ServiceSettings::LogSafeId(a).size(), 5u) << "16 bits cannot give a 64-bit id away";
}

} // namespace
