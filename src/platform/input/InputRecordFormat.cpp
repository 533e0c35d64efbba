/*
 * Converts input events and virtual control changes to single lines of text and back. Format
 * writes a record as tokens parted by single spaces, with free-form names escaped so that they
 * stay one token. For reading, SplitTokens cuts a line into views, and Parse picks a record parser
 * by the first token, which checks the fields and appends one entry to the FrameInput. The parsers
 * report failure by returning false with a message in error, and they append only after all checks
 * have passed, so a bad line leaves the frame as it was.
 */
#include "platform/input/InputRecordFormat.h"

#include "platform/core/FloatText.h"
#include "platform/input/InputCodeNames.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace platform::InputRecordFormat {
namespace {

// Escaping keeps control bytes and spaces in a bad token visible in the message. A token that
// already holds an escape is escaped again: "%20" is shown as '%2520'.
std::string Quote(std::string_view token) {
    return "'" + Escape(token) + "'";
}

// A part may itself hold several tokens, such as "key down" or a position. Empty parts are not
// skipped, so one at the end would leave a trailing space, which SplitTokens refuses.
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string line;
    for (auto part : parts) {
        if (!line.empty()) line += ' ';
        line += part;
    }
    return line;
}

std::string Position(Vector2 p) {
    return FormatFloat(p.x) + " " + FormatFloat(p.y);
}

// Returns false in every case so that a parser can set the message and leave in one statement.
bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// The count includes the record word, but the message leaves it out: "key down" checked against 3
// gives "'key down' needs 2 fields, found 1". The tokens must not be empty because the first is
// read for the message; Parse makes sure of that.
bool ExpectCount(std::span<const std::string_view> tokens, std::size_t count, std::string& error) {
    if (tokens.size() == count) return true;
    return Fail(error, "'" + std::string(tokens[0]) + (tokens.size() > 1 ? " " + Escape(tokens[1]) : "") +
                           "' needs " + std::to_string(count - 1) + " fields, found " +
                           std::to_string(tokens.size() - 1));
}

// x may already be stored when y turns out to be bad, so callers parse into a local and drop it on
// failure.
bool ParsePosition(std::string_view x, std::string_view y, Vector2& p, std::string& error) {
    if (!ParseFloat(x, p.x)) return Fail(error, "bad coordinate " + Quote(x));
    if (!ParseFloat(y, p.y)) return Fail(error, "bad coordinate " + Quote(y));
    return true;
}

bool ParseEdge(std::string_view token, bool& down, std::string& error) {
    if (token != "down" && token != "up") return Fail(error, "expected down or up, found " + Quote(token));
    down = token == "down";
    return true;
}

bool ParseControllerId(std::string_view token, int& id, std::string& error) {
    long long value = 0;
    // The limits are those of int, so the cast below cannot change the value. Negative ids are
    // accepted.
    if (!ParseInt(token, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value))
        return Fail(error, "bad controller id " + Quote(token));
    id = static_cast<int>(value);
    return true;
}

bool ParseName(std::string_view token, std::string& name, std::string& error) {
    // The length limit applies to the decoded name, not to the longer escaped token. An empty name
    // is refused because it could not be written back as a token.
    if (!Unescape(token, name) || name.empty() || name.size() > MaxNameBytes)
        return Fail(error, "bad name " + Quote(token));
    return true;
}

bool ParseKeyRecord(std::span<const std::string_view> t, FrameInput& frame, std::string& error) {
    bool down = false;
    // The count has to be checked first: the short-circuit keeps t[1] and t[2] from being read
    // when they do not exist.
    if (!ExpectCount(t, 3, error) || !ParseEdge(t[1], down, error)) return false;
    auto key = InputCodeNames::ParseKey(t[2]);
    // "None" is a name the key table knows, so it parses and must be refused separately.
    if (!key || *key == Key::None) return Fail(error, "unknown key " + Quote(t[2]));
    frame.deviceEvents.push_back(down ? InputEvent::KeyPressed(*key) : InputEvent::KeyReleased(*key));
    return true;
}

bool ParseMouseRecord(std::span<const std::string_view> t, FrameInput& frame, std::string& error) {
    Vector2 p;
    // A move has no button and therefore one token fewer than a press, so it is recognised before
    // the count is checked. A lone "mouse" fails the size test here and gets its message from the
    // count of 5 below.
    if (t.size() >= 2 && t[1] == "move") {
        if (!ExpectCount(t, 4, error) || !ParsePosition(t[2], t[3], p, error)) return false;
        frame.deviceEvents.push_back(InputEvent::MouseMoved(p));
        return true;
    }
    bool down = false;
    if (!ExpectCount(t, 5, error) || !ParseEdge(t[1], down, error)) return false;
    auto button = InputCodeNames::ParseMouseButton(t[2]);
    if (!button) return Fail(error, "unknown mouse button " + Quote(t[2]));
    if (!ParsePosition(t[3], t[4], p, error)) return false;
    frame.deviceEvents.push_back(down ? InputEvent::MousePressed(*button, p)
                                      : InputEvent::MouseReleased(*button, p));
    return true;
}

