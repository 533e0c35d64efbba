#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace levelcheck {

// Seconds a good run of each level takes: {"Level 1": 95, ...}. Entries that are not a positive number
// of seconds under a "Level N" key are problems.
std::map<int, double> ReadParTimes(const std::filesystem::path& file, std::vector<std::string>& problems);

} // namespace levelcheck
