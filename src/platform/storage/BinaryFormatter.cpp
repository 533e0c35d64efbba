/*
 * Turns one object with primitive members into a byte stream and back. Serialize pushes header,
 * library, class description, values and end mark through a Writer; Deserialize walks the same
 * sequence with a Reader, which carries the position and the first error, so its steps can be
 * chained and stop at the first false. The index of a PrimitiveValue alternative ties both
 * directions together: it selects the row in the types table, and the switch in Reader::Value
 * follows the same numbering. Numbers are stored lowest byte first.
 */
#include "platform/storage/BinaryFormatter.h"

#include "platform/core/BitCast.h"

#include <algorithm>
#include <array>
#include <limits>

namespace platform {
namespace {

// Record and type codes of the format.
constexpr std::uint8_t streamHeaderRecord = 0;
constexpr std::uint8_t classWithMembersAndTypesRecord = 5;
constexpr std::uint8_t messageEndRecord = 11;
constexpr std::uint8_t binaryLibraryRecord = 12;
constexpr std::uint8_t primitiveBinaryType = 0;
constexpr std::int32_t rootObjectId = 1;
// Serialize writes this id in the library record and again in the class record; ReadClass refuses
// data in which the two differ.
constexpr std::int32_t libraryId = 2;

// The code is the byte in the stream, and the size is how many bytes Reader::Value takes for a
// value of that type.
struct TypeInfo {
    std::uint8_t code;
    std::string_view name;
    std::size_t size;
};

// Indexed like the alternatives of PrimitiveValue.
constexpr std::array<TypeInfo, std::variant_size_v<PrimitiveValue>> types{{
    {1, "Boolean", 1},
    {2, "Byte", 1},
    {10, "SByte", 1},
    {7, "Int16", 2},
    {14, "UInt16", 2},
    {8, "Int32", 4},
    {15, "UInt32", 4},
    {9, "Int64", 8},
    {16, "UInt64", 8},
    {11, "Single", 4},
    {6, "Double", 8},
}};

// Gives the row in the table, which is also the variant index: code 8 gives 5, the Int32 row with
// 4 bytes. A code without a row, such as 3, gives nullopt, and ReadClass then refuses the member.
std::optional<std::size_t> TypeIndexOfCode(std::uint8_t code) {
    for (std::size_t i = 0; i < types.size(); ++i)
        if (types[i].code == code) return i;
    return std::nullopt;
}

class Writer {
public:
    void Byte(std::uint8_t value) { bytes.push_back(value); }
    // Puts the lowest byte first, so 300 in two bytes becomes 2C 01.
    void Unsigned(std::uint64_t value, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void Int32(std::int32_t value) { Unsigned(static_cast<std::uint32_t>(value), 4); }
    // The length goes first in groups of seven bits, lowest group in front, and a set top bit says
    // that another group follows: 300 becomes AC 02. The loop tests at its end so that an empty
    // text still writes its one zero byte.
    void String(std::string_view text) {
        std::uint64_t length = text.size();
        do {
            std::uint8_t part = length & 0x7f;
            length >>= 7;
            Byte(length != 0 ? part | 0x80 : part);
        } while (length != 0);
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    void Value(const PrimitiveValue& value) {
        std::visit(
            [this](auto v) {
                using V = decltype(v);
                // Bool needs its own branch because make_unsigned_t does not accept it. Float and
                // double go out as their bit patterns, and a signed integer passes through the
                // unsigned type of its own width, so an int8 of -1 becomes 255.
                if constexpr (std::is_same_v<V, bool>)
                    Byte(v ? 1 : 0);
                else if constexpr (std::is_same_v<V, float>)
                    Unsigned(BitCast<std::uint32_t>(v), 4);
                else if constexpr (std::is_same_v<V, double>)
                    Unsigned(BitCast<std::uint64_t>(v), 8);
                else
                    Unsigned(static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<V>>(v)), sizeof(V));
            },
            value);
    }

    std::vector<std::uint8_t> bytes;
};

// A cursor that checks the bytes left before it touches the data. The position never passes the
// end of the data, which keeps the subtraction in Remaining from wrapping around.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data) : data(data) {}

