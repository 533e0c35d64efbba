/*
 * Looks up settings by key and lets an environment variable override the stored value. The getters
 * turn the key into a variable name, try the environment, and fall back to Settings. An identifier
 * meant for a log line goes through a short hash instead of being printed.
 */
#include "platform/services/ServiceSettings.h"

#include "platform/core/Log.h"
#include "platform/resources/Settings.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace platform::ServiceSettings {

namespace {

const char* FromEnvironment(std::string_view key) {
    const char* value = std::getenv(EnvironmentName(key).c_str());
    // A variable that is set but empty counts as unset, so an override cannot blank out a setting.
    return value && *value ? value : nullptr;
}

} // namespace

std::string EnvironmentName(std::string_view key) {
    std::string name = "LASTEVAC_";
    // Starting at '_' keeps a leading capital from gaining an extra underscore, and a dot is
    // stored as '_' for the same reason. "adURL" gives AD_U_R_L, because a capital after another
    // capital is split off too.
    char previous = '_';
    for (char c : key) {
        if (c == '.') {
            c = '_';
        } else if (std::isupper(static_cast<unsigned char>(c)) && previous != '_') {
            name += '_';
        }
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        previous = c;
    }
    return name;
}

std::string GetString(std::string_view key, std::string fallback) {
    if (const char* value = FromEnvironment(key)) return value;
    return Settings::GetString(key, std::move(fallback));
}

double GetNumber(std::string_view key, double fallback) {
    double fromFile = Settings::GetNumber(key, fallback);
    const char* value = FromEnvironment(key);
    if (!value) return fromFile;
    char* end = nullptr;
    double parsed = std::strtod(value, &end);
    // The whole text has to be consumed: "0.5x" stops at the x and is refused rather than read as
    // 0.5.
    if (end == value || *end != '\0') {
        Log::Warning(EnvironmentName(key) + " is not a number; the settings value is used");
        return fromFile;
    }
    return parsed;
}

std::string LogSafeId(std::string_view identifier) {
    if (identifier.empty()) return "(none)";
    // FNV-1a folded to 16 bits: enough to tell a few units apart, far too little to recover one.
    std::uint32_t hash = 2166136261u;
    // Unsigned arithmetic wraps modulo 2^32, which the hash relies on.
    for (unsigned char c : identifier) hash = (hash ^ c) * 16777619u;
    char text[16];
    std::snprintf(text, sizeof text, "#%04x", static_cast<unsigned>((hash ^ (hash >> 16)) & 0xffffu));
    return text;
}

} // namespace platform::ServiceSettings
