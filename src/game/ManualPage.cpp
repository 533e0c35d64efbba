/*
 * Builds the whole manual page as one roff string, appended section by section. Text from the
 * option and binding tables goes through Roff for escaping, while the fixed prose is already
 * written as roff, so passing it through Roff as well would print its markup literally. OptionRows
 * and ControlRows turn each table row into a .TP entry that ends in a newline, because the request
 * that follows must start its own line. ManualPage installs the game's bindings before ControlRows
 * reads them.
 */
#include "game/ManualPage.h"

#include "game/GameSetup.h"
#include "platform/app/Application.h"
#include "platform/app/LaunchOptions.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputGlyphs.h"

#include <string_view>

namespace game {
namespace {

// Text as roff reads it: backslashes and hyphens escaped, a leading dot or quote kept from starting a
// request, the arrows of the key names as roff's own glyphs.
std::string Roff(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("←")) {
            out += "\\(<-";
            // An arrow takes three bytes in UTF-8: two are skipped here and the third by the
            // loop's own step.
            i += 2;
        } else if (rest.starts_with("→")) {
            out += "\\(->";
            i += 2;
        } else if (rest.starts_with("↑")) {
            out += "\\(ua";
            i += 2;
        } else if (rest.starts_with("↓")) {
            out += "\\(da";
            i += 2;
        } else if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            // A bare hyphen may be set as a typographic one; as \- an option such as --data-dir
            // can be copied into a shell.
            out += "\\-";
        } else if ((c == '.' || c == '\'') && (out.empty() || out.back() == '\n')) {
            // The zero-width \& comes first on the line, so roff no longer sees a control
            // character there. Elsewhere in a line a dot or quote is harmless and stays as it is.
            out += "\\&";
            out += c;
        } else {
            // Other multi-byte characters pass through here one byte at a time and come out
            // unchanged.
            out += c;
        }
    }
    return out;
}

std::string OptionRows(std::span<const platform::CommandLineOption> table) {
    std::string out;
    for (const auto& row : table) {
        out += ".TP\n.B " + Roff(row.name);
        // The .B request makes the name bold; \fI turns the value's name italic and \fR ends that.
        if (!row.valueName.empty()) out += " \\fI" + Roff(row.valueName) + "\\fR";
        std::string help(row.help);
        // The test covers plain ASCII letters only, and runs before Roff so that the first
        // character is still the text's own.
        if (!help.empty() && help[0] >= 'a' && help[0] <= 'z')
            help[0] = static_cast<char>(help[0] - 'a' + 'A');
        out += "\n" + Roff(help);
        // A row from 1 to 30 gains " (1 to 30)"; a maximum of 1000000 or more counts as no real
        // limit and is left out.
        if (row.kind == platform::OptionKind::Integer && row.maximum < 1000000)
            out += " (" + std::to_string(row.minimum) + " to " + std::to_string(row.maximum) + ")";
        // The search uses the raw help text, since the escaped hyphens in the output would never
        // match the option's name.
        if (!row.needs.empty() && row.help.find(row.needs) == std::string_view::npos)
            out += "; only with " + Roff(row.needs);
        // The full stop follows the optional parts, so help text in the tables should not bring
        // its own.
        out += ".\n";
    }
    return out;
}

std::string ControlRows() {
    std::string out;
    const auto row = [&](std::string_view label, const std::string& keys, const std::string& pad) {
        out += ".TP\n.B " + Roff(label) + "\nKeys: " + Roff(keys.empty() ? "none" : keys) +
               "; controller: " + Roff(pad.empty() ? "none" : pad) + ".\n";
    };
    for (const auto& axis : platform::InputBindings::Axes())
        row(axis.label, platform::InputGlyphs::KeysOf(axis), platform::InputGlyphs::PadOf(axis));
    for (const auto& button : platform::InputBindings::Buttons())
        row(button.label, platform::InputGlyphs::KeysOf(button), platform::InputGlyphs::PadOf(button));
    return out;
}

} // namespace

