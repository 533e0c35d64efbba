#include "ParTimes.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

namespace levelcheck {

std::map<int, double> ReadParTimes(const std::filesystem::path& file, std::vector<std::string>& problems) {
    std::map<int, double> pars;
    std::ifstream in(file);
    if (!in) {
        problems.push_back(file.string() + ": cannot be read");
        return pars;
    }
    auto document = nlohmann::json::parse(in, nullptr, false);
    if (!document.is_object()) {
        problems.push_back(file.string() + ": is not a JSON object");
        return pars;
    }
    for (auto& [key, value] : document.items()) {
        int number = 0;
        const char* last = key.data() + key.size();
        const bool named = key.starts_with("Level ") && key.size() > 6 &&
                           std::from_chars(key.data() + 6, last, number).ptr == last && number > 0;
        if (!named) {
            problems.push_back(file.string() + ": '" + key + "' is not a level name such as \"Level 1\"");
        } else if (!value.is_number() || value.get<double>() <= 0) {
            problems.push_back(file.string() + ": " + key + " needs a positive number of seconds");
        } else {
            pars[number] = value.get<double>();
        }
    }
    return pars;
}

} // namespace levelcheck
