#include "util/SingletonBehaviour.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Korvel::DesignPattern {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // The log names the type as the game knows it, without its namespace.
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace Korvel::DesignPattern
