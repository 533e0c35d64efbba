#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The object tags a template may use, from resources/settings.json ("Untagged" is always one).
class Tags {
public:
    static bool IsDefined(std::string_view tag);
    static const std::vector<std::string>& All();
    static void Set(std::vector<std::string> tags);
    static std::vector<std::string> Defaults();
};

} // namespace platform