    std::size_t Position() const { return position; }
    std::size_t Remaining() const { return data.size() - position; }
    const std::string& Error() const { return error; }
    bool Failed() const { return !error.empty(); }

    // Keeps the first message, since later ones would only be consequences of it, and returns
    // false so that callers can return the call itself. Failed() looks at the text alone, so a
    // message must not be empty.
    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }

    bool Byte(std::uint8_t& out, std::string_view what) {
        if (Remaining() < 1) return Truncated(what);
        out = data[position++];
        return true;
    }

    // The position moves only once all bytes are known to be there. A size above 8 would shift
    // past the 64 bits of the result.
    bool Unsigned(std::uint64_t& out, std::size_t size, std::string_view what) {
        if (Remaining() < size) return Truncated(what);
        out = 0;
        for (std::size_t i = 0; i < size; ++i) out |= std::uint64_t{data[position + i]} << (8 * i);
        position += size;
        return true;
    }

    bool Int32(std::int32_t& out, std::string_view what) {
        std::uint64_t raw = 0;
        if (!Unsigned(raw, 4, what)) return false;
        // Going through the unsigned 32-bit type keeps the bit pattern, so FF FF FF FF reads as
        // -1.
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
        return true;
    }

    // A length of at most five 7-bit groups, checked against the bytes left before anything
    // is allocated for it.
    bool String(std::string& out, std::string_view what) {
        const std::size_t start = position;
        std::uint64_t length = 0;
        for (int group = 0;; ++group) {
            std::uint8_t part = 0;
            if (!Byte(part, what)) return false;
            // Four groups fill 28 bits, so the fifth may add three more, which keeps the length
            // below 2^31. The mask also covers the continuation bit, so a sixth group is refused
            // here and the loop must end.
            if (group == 4 && (part & 0xf8) != 0)
                return Fail("bad length prefix of the " + std::string(what) + " at byte " +
                            std::to_string(start));
            length |= std::uint64_t{part & 0x7fu} << (7 * group);
            if ((part & 0x80) == 0) break;
        }
        if (length > Remaining())
            return Fail("the " + std::string(what) + " at byte " + std::to_string(start) + " claims " +
                        std::to_string(length) + " bytes but only " + std::to_string(Remaining()) +
                        " follow");
        out.assign(reinterpret_cast<const char*>(data.data() + position), static_cast<std::size_t>(length));
        position += static_cast<std::size_t>(length);
        return true;
    }

    // Checks that the next record is the one the fixed sequence calls for. The position is taken
    // before the type byte is consumed, so the message points at that byte.
    bool Record(std::uint8_t expected, std::string_view what) {
        const std::size_t at = position;
        if (Remaining() < 1)
            return Fail("the data ends at byte " + std::to_string(at) + " before the " + std::string(what));
        std::uint8_t type = data[position++];
        if (type != expected)
            return Fail("expected the " + std::string(what) + " (record type " + std::to_string(expected) +
                        ") at byte " + std::to_string(at) + ", found record type " + std::to_string(type));
        return true;
    }

