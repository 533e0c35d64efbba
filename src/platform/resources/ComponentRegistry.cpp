/*
 * Maps component names to factory functions and C++ types back to names, in one set of tables
 * built on first use. Registration fills both maps; Find, which Create and Has go through, looks
 * up by name, while NameOf goes the other way. Duplicate names are set aside at registration and
 * logged by the next Find or Names call.
 */
#include "platform/resources/ComponentRegistry.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <map>
#include <typeindex>
#include <unordered_map>

namespace platform {
namespace {

struct Registry {
    std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    std::unordered_map<std::type_index, std::string> names;
    std::vector<std::string> refused;
};

// Function-local so registrations from static initialisers in any order find it built.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Logging is not safe during static initialisation, so refusals wait for the first use.
void ReportRefused() {
    auto& refused = TheRegistry().refused;
    for (auto& name : refused)
        Log::Error("component type '" + name + "' is registered twice; the second is ignored");
    refused.clear();
}

} // namespace

bool ComponentRegistry::Register(std::string_view name, const std::type_info& type, Factory factory) {
    auto& registry = TheRegistry();
    if (registry.factories.count(name)) {
        registry.refused.emplace_back(name);
        return false;
    }
    registry.factories.emplace(std::string(name), factory);
    // Reached only for an accepted name, so a refused type gets no entry here. The same type under
    // two names keeps the later one.
    registry.names[std::type_index(type)] = std::string(name);
    return true;
}

ComponentRegistry::Factory ComponentRegistry::Find(std::string_view name) {
    ReportRefused();
    auto& factories = TheRegistry().factories;
    auto it = factories.find(name);
    return it == factories.end() ? nullptr : it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto factory = Find(name);
    return factory ? factory() : nullptr;
}

std::string_view ComponentRegistry::NameOf(const std::type_info& type) {
    auto& names = TheRegistry().names;
    auto it = names.find(std::type_index(type));
    return it == names.end() ? std::string_view{} : std::string_view(it->second);
}

std::string_view ComponentRegistry::NameOf(const Component& component) {
    auto name = component.TypeName();
    // The component's own TypeName wins; typeid on the reference gives the dynamic type, so the
    // fallback names the derived class and not Component.
    return name.empty() ? NameOf(typeid(component)) : name;
}

std::vector<std::string> ComponentRegistry::Names() {
    ReportRefused();
    std::vector<std::string> out;
    for (auto& entry : TheRegistry().factories) out.push_back(entry.first);
    return out;
}

} // namespace platform