bool ParseFingerRecord(std::span<const std::string_view> t, FrameInput& frame, std::string& error) {
    if (!ExpectCount(t, 5, error)) return false;
    long long id = 0;
    Vector2 p;
    if (!ParseInt(t[2], std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                  id))
        return Fail(error, "bad finger id " + Quote(t[2]));
    if (!ParsePosition(t[3], t[4], p, error)) return false;
    // The action is examined after the id and position, so a line with several mistakes reports
    // the number first.
    if (t[1] == "down")
        frame.deviceEvents.push_back(InputEvent::FingerPressed(id, p));
    else if (t[1] == "move")
        frame.deviceEvents.push_back(InputEvent::FingerMoved(id, p));
    else if (t[1] == "up")
        frame.deviceEvents.push_back(InputEvent::FingerReleased(id, p));
    else
        return Fail(error, "expected down, move or up, found " + Quote(t[1]));
    return true;
}

bool ParsePadRecord(std::span<const std::string_view> t, FrameInput& frame, std::string& error) {
    // The id is the third token of every pad record, so three tokens are needed before the kind is
    // known. With fewer, ExpectCount cannot succeed and only supplies the message.
    if (t.size() < 3) return ExpectCount(t, 3, error);
    int id = 0;
    if (!ParseControllerId(t[2], id, error)) return false;
    std::string_view what = t[1];
    // From here each kind checks its own length: "pad add 0" has 3 tokens, "pad down 0 A" has 4
    // and "pad axis 0 LeftX 0.5" has 5.
    if (what == "add" || what == "remove") {
        if (!ExpectCount(t, 3, error)) return false;
        frame.deviceEvents.push_back(what == "add" ? InputEvent::ControllerConnected(id)
                                                   : InputEvent::ControllerDisconnected(id));
        return true;
    }
    if (what == "down" || what == "up") {
        if (!ExpectCount(t, 4, error)) return false;
        auto button = InputCodeNames::ParseControllerButton(t[3]);
        if (!button || *button == ControllerButton::None)
            return Fail(error, "unknown pad button " + Quote(t[3]));
        frame.deviceEvents.push_back(what == "down" ? InputEvent::ControllerPressed(id, *button)
                                                    : InputEvent::ControllerReleased(id, *button));
        return true;
    }
    if (what == "axis") {
        if (!ExpectCount(t, 5, error)) return false;
        auto axis = InputCodeNames::ParseControllerAxis(t[3]);
        float value = 0;
        if (!axis) return Fail(error, "unknown pad axis " + Quote(t[3]));
        // The value must be a finite number, but it is not clamped to the range of a stick or
        // trigger.
        if (!ParseFloat(t[4], value)) return Fail(error, "bad axis value " + Quote(t[4]));
        frame.deviceEvents.push_back(InputEvent::ControllerAxisMoved(id, *axis, value));
        return true;
    }
    return Fail(error, "unknown pad record " + Quote(what));
}

bool ParseVirtualAxisRecord(std::span<const std::string_view> t, FrameInput& frame, std::string& error) {
    // The kind is left at the default of VirtualInputChange, so this parser depends on that
    // default being Axis.
    VirtualInputChange change;
    if (!ExpectCount(t, 3, error) || !ParseName(t[1], change.name, error)) return false;
    if (!ParseFloat(t[2], change.value)) return Fail(error, "bad axis value " + Quote(t[2]));
    frame.virtualChanges.push_back(std::move(change));
    return true;
}

bool ParseVirtualButtonRecord(std::span<const std::string_view> t, FrameInput& frame, std::string& error) {
    bool down = false;
    VirtualInputChange change;
    if (!ExpectCount(t, 3, error) || !ParseEdge(t[1], down, error) || !ParseName(t[2], change.name, error))
        return false;
    change.kind = down ? VirtualInputChange::Kind::ButtonDown : VirtualInputChange::Kind::ButtonUp;
    frame.virtualChanges.push_back(std::move(change));
    return true;
}

} // namespace

std::string Format(const InputEvent& e) {
    using T = InputEventType;
    // Join takes views, so the numbers are turned into named strings that outlive the call. Both
    // ids are prepared for every event, although a record uses one at most.
    std::string id = std::to_string(e.controllerId);
    std::string finger = std::to_string(e.fingerId);
    switch (e.type) {
    case T::KeyDown:
        return Join({"key down", InputCodeNames::Name(e.key)});
    case T::KeyUp:
        return Join({"key up", InputCodeNames::Name(e.key)});
    case T::MouseButtonDown:
        return Join({"mouse down", InputCodeNames::Name(e.mouseButton), Position(e.position)});
    case T::MouseButtonUp:
        return Join({"mouse up", InputCodeNames::Name(e.mouseButton), Position(e.position)});
    case T::MouseMove:
        return Join({"mouse move", Position(e.position)});
    case T::FingerDown:
        return Join({"finger down", finger, Position(e.position)});
    case T::FingerMove:
        return Join({"finger move", finger, Position(e.position)});
    case T::FingerUp:
        return Join({"finger up", finger, Position(e.position)});
    case T::ControllerAdded:
        return Join({"pad add", id});
    case T::ControllerRemoved:
        return Join({"pad remove", id});
    case T::ControllerButtonDown:
        return Join({"pad down", id, InputCodeNames::Name(e.controllerButton)});
    case T::ControllerButtonUp:
        return Join({"pad up", id, InputCodeNames::Name(e.controllerButton)});
    case T::ControllerAxisMove:
        return Join({"pad axis", id, InputCodeNames::Name(e.controllerAxis), FormatFloat(e.value)});
    }
    // Reached only when type holds a value outside the listed ones; the empty result is not a
    // valid record, as SplitTokens refuses an empty line.
    return {};
}