    // The index must be a row of the types table, as TypeIndexOfCode gives it, not a code from the
    // stream.
    bool Value(std::size_t typeIndex, PrimitiveValue& out, std::string_view member) {
        const std::size_t at = position;
        std::uint64_t raw = 0;
        if (!Unsigned(raw, types[typeIndex].size, "value of member '" + std::string(member) + "'"))
            return false;
        // The cases follow the order of the variant's alternatives. Each cast yields exactly the
        // type of its alternative, because the assigned type decides which one is stored and so
        // which code a later Serialize writes.
        switch (typeIndex) {
        case 0:
            // Serialize writes a Boolean as 0 or 1, so another byte is taken as damage rather than
            // as true.
            if (raw > 1)
                return Fail("member '" + std::string(member) + "' at byte " + std::to_string(at) + " holds " +
                            std::to_string(raw) + ", not a Boolean");
            out = raw == 1;
            break;
        case 1:
            out = static_cast<std::uint8_t>(raw);
            break;
        case 2:
            out = static_cast<std::int8_t>(static_cast<std::uint8_t>(raw));
            break;
        case 3:
            out = static_cast<std::int16_t>(static_cast<std::uint16_t>(raw));
            break;
        case 4:
            out = static_cast<std::uint16_t>(raw);
            break;
        case 5:
            out = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
            break;
        case 6:
            out = static_cast<std::uint32_t>(raw);
            break;
        case 7:
            out = static_cast<std::int64_t>(raw);
            break;
        case 8:
            out = raw;
            break;
        case 9:
            out = BitCast<float>(static_cast<std::uint32_t>(raw));
            break;
        default:
            out = BitCast<double>(raw);
            break;
        }
        return true;
    }

private:
    bool Truncated(std::string_view what) {
        return Fail("the data ends at byte " + std::to_string(data.size()) + " inside the " +
                    std::string(what));
    }

    // Only a view: the caller's bytes must outlive the Reader.
    std::span<const std::uint8_t> data;
    std::size_t position = 0;
    std::string error;
};

// Hands the root id back so that ReadClass can match the object against it. The header id is read
// only to get past it.
bool ReadHeader(Reader& in, std::int32_t& rootId) {
    std::int32_t headerId = 0, major = 0, minor = 0;
    if (!in.Record(streamHeaderRecord, "stream header")) return false;
    if (!in.Int32(rootId, "stream header") || !in.Int32(headerId, "stream header") ||
        !in.Int32(major, "stream header") || !in.Int32(minor, "stream header"))
        return false;
    if (major != 1 || minor != 0)
        return in.Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    return true;
}

// The record is laid out in columns: all names, all binary types, all primitive codes, the library
// id, then all values. The names and type indices are therefore collected first and joined with
// the values at the end. On failure the object may be partly filled, and Deserialize drops it.
bool ReadClass(Reader& in, std::int32_t rootId, std::int32_t declaredLibrary, SerializedClass& object) {
    if (!in.Record(classWithMembersAndTypesRecord, "class with members and types")) return false;
    std::int32_t objectId = 0, memberCount = 0, classLibrary = 0;
    if (!in.Int32(objectId, "class record") || !in.String(object.className, "class name") ||
        !in.Int32(memberCount, "class record"))
        return false;
    if (objectId != rootId)
        return in.Fail("the object id " + std::to_string(objectId) + " is not the root id " +
                       std::to_string(rootId));
    // Each member takes at least a name length, a binary type, a primitive type and a value byte.
    if (memberCount < 0 || static_cast<std::size_t>(memberCount) > in.Remaining() / 4)
        return in.Fail("class " + object.className + " claims " + std::to_string(memberCount) +
                       " members, more than the data can hold");
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < memberCount; ++i) {
        std::string name;
        if (!in.String(name, "member name")) return false;
        // Find returns the first match, so a second member of the same name could never be
        // reached.
        if (std::find(names.begin(), names.end(), name) != names.end())
            return in.Fail("member '" + name + "' of class " + object.className + " appears twice");
        names.push_back(std::move(name));
    }
    for (const auto& name : names) {
        std::uint8_t binaryType = 0;
        if (!in.Byte(binaryType, "member types")) return false;
        // One code byte per member is expected after this column, and that holds only when every
        // member is a primitive.
        if (binaryType != primitiveBinaryType)
            return in.Fail("member '" + name + "' of class " + object.className +
                           " is not a primitive (binary type " + std::to_string(binaryType) + ")");
    }
    std::vector<std::size_t> typeIndices;
    for (const auto& name : names) {
        std::uint8_t code = 0;
        if (!in.Byte(code, "member types")) return false;
        auto index = TypeIndexOfCode(code);
        if (!index)
            return in.Fail("member '" + name + "' of class " + object.className +
                           " has the unsupported primitive type " + std::to_string(code));
        typeIndices.push_back(*index);
    }
    if (!in.Int32(classLibrary, "class record")) return false;
    if (classLibrary != declaredLibrary)
        return in.Fail("class " + object.className + " names library " + std::to_string(classLibrary) +
                       " but the data declares library " + std::to_string(declaredLibrary));
    for (std::size_t i = 0; i < names.size(); ++i) {
        PrimitiveValue value;
        // The value must be read before the name is moved away on the next line, since its
        // messages use the name.
        if (!in.Value(typeIndices[i], value, names[i])) return false;
        object.members.push_back({std::move(names[i]), value});
    }
    return true;
}

} // namespace

