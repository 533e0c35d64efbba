/*
 * Converts the coin record to and from the serialized form used in the save file. Both directions
 * share one class name and assembly name, so what ToSerialized writes passes the checks in
 * FromSerialized.
 */
#include "core/CoinData.h"

#include "core/SaveDataUtil.h"

#include <cstdint>

namespace {
constexpr const char* className = "CoinData";
}

platform::SerializedClass CoinData::ToSerialized() const {
    return {className, std::string(SaveDataUtil::assemblyName), {{"coin", std::int32_t{coin}}}};
}

std::optional<CoinData> CoinData::FromSerialized(const platform::SerializedClass& object,
                                                 std::string& error) {
    using platform::BinaryFormatter;
    if (object.className != className ||
        !BinaryFormatter::SameAssembly(object.assemblyName, SaveDataUtil::assemblyName)) {
        // The expected assembly is cut at its first comma to keep the message short; a name
        // without a comma is shown whole.
        error = std::string("expected ") + className + " (" +
                std::string(SaveDataUtil::assemblyName.substr(0, SaveDataUtil::assemblyName.find(','))) +
                "), found " + object.className + " (" + object.assemblyName + ")";
        return std::nullopt;
    }
    // Requiring exactly one member means a record with extras is refused even when coin is among
    // them.
    const auto* member = object.members.size() == 1 ? object.Find("coin") : nullptr;
    // Yields null for any other stored type, so a number of another width is refused, not
    // converted.
    const auto* value = member != nullptr ? std::get_if<std::int32_t>(&member->value) : nullptr;
    if (value == nullptr) {
        error = std::string(className) + " must have exactly one member, coin of type Int32, but has";
        for (std::size_t i = 0; i < object.members.size(); ++i)
            error += (i == 0 ? " " : ", ") + object.members[i].name + " of type " +
                     std::string(BinaryFormatter::TypeName(object.members[i].value));
        if (object.members.empty()) error += " none";
        return std::nullopt;
    }
    return CoinData{*value};
}