// Names are free text and are escaped, so "Move X" is written as "Move%20X". The value is written
// for an axis only, because a button's state lies in its kind.
std::string Format(const VirtualInputChange& change) {
    switch (change.kind) {
    case VirtualInputChange::Kind::Axis:
        return Join({"vaxis", Escape(change.name), FormatFloat(change.value)});
    case VirtualInputChange::Kind::ButtonDown:
        return Join({"vbutton down", Escape(change.name)});
    case VirtualInputChange::Kind::ButtonUp:
        return Join({"vbutton up", Escape(change.name)});
    }
    return {};
}

// Device and virtual records go to separate lists in the frame. Order is kept within each list,
// but not between the two.
bool Parse(std::span<const std::string_view> tokens, FrameInput& frame, std::string& error) {
    if (tokens.empty()) return Fail(error, "missing record");
    std::string_view kind = tokens[0];
    if (kind == "key") return ParseKeyRecord(tokens, frame, error);
    if (kind == "mouse") return ParseMouseRecord(tokens, frame, error);
    if (kind == "finger") return ParseFingerRecord(tokens, frame, error);
    if (kind == "pad") return ParsePadRecord(tokens, frame, error);
    if (kind == "vaxis") return ParseVirtualAxisRecord(tokens, frame, error);
    if (kind == "vbutton") return ParseVirtualButtonRecord(tokens, frame, error);
    return Fail(error, "unknown record " + Quote(kind));
}

std::string Escape(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The byte must be unsigned: as a negative char, a byte above 0x7F would give a negative index
    // into Hex.
    for (unsigned char c : text) {
        // Printable ASCII is kept, except the space that parts tokens and the percent sign that
        // starts an escape. The bytes of "←" become "%E2%86%90".
        if (c > ' ' && c < 0x7f && c != '%') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 0xf];
        }
    }
    return out;
}

// Accepts only upper-case hex digits, as Escape writes them, so "%2f" fails. The token must not
// view into text, which is cleared before the token is read. After a failure, text holds the part
// decoded so far.
bool Unescape(std::string_view token, std::string& text) {
    auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    text.clear();
    for (std::size_t i = 0; i < token.size(); ++i) {
        char c = token[i];
        if (c != '%') {
            text += c;
            continue;
        }
        // Both digits must lie inside the token: "%20" passes with i = 0 because 2 < 3, while "%2"
        // fails.
        if (i + 2 >= token.size()) return false;
        int high = hexValue(token[i + 1]);
        int low = hexValue(token[i + 2]);
        if (high < 0 || low < 0) return false;
        text += static_cast<char>(high * 16 + low);
        // Skips the two digits; the loop's own step then moves past the last of them.
        i += 2;
    }
    return true;
}

std::string FormatFloat(float value) {
    return FloatText::Shortest(value);
}

bool ParseFloat(std::string_view token, float& value) {
    float read = 0;
    // Infinity and NaN are refused even if the text parses, and value keeps its old content on
    // failure.
    if (!FloatText::Parse(token, read) || !std::isfinite(read)) return false;
    value = read;
    return true;
}

bool ParseInt(std::string_view token, long long min, long long max, long long& value) {
    if (token.empty()) return false;
    const char* end = token.data() + token.size();
    auto result = std::from_chars(token.data(), end, value);
    // Comparing ptr with end refuses trailing text such as "12x", and from_chars itself refuses a
    // leading plus or space. A number outside min and max may already be stored in value, so value
    // counts only when the result is true.
    return result.ec == std::errc{} && result.ptr == end && value >= min && value <= max;
}

// The tokens are views into line, which must outlive them. Success always yields at least one
// token.
bool SplitTokens(std::string_view line, std::vector<std::string_view>& tokens) {
    tokens.clear();
    std::size_t start = 0;
    for (;;) {
        std::size_t space = line.find(' ', start);
        std::string_view token = line.substr(start, space == std::string_view::npos ? space : space - start);
        // An empty token means an empty line, a leading or trailing space, or two spaces in a row;
        // all of these are refused, so "key  down A" fails.
        if (token.empty()) return false;
        tokens.push_back(token);
        if (space == std::string_view::npos) return true;
        start = space + 1;
    }
}

} // namespace platform::InputRecordFormat
