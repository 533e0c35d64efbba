#pragma once

#include <string_view>

// The two weapon slots; each holds one chosen gun.
enum class GUNTYPE { typeA, typeB };

// The member's name as declared; stored keys are built from it, so it must never change.
constexpr std::string_view ToString(GUNTYPE type) {
    switch (type) {
    case GUNTYPE::typeA:
        return "typeA";
    case GUNTYPE::typeB:
        return "typeB";
    }
    return "";
}
