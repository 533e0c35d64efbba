#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// The primitive member types of a serialised class; the alternative decides the type code.
using PrimitiveValue = std::variant<bool, std::uint8_t, std::int8_t, std::int16_t, std::uint16_t,
                                    std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double>;

struct SerializedMember {
    std::string name;
    PrimitiveValue value;

    friend bool operator==(const SerializedMember&, const SerializedMember&) = default;
};

// One object of a class whose members are all primitives, as the save files hold it.
struct SerializedClass {
    std::string className;
    std::string assemblyName;
    std::vector<SerializedMember> members;

    const SerializedMember* Find(std::string_view name) const;

    friend bool operator==(const SerializedClass&, const SerializedClass&) = default;
};

// The binary remoting format (header, library, class with members and types, values, message
// end), limited to one object of one class with primitive members. Save files are outside
// input, so the reader checks every length against the data and refuses every other shape.
class BinaryFormatter {
public:
    BinaryFormatter() = delete;

    static std::vector<std::uint8_t> Serialize(const SerializedClass& object);
    static std::optional<SerializedClass> Deserialize(std::span<const std::uint8_t> data, std::string& error);

    // Assemblies are told apart by their simple name, the part before the first comma, so a
    // file written by another build version still loads.
    static bool SameAssembly(std::string_view a, std::string_view b);

    // Readable name of a member's type ("Int32", "Double", ...), for error messages.
    static std::string_view TypeName(const PrimitiveValue& value);
};

} // namespace platform
