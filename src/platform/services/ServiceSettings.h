#pragma once

#include <string>
#include <string_view>

namespace platform {

// Deployment settings of the service layers: the "ads" and "analytics" sections of settings.json, each
// value overridable by an environment variable named after its key ("ads.fillRate" is
// LASTEVAC_ADS_FILL_RATE), so a build can be pointed at other advert units, or a test run can script
// fill rates and failures, without editing the file.
namespace ServiceSettings {

std::string EnvironmentName(std::string_view key);

std::string GetString(std::string_view key, std::string fallback = {});
// A variable that is not a number is reported (by name only) and the settings value is used.
double GetNumber(std::string_view key, double fallback);

// A stand-in for an identifier in log lines: advert units and keys are deployment secrets that the
// development log must not carry, yet two lines about the same unit should still be told apart.
std::string LogSafeId(std::string_view identifier);

} // namespace ServiceSettings

} // namespace platform
