/*
 * Copies the kernel's status text for this process into a string and picks the peak and current
 * resident sizes out of it; both stay 0 when the text cannot be opened.
 */
#include "game/bot/ProcessMemory.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace game {
namespace {

long FieldKb(std::string_view status, std::string_view name) {
    std::size_t at = 0;
    while ((at = status.find(name, at)) != std::string_view::npos) {
        // The name must begin a line; a match further along a line is passed over.
        if (at == 0 || status[at - 1] == '\n') {
            // strtol needs a terminated string, which a view does not promise. It skips the blanks
            // before the number and stops at the unit.
            std::string rest(status.substr(at + name.size(), 32));
            return std::strtol(rest.c_str(), nullptr, 10);
        }
        at += name.size();
    }
    return 0;
}

} // namespace

ResidentMemory ParseResidentMemory(std::string_view status) {
    return ResidentMemory{FieldKb(status, "VmHWM:"), FieldKb(status, "VmRSS:")};
}

ResidentMemory ReadResidentMemory() {
    std::ifstream file("/proc/self/status");
    if (!file) return {};
    std::stringstream text;
    text << file.rdbuf();
    return ParseResidentMemory(text.str());
}

} // namespace game
