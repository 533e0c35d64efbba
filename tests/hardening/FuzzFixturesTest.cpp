// Every input that once crashed, hung or broke a promise of a reader under the fuzzers (fuzz/, run by
// scripts/fuzz.sh) lives in tests/fixtures/fuzz/<target>/ and is replayed here through the same checks,
// so the fix stays. Each must now be refused with a message; none may break a promise.
#include "HardeningSupport.h"
#include "InputChecks.h"
#include "platform/resources/JsonDocument.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const fs::path fixtures = LASTEVAC_TEST_FIXTURES;

class FuzzFixturesTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Log::SetQuiet(true); }
    void TearDown() override {
        platform::Resources::ClearCache();
        platform::Settings::Reset();
    }

    hardening::Verdict Check(const std::string& target, const fs::path& file) {
        const auto bytes = hardening::ReadBytes(file);
        const std::string text(bytes.begin(), bytes.end());
        if (target == "savefile") return hardening::CheckSaveFile(bytes, scratch.Path());
        if (target == "template") {
            // The game's own layers, tags and templates, as the fuzzer has them.
            platform::Resources::SetRoot(LASTEVAC_SOURCE_RESOURCES);
            return hardening::CheckTemplateText(text);
        }
        if (target == "replay") return hardening::CheckReplayText(text);
        return hardening::CheckSettingsText(bytes, scratch.Path() / "settings.json");
    }

    hardening::TempFolder scratch;
};

TEST_F(FuzzFixturesTest, EveryFoundInputIsRefusedWithAMessage) {
    int replayed = 0;
    for (const std::string target : {"savefile", "template", "replay", "settings"}) {
        const fs::path folder = fixtures / "fuzz" / target;
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            auto verdict = Check(target, entry.path());
            EXPECT_EQ(verdict.fault, "");
            EXPECT_FALSE(verdict.accepted);
            EXPECT_NE(verdict.error, "");
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0);
}

// The real files the fuzzers start from are taken whole, so the checks themselves refuse nothing good.
TEST_F(FuzzFixturesTest, TheSeedFilesAreTaken) {
    const std::pair<std::string, fs::path> seeds[] = {
        {"savefile", fixtures / "savefile" / "data02-coin123.txt"},
        {"replay", fixtures / "input" / "recording.txt"},
        {"settings", fs::path(LASTEVAC_SOURCE_RESOURCES) / "settings.json"},
        {"template", fs::path(LASTEVAC_SOURCE_RESOURCES) / "Scenes" / "Logo.json"},
    };
    for (const auto& [target, file] : seeds) {
        SCOPED_TRACE(file.string());
        auto verdict = Check(target, file);
        EXPECT_EQ(verdict.fault, "");
        EXPECT_TRUE(verdict.accepted) << verdict.error;
    }
}

// Nesting is only limited by the text's length; before the limit, some tens of thousands of brackets took
// the game down at start-up through the recursion over the parsed values.
TEST_F(FuzzFixturesTest, DeepNestingIsRefusedBeforeAnythingRecursesOverIt) {
    const std::string deep = "{\"a\": " + std::string(200'000, '[') + std::string(200'000, ']') + "}";
    std::string error;
    EXPECT_FALSE(platform::JsonDocument::Parse(deep, "deep.json", &error));
    EXPECT_EQ(error, "deep.json:1:262: values nested deeper than 256 levels");

    auto verdict = hardening::CheckTemplateText(deep);
    EXPECT_EQ(verdict.fault, "");
    EXPECT_EQ(verdict.error, "Fuzz/Input.json:1:262: values nested deeper than 256 levels");

    const std::vector<std::uint8_t> bytes(deep.begin(), deep.end());
    verdict = hardening::CheckSettingsText(bytes, scratch.Path() / "settings.json");
    EXPECT_EQ(verdict.fault, "");
    EXPECT_EQ(verdict.error,
              "settings.json:1:262: values nested deeper than 256 levels; default settings are used");
}

TEST_F(FuzzFixturesTest, TextTheParserCannotTakeWholeIsRefusedWithItsPlace) {
    struct Case {
        std::string text;
        std::string error; // empty: parses
    };
    auto nested = [](int depth) { return "\n" + std::string(depth, '[') + std::string(depth, ']'); };
    const Case cases[] = {
        {nested(256), ""},
        {nested(257), "f.json:2:257: values nested deeper than 256 levels"},
        // Brackets inside strings and comments do not nest.
        {"[\"" + std::string(300, '[') + "\", /* " + std::string(300, '{') + " */ 1]", ""},
        // An escaped quote does not end a string; a string ending in an escaped backslash does end.
        {"[\"\\\"" + std::string(300, '[') + "\\\\\", 1]", ""},
        {"[\"\\\\\"," + std::string(256, '[') + std::string(256, ']') + "]",
         "f.json:1:" + std::to_string(6 + 256) + ": values nested deeper than 256 levels"},
        {"{\n \"a\": 1e308,\n \"b\": [0, -1e400]\n}", "f.json:3:11: number overflow parsing '-1e400'"},
        {"{ \"text\": \"1e400\",\n \"n\": 1" + std::string(400, '0') + " }",
         "f.json:2:7: number overflow parsing '1" + std::string(400, '0') + "'"},
        {"[1e-400, 18446744073709551616]", ""}, // underflow and integers past 64 bits are numbers
        // The parser would end the text at the NUL and take the rest for nothing.
        {std::string("{\"a\": 1}\n\0 garbage", 18), "f.json:2:1: unexpected NUL byte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        std::string error;
        auto document = platform::JsonDocument::Parse(c.text, "f.json", &error);
        EXPECT_EQ(document.has_value(), c.error.empty());
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
