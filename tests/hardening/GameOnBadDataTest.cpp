// The real game, started headless on broken data: a damaged settings file or scene file in its
// resources, a damaged store in its data folder. It must run its frames, exit normally and say in its
// log file what is wrong; a broken store is kept aside as it was found.
#include "HardeningSupport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// A copy of the game that finds its own resources folder next to it, as an installed game does.
class GameCopy {
public:
    GameCopy() {
        fs::create_directories(bin);
        std::error_code ec;
        fs::create_hard_link(LASTEVAC_GAME_EXE, bin / "lastevac", ec);
        if (ec) fs::copy_file(LASTEVAC_GAME_EXE, bin / "lastevac");
        fs::copy(LASTEVAC_SOURCE_RESOURCES, Resources(), fs::copy_options::recursive);
        fs::create_directories(Data());
    }

    hardening::Finished Run() {
        return hardening::RunToEnd(
            {(bin / "lastevac").string(), "--headless", "--frames", "30", "--data-dir", Data().string()},
            folder.Path() / "game.err");
    }
    fs::path Resources() const { return bin / "resources"; }
    fs::path Data() const { return folder.Path() / "data"; }
    std::string Log() const { return hardening::ReadText(Data() / "lastevac.log"); }
    std::string Stderr() const { return hardening::ReadText(folder.Path() / "game.err"); }

private:
    hardening::TempFolder folder;
    fs::path bin = folder.Path() / "bin";
};

std::string Deep(std::size_t levels) {
    return "{\"a\": " + std::string(levels, '[') + std::string(levels, ']') + "}";
}

struct BrokenFile {
    const char* name;
    const char* file; // under resources/
    std::string (*content)(const std::string& original);
    const char* logged; // a part of the error line in the log

    friend void PrintTo(const BrokenFile& b, std::ostream* os) { *os << b.name; }
};

const BrokenFile brokenFiles[] = {
    {"SettingsCutShort", "settings.json", [](const std::string& s) { return s.substr(0, s.size() / 2); },
     "; default settings are used"},
    {"SettingsNotJson", "settings.json",
     [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n", 8); },
     "settings.json:1:1: syntax error while parsing value"},
    {"SettingsNumberOutOfRange", "settings.json",
     [](const std::string&) { return std::string("{\n\"x\": 1e999 }"); },
     "settings.json:2:6: number overflow parsing '1e999'; default settings are used"},
    {"SettingsNestedTooDeep", "settings.json", [](const std::string&) { return Deep(200'000); },
     "settings.json:1:262: values nested deeper than 256 levels; default settings are used"},
    {"SettingsOfTheWrongShape", "settings.json",
     [](const std::string&) { return std::string("{\"layers\": 3}"); },
     "settings.json:1:12: layers: expected an array of up to 32 layer names"},
    {"LogoSceneCutShort", "Scenes/Logo.json", [](const std::string& s) { return s.substr(0, s.size() / 2); },
     "Scene 'Logo' could not be built"},
    {"LogoSceneNestedTooDeep", "Scenes/Logo.json", [](const std::string&) { return Deep(200'000); },
     "Scenes/Logo.json:1:262: values nested deeper than 256 levels"},
};

class GameOnBrokenResourcesTest : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(GameOnBrokenResourcesTest, RunsAndSaysWhatIsWrong) {
    GameCopy game;
    const fs::path file = game.Resources() / GetParam().file;
    hardening::WriteText(file, GetParam().content(hardening::ReadText(file)));
    auto run = game.Run();
    EXPECT_TRUE(run.ExitedWith(0)) << "status " << run.status << "\n" << game.Stderr();
    EXPECT_NE(game.Log().find(GetParam().logged), std::string::npos) << game.Log();
    EXPECT_NE(game.Log().find("[error] "), std::string::npos) << game.Log();
}

INSTANTIATE_TEST_SUITE_P(Cases, GameOnBrokenResourcesTest, ::testing::ValuesIn(brokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameOnBrokenStoreTest, KeepsTheBrokenStoreAsideAndStartsFromDefaults) {
    GameCopy game;
    const fs::path store = game.Data() / "prefs.sqlite3";
    const std::string garbage = "SQLite format 3" + std::string(5000, '\x5a');
    hardening::WriteText(store, garbage);

    auto run = game.Run();
    EXPECT_TRUE(run.ExitedWith(0)) << game.Stderr();
    auto moved = hardening::FilesStartingWith(game.Data(), "prefs.sqlite3.corrupt-");
    ASSERT_EQ(moved.size(), 1u) << game.Log();
    EXPECT_EQ(hardening::ReadText(game.Data() / moved[0]), garbage);
    EXPECT_NE(game.Log().find("[error] PlayerPrefs: the store " + store.string() + " is unusable ("),
              std::string::npos)
        << game.Log();
    EXPECT_NE(game.Log().find("it was moved to " + (game.Data() / moved[0]).string() +
                              " and the game starts from an empty store"),
              std::string::npos)
        << game.Log();

    // The next start finds a sound store and nothing to complain about.
    run = game.Run();
    EXPECT_TRUE(run.ExitedWith(0));
    EXPECT_EQ(game.Log().find("[error]"), std::string::npos) << game.Log();
}

} // namespace