// The pointer leads into members, so it is valid only until that vector changes or the object goes
// away. An unknown name gives nullptr.
const SerializedMember* SerializedClass::Find(std::string_view name) const {
    auto it = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.name == name; });
    return it == members.end() ? nullptr : &*it;
}

// Writes the records in the order Deserialize demands. The root id appears in the header and again
// in the class record, and ReadClass compares the two.
std::vector<std::uint8_t> BinaryFormatter::Serialize(const SerializedClass& object) {
    Writer out;
    out.Byte(streamHeaderRecord);
    out.Int32(rootObjectId);
    out.Int32(-1); // header id: no headers follow
    out.Int32(1);  // format version 1.0
    out.Int32(0);
    out.Byte(binaryLibraryRecord);
    out.Int32(libraryId);
    out.String(object.assemblyName);
    out.Byte(classWithMembersAndTypesRecord);
    out.Int32(rootObjectId);
    out.String(object.className);
    out.Int32(static_cast<std::int32_t>(object.members.size()));
    // Each of these loops walks the members in the same order, because only the position links a
    // name to its type code and its value.
    for (const auto& member : object.members) out.String(member.name);
    for (std::size_t i = 0; i < object.members.size(); ++i) out.Byte(primitiveBinaryType);
    for (const auto& member : object.members) out.Byte(types[member.value.index()].code);
    out.Int32(libraryId);
    for (const auto& member : object.members) out.Value(member.value);
    out.Byte(messageEndRecord);
    // The vector is a member of a local object, which a plain return would copy.
    return std::move(out.bytes);
}

std::optional<SerializedClass> BinaryFormatter::Deserialize(std::span<const std::uint8_t> data,
                                                            std::string& error) {
    Reader in(data);
    SerializedClass object;
    std::int32_t rootId = 0, declaredLibrary = 0;
    // The order of the calls is the order of the records, and && stops at the first failure, which
    // has already left its message in the Reader.
    bool ok = ReadHeader(in, rootId) && in.Record(binaryLibraryRecord, "library") &&
              in.Int32(declaredLibrary, "library record") && in.String(object.assemblyName, "library name") &&
              ReadClass(in, rootId, declaredLibrary, object) && in.Record(messageEndRecord, "message end");
    if (ok && in.Remaining() != 0)
        in.Fail("extra data after the message end: " + std::to_string(in.Remaining()) + " bytes");
    // Covers both a failed step and the extra data found just above. The caller's error text is
    // left alone on success.
    if (in.Failed()) {
        error = in.Error();
        return std::nullopt;
    }
    return object;
}

// Without a comma find gives npos and substr keeps the whole text, so "Game, Version=1" and "Game"
// count as the same.
bool BinaryFormatter::SameAssembly(std::string_view a, std::string_view b) {
    return a.substr(0, a.find(',')) == b.substr(0, b.find(','));
}

std::string_view BinaryFormatter::TypeName(const PrimitiveValue& value) {
    return types[value.index()].name;
}

} // namespace platform
