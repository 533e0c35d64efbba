/*
 * Turns a C++ type into a short name for messages: the registered component name, else GameObject,
 * else the demangled name without its namespaces.
 */
#include "platform/resources/FieldVisitor.h"

#include "platform/resources/ComponentRegistry.h"

#include <cstdlib>
#include <cxxabi.h>

namespace platform {

std::string DescribeTypeName(const std::type_info& type) {
    if (auto registered = ComponentRegistry::NameOf(type); !registered.empty())
        return std::string(registered);
    if (type == typeid(GameObject)) return "GameObject";
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler's buffer comes from malloc; on failure it is null, which free accepts.
    std::free(demangled);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

} // namespace platform