std::string ManualPage() {
    const platform::GameEntry entry = MakeGameEntry();
    // Must precede ControlRows, which takes no argument and reads whatever InputBindings holds at
    // that moment.
    platform::InputBindings::Install(entry.input);
    std::string page;
    // Both macros must be string literals, as they are joined to their neighbours at compile time.
    page += ".TH LASTEVAC 6 \"" LASTEVAC_RELEASE_DATE "\" \"lastevac " LASTEVAC_VERSION "\" \"Games\"\n";
    page += ".SH NAME\nlastevac \\- side\\-view action game: fight the waves and reach the helicopter\n";
    page += ".SH SYNOPSIS\n.B lastevac\n[\\fIOPTION\\fR]...\n";
    page +=
        ".SH DESCRIPTION\n" + Roff(entry.description) + "\n.PP\n" +
        "The player walks a horizontal band of street, fires instant rays, swings a blade, throws grenades "
        "and calls rocket strikes while enemies come in waves. Each of the thirty levels is one mission: "
        "reach the helicopter, hold out for a countdown, defend a fence or escort a survivor. Coins earned "
        "in the levels buy weapons, upgrades and boosts in the shop.\n";
    page += ".SH OPTIONS\n.TP\n.B \\-h, \\-\\-help\nPrint the options and the controls, then exit.\n";
    page += ".TP\n.B \\-\\-version\nPrint the version, then exit.\n";
    page += OptionRows(platform::EngineOptions());
    page += OptionRows(entry.options);
    page += ".SH CONTROLS\nThe keys below are the game's own; they can be changed under SETTINGS, KEYS, and "
            "the pause screen lists the ones in force.\n";
    page += ControlRows();
    // The .PP ends the indent of the last control entry, so the note starts at the normal margin.
    page += ".PP\n" + Roff(entry.controlsNote) + "\n";
    page += ".PP\nF11 or Alt+Enter switches full screen; F12 saves a screenshot into the data folder.\n";
    page += ".SH FILES\nProgress lives in the data folder: \\fI$XDG_DATA_HOME/lastevac\\fR, by default "
            "\\fI~/.local/share/lastevac\\fR, or the folder of \\fB\\-\\-data\\-dir\\fR.\n";
    page += ".TP\n.I prefs.sqlite3\nCoins, levels passed, stars, boosts, the weapon choice, settings and the "
            "keys chosen in the settings.\n";
    page += ".TP\n.I data02.txt\nThe coin bar's save file.\n";
    page += ".TP\n.I lastevac.log\nThe log of the last run; the run before it is kept as "
            "\\fIlastevac.prev.log\\fR.\n";
    page += ".TP\n.I analytics.jsonl\nThe game's analytics events, one JSON object a line; nothing is sent "
            "anywhere.\n";
    page += ".TP\n.I screenshots/\nScreenshots taken with F12.\n";
    page +=
        ".TP\n.I /usr/share/games/lastevac/resources\nThe levels, templates, scenes, sprites and sounds of "
        "the installed game.\n";
    page += ".SH ENVIRONMENT\n";
    page += ".TP\n.B LASTEVAC_DATA_DIR\nThe data folder, unless \\fB\\-\\-data\\-dir\\fR is given.\n";
    page += ".TP\n.B XDG_DATA_HOME\nWhere the data folder lives (as \\fIlastevac\\fR) when "
            "\\fBLASTEVAC_DATA_DIR\\fR is not set; an absolute path only.\n";
    page += ".TP\n.B HOME\nThe home folder, for \\fI~/.local/share/lastevac\\fR.\n";
    // The line starts bold through .B; \fR sets the comma in roman and \fB returns to bold for the
    // second name.
    page += ".TP\n.B LASTEVAC_ADS_*\\fR, \\fBLASTEVAC_ANALYTICS_*\nOverride the settings of the stand-in "
            "advert and analytics services in \\fIsettings.json\\fR, one variable per setting (for example "
            "\\fBLASTEVAC_ADS_FILL_RATE=0\\fR).\n";
    page += ".TP\n.B SDL_AUDIODRIVER\\fR, \\fBSDL_VIDEODRIVER\nThe sound and video drivers SDL uses "
            "(\\fBSDL_AUDIODRIVER=dummy\\fR plays silently).\n";
    // These codes are typed in by hand, so a change to how the program exits needs the same change
    // here.
    page += ".SH EXIT STATUS\n";
    page += ".TP\n.B 0\nThe game ended normally, or printed its help or version.\n";
    page += ".TP\n.B 1\nThe game could not start: its resources are missing or unreadable.\n";
    page += ".TP\n.B 105\nAn option's value is out of range or not a number, or a file given does not "
            "exist.\n";
    page += ".TP\n.B 107\nAn option was given without the option it needs.\n";
    page += ".TP\n.B 109\nAn option the game does not know was given.\n";
    page += ".SH SEE ALSO\nThe README of the source tree; \\fIhttps://lastevac.org\\fR.\n";
    return page;
}

} // namespace game
