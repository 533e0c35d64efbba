#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace platform {

template <class E> struct EnumEntry {
    E value;
    std::string_view name;
};

// An enumeration whose member names are known, through ENUM_NAMES next to its declaration.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumEntries(e) } -> std::convertible_to<std::span<const EnumEntry<E>>>;
};

template <NamedEnum E> std::span<const EnumEntry<E>> EnumEntriesOf() {
    return EnumEntries(E{});
}

// "" for a value without a name.
template <NamedEnum E> std::string_view EnumToString(E value) {
    for (auto& entry : EnumEntriesOf<E>())
        if (entry.value == value) return entry.name;
    return {};
}

template <NamedEnum E> std::optional<E> EnumFromString(std::string_view name) {
    for (auto& entry : EnumEntriesOf<E>())
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

} // namespace platform

// ENUM_NAMES(ATTACKTYPE, MELEE, RANGE) names the members of an enumeration so data files can write them
// ("attackType": "MELEE"). Place it at namespace scope in the namespace that declares the enumeration (for
// an enumeration nested in a class, the class's namespace: ENUM_NAMES(Enemy::STATE, IDLE, WALK)); it is
// found there by argument-dependent lookup.
#define ENUM_NAMES(E, ...)                                                                                   \
    [[maybe_unused]] inline std::span<const ::platform::EnumEntry<E>> EnumEntries(E) {                       \
        static constexpr ::platform::EnumEntry<E> entries[] = {                                              \
            LASTEVAC_ENUM_FOR_EACH(LASTEVAC_ENUM_ENTRY, E, __VA_ARGS__)};                                    \
        return entries;                                                                                      \
    }

#define LASTEVAC_ENUM_ENTRY(E, member) ::platform::EnumEntry<E>{E::member, #member},

// Applies a macro to each argument (up to 256) through repeated rescans.
#define LASTEVAC_ENUM_PARENS ()
#define LASTEVAC_ENUM_EXPAND(...)                                                                            \
    LASTEVAC_ENUM_EXPAND3(LASTEVAC_ENUM_EXPAND3(LASTEVAC_ENUM_EXPAND3(LASTEVAC_ENUM_EXPAND3(__VA_ARGS__))))
#define LASTEVAC_ENUM_EXPAND3(...)                                                                           \
    LASTEVAC_ENUM_EXPAND2(LASTEVAC_ENUM_EXPAND2(LASTEVAC_ENUM_EXPAND2(LASTEVAC_ENUM_EXPAND2(__VA_ARGS__))))
#define LASTEVAC_ENUM_EXPAND2(...)                                                                           \
    LASTEVAC_ENUM_EXPAND1(LASTEVAC_ENUM_EXPAND1(LASTEVAC_ENUM_EXPAND1(LASTEVAC_ENUM_EXPAND1(__VA_ARGS__))))
#define LASTEVAC_ENUM_EXPAND1(...)                                                                           \
    LASTEVAC_ENUM_EXPAND0(LASTEVAC_ENUM_EXPAND0(LASTEVAC_ENUM_EXPAND0(LASTEVAC_ENUM_EXPAND0(__VA_ARGS__))))
#define LASTEVAC_ENUM_EXPAND0(...) __VA_ARGS__
#define LASTEVAC_ENUM_FOR_EACH(macro, E, ...)                                                                \
    __VA_OPT__(LASTEVAC_ENUM_EXPAND(LASTEVAC_ENUM_FOR_EACH_STEP(macro, E, __VA_ARGS__)))
#define LASTEVAC_ENUM_FOR_EACH_STEP(macro, E, first, ...)                                                    \
    macro(E, first) __VA_OPT__(LASTEVAC_ENUM_FOR_EACH_AGAIN LASTEVAC_ENUM_PARENS(macro, E, __VA_ARGS__))
#define LASTEVAC_ENUM_FOR_EACH_AGAIN() LASTEVAC_ENUM_FOR_EACH_STEP
