#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace platform {

class Component;

// Component types by the name that templates use ("SmartEnemyGrounded"). Types register themselves with
// REGISTER_COMPONENT in their own source file; the game and the tests link whole archives so those
// registrations are kept.
class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();

    // Called by REGISTER_COMPONENT during static initialisation. A second type under a taken name is
    // refused and reported the first time the registry is used.
    static bool Register(std::string_view name, const std::type_info& type, Factory factory);

    static std::unique_ptr<Component> Create(std::string_view name);
    static Factory Find(std::string_view name);
    static bool Has(std::string_view name) { return Find(name) != nullptr; }
    // Registered name of a component type; "" when it was never registered.
    static std::string_view NameOf(const std::type_info& type);
    static std::string_view NameOf(const Component& component);
    static std::vector<std::string> Names();
};

} // namespace platform

// Place in the component's .cpp, inside the component's namespace, with the plain class name. The class
// declares `std::string_view TypeName() const override;`, which this defines.
#define REGISTER_COMPONENT(Type)                                                                             \
    std::string_view Type::TypeName() const {                                                                \
        return #Type;                                                                                        \
    }                                                                                                        \
    [[maybe_unused]] static const bool lastevacComponentRegistered_##Type =                                  \
        ::platform::ComponentRegistry::Register(                                                             \
            #Type, typeid(Type),                                                                             \
            []() -> std::unique_ptr<::platform::Component> { return std::make_unique<Type>(); })
