/*
 * Turns the rows of option tables into a CLI11 parser, runs it over the arguments and hands back
 * the given options as text by name. Values are checked against their row's kind while parsing,
 * and the typed getters convert the stored text again on each call. Parsing ends either with the
 * values filled in or with an exit code that RunApplication returns before it sets anything else
 * up.
 */
#include "platform/app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>

namespace platform {
namespace {

// The whole text must be the number: "12x" stops early, and empty text or a value too big for T
// reports an error. With an unsigned T, from_chars takes no minus sign, so "-1" fails instead of
// wrapping round.
template <class T> std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

} // namespace

// Splits at the first x only: "1280x590" gives 1280 and 590, while "1x2x3" fails because "2x3" is
// no number. The range is checked before narrowing to int, so maximum must itself fit an int.
std::optional<SizeInt> ParseSize(std::string_view text, long long minimum, long long maximum) {
    const auto cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) return std::nullopt;
    auto side = [&](std::string_view part) -> std::optional<int> {
        auto value = ParseNumber<long long>(std::string(part));
        if (!value || part.empty() || *value < minimum || *value > maximum) return std::nullopt;
        return static_cast<int>(*value);
    };
    auto width = side(text.substr(0, cross));
    auto height = side(text.substr(cross + 1));
    if (!width || !height) return std::nullopt;
    return SizeInt{*width, *height};
}

void OptionValues::Set(std::string_view name, std::string value) {
    values.insert_or_assign(std::string(name), std::move(value));
}

bool OptionValues::Has(std::string_view name) const {
    // The map's std::less<> lets it be searched by string_view without building a string.
    return values.find(name) != values.end();
}

std::optional<std::string> OptionValues::Text(std::string_view name) const {
    auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

std::optional<long long> OptionValues::Integer(std::string_view name) const {
    auto text = Text(name);
    return text ? ParseNumber<long long>(*text) : std::nullopt;
}

std::optional<std::uint64_t> OptionValues::Unsigned(std::string_view name) const {
    auto text = Text(name);
    return text ? ParseNumber<std::uint64_t>(*text) : std::nullopt;
}

// Uses ParseSize's default limits, not the row's; those were applied during parsing.
std::optional<SizeInt> OptionValues::Size(std::string_view name) const {
    auto text = Text(name);
    return text ? ParseSize(*text) : std::nullopt;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args,
                                   const std::vector<std::span<const CommandLineOption>>& tables,
                                   const CommandLineText& text) {
    ParsedCommandLine parsed;
    CLI::App app{std::string(text.description), std::string(text.program)};
    app.set_version_flag("--version", text.version);
    if (!text.footer.empty()) app.footer(text.footer);

    // Holds pointers into the caller's tables and to options that app owns, so both must stay in
    // place until the values are read.
    std::vector<std::pair<const CommandLineOption*, CLI::Option*>> added;
    std::map<std::string_view, CLI::Option*> byName;
    for (const auto& table : tables) {
        for (const CommandLineOption& row : table) {
            const std::string name(row.name);
            const std::string help(row.help);
            CLI::Option* option = nullptr;
            if (row.kind == OptionKind::Flag) {
                option = app.add_flag(name, help);
            } else {
                option = app.add_option(name, help);
                if (!row.valueName.empty()) option->type_name(std::string(row.valueName));
                if (row.kind == OptionKind::Integer) option->check(CLI::Range(row.minimum, row.maximum));
                if (row.kind == OptionKind::Unsigned)
                    option->check(CLI::Validator(
                        [](std::string& value) {
                            // CLI11 takes an empty string as acceptance and any other as the error
                            // message.
                            return ParseNumber<std::uint64_t>(value)
                                       ? std::string()
                                       : "not a whole number from 0 up: " + value;
                        },
                        "UINT64"));
                if (row.kind == OptionKind::File) option->check(CLI::ExistingFile);
                if (row.kind == OptionKind::Size)
                    option->check(CLI::Validator(
                        [min = row.minimum, max = row.maximum](std::string& value) {
                            return ParseSize(value, min, max)
                                       ? std::string()
                                       : "expected WIDTHxHEIGHT, " + std::to_string(min) + " to " +
                                             std::to_string(max) + " a side: " + value;
                        },
                        "WIDTHxHEIGHT"));
            }
            added.emplace_back(&row, option);
            byName[row.name] = option;
        }
    }
    // A second pass, so a row may need an option listed after it or in a later table. An unknown
    // name adds no requirement.
    for (auto [row, option] : added)
        if (!row->needs.empty())
            if (auto found = byName.find(row->needs); found != byName.end()) option->needs(found->second);

    // CLI11 takes the arguments last first, without the program's name.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    // After the reversal the program's name is at the back: game --level 3 becomes 3, --level.
    if (!reversed.empty()) reversed.pop_back();
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // Prints the help, version or error text; the code is 0 for the first two.
        parsed.exitCode = app.exit(e);
        return parsed;
    }
    for (auto [row, option] : added) {
        // An option not given gets no entry, which is what Has() relies on, and back() below
        // always has a result to take.
        if (option->count() == 0) continue;
        parsed.values.Set(row->name,
                          row->kind == OptionKind::Flag ? std::string() : option->results().back());
    }
    return parsed;
}

} // namespace platform
