#pragma once

#include "platform/render/RenderTypes.h"

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What an option takes after its name.
enum class OptionKind : std::uint8_t {
    Flag,     // nothing
    Integer,  // a whole number within [minimum, maximum]
    Unsigned, // a 64-bit number without sign
    Text,     // any text
    File,     // the path of a file that exists
    Size,     // WIDTHxHEIGHT, each side within [minimum, maximum]
};

// One command-line option, as plain data: the --help text, the manual page and any other front end
// (a web page's query string) are made from the same rows.
struct CommandLineOption {
    std::string_view name;      // "--level"
    std::string_view valueName; // "N"; empty for a flag
    std::string_view help;
    OptionKind kind = OptionKind::Flag;
    long long minimum = std::numeric_limits<long long>::min();
    long long maximum = std::numeric_limits<long long>::max();
    std::string_view needs = {}; // the name of another option this one only makes sense with
};

// The options given, by name; a flag's value is empty.
class OptionValues {
public:
    void Set(std::string_view name, std::string value = {});
    bool Has(std::string_view name) const;
    std::optional<std::string> Text(std::string_view name) const;
    std::optional<long long> Integer(std::string_view name) const;
    std::optional<std::uint64_t> Unsigned(std::string_view name) const;
    std::optional<SizeInt> Size(std::string_view name) const;

private:
    std::map<std::string, std::string, std::less<>> values;
};

// Everything --help and the manual page say besides the options.
struct CommandLineText {
    std::string_view program;     // "lastevac"
    std::string_view description; // one line
    std::string version;          // "lastevac 1.2.3"
    std::string footer;           // printed after the options by --help
};

// Parses argv against the tables (in order: their rows are listed in that order by --help). On --help,
// --version or an error it prints and sets exitCode.
struct ParsedCommandLine {
    OptionValues values;
    std::optional<int> exitCode;
};
// "1280x590" (an x or X between two whole numbers, each within [minimum, maximum]) as a size.
std::optional<SizeInt> ParseSize(std::string_view text, long long minimum = 1, long long maximum = 1 << 30);

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args,
                                   const std::vector<std::span<const CommandLineOption>>& tables,
                                   const CommandLineText& text);

} // namespace platform
