// The manual page and --help come from the same tables: every option and every action of the game is in
// the page, as roff writes it, beside the files and the environment the game reads.
#include "game/ManualPage.h"

#include "game/GameControls.h"
#include "game/GameOptions.h"
#include "platform/app/LaunchOptions.h"
#include "platform/input/InputBindings.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string RoffName(std::string_view name) {
    std::string out;
    for (char c : name) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

TEST(ManualPageTest, ListsEveryOptionActionFileAndExitCode) {
    const std::string page = game::ManualPage();
    EXPECT_EQ(page.rfind(".TH LASTEVAC 6 \"" LASTEVAC_RELEASE_DATE "\" \"lastevac " LASTEVAC_VERSION "\"", 0),
              0u);
    for (auto table : {platform::EngineOptions(), game::OptionTable()})
        for (const auto& row : table)
            EXPECT_NE(page.find(".B " + RoffName(row.name)), std::string::npos) << row.name;
    const platform::InputTable controls = game::ControlsTable();
    for (const auto& button : controls.buttons)
        EXPECT_NE(page.find(".B " + RoffName(button.label) + "\n"), std::string::npos) << button.name;
    EXPECT_NE(page.find("Keys: J / Space; controller: A / RT."), std::string::npos);
    EXPECT_NE(page.find("controller: R\\-stick \\(<-."), std::string::npos) << "arrows as roff glyphs";
    for (const char* file :
         {"prefs.sqlite3", "data02.txt", "lastevac.log", "analytics.jsonl", "screenshots/"})
        EXPECT_NE(page.find(file), std::string::npos) << file;
    for (const char* section : {".SH FILES", ".SH ENVIRONMENT", ".SH EXIT STATUS", "LASTEVAC_DATA_DIR"})
        EXPECT_NE(page.find(section), std::string::npos) << section;
    // No line may start a roff request by accident.
    std::size_t at = 0;
    while ((at = page.find('\n', at)) != std::string::npos) {
        ++at;
        if (at < page.size() && page[at] == '\'') ADD_FAILURE() << "a line starts with a quote at " << at;
    }
    platform::InputBindings::Install(game::ControlsTable());
}

} // namespace
