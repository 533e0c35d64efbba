#include "platform/resources/JsonDocument.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

using nlohmann::json;

// Deeper than any game file goes, shallow enough that recursing over the values is safe.
constexpr int maxDepth = 256;

// The parser ends a line comment at a carriage return too; the line feed is left to count the line.
void SkipLineComment(std::string_view text, size_t& pos) {
    while (pos < text.size() && text[pos] != '\n' && text[pos] != '\r') ++pos;
}

// Walks the text of an already validated document alongside its parsed values and notes where each
// value starts. nlohmann keeps no positions, and its SAX events come after a look-ahead character, so
// the text is walked again here; it is cheap next to parsing.
class LineScanner {
public:
    using Table = std::unordered_map<const json*, JsonDocument::Position>;

    LineScanner(std::string_view text, Table& positions) : text(text), positions(positions) {
        if (this->text.substr(0, 3) == "\xEF\xBB\xBF") pos = lineStart = 3;
    }

    void Value(const json* node) {
        SkipSpace();
        if (pos >= text.size()) return;
        if (node) positions[node] = {line, static_cast<int>(pos - lineStart) + 1};
        char c = text[pos];
        if (c == '{') {
            Object(node && node->is_object() ? node : nullptr);
        } else if (c == '[') {
            Array(node && node->is_array() ? node : nullptr);
        } else if (c == '"') {
            ReadString();
        } else {
            while (pos < text.size() && !IsDelimiter(text[pos])) ++pos;
        }
    }

private:
    static bool IsDelimiter(char c) {
        return c == ',' || c == ']' || c == '}' || c == ' ' || c == '\t' || c == '\r' || c == '\n' ||
               c == '/';
    }

    void Object(const json* node) {
        ++pos; // {
        for (;;) {
            SkipSpace();
            if (pos >= text.size()) return;
            if (text[pos] == '}') {
                ++pos;
                return;
            }
            if (text[pos] == ',') {
                ++pos;
                continue;
            }
            const size_t start = pos;
            std::string key = ReadString();
            SkipSpace();
            if (pos < text.size() && text[pos] == ':') ++pos;
            const json* child = nullptr;
            if (node) {
                auto it = node->find(key);
                if (it != node->end()) child = &*it;
            }
            Value(child);
            // Should the walk ever read the text otherwise than the parser did, it stops rather than
            // spinning; the values not reached report line 0.
            if (pos == start) return;
        }
    }

    void Array(const json* node) {
        ++pos; // [
        size_t index = 0;
        for (;;) {
            SkipSpace();
            if (pos >= text.size()) return;
            if (text[pos] == ']') {
                ++pos;
                return;
            }
            if (text[pos] == ',') {
                ++pos;
                continue;
            }
            const size_t start = pos;
            Value(node && index < node->size() ? &(*node)[index] : nullptr);
            ++index;
            if (pos == start) return;
        }
    }

    std::string ReadString() {
        if (pos >= text.size() || text[pos] != '"') return {};
        size_t start = pos++;
        bool escaped = false;
        while (pos < text.size() && text[pos] != '"') {
            if (text[pos] == '\\') {
                escaped = true;
                ++pos;
            }
            ++pos;
        }
        ++pos; // closing quote
        std::string_view raw = text.substr(start, pos - start);
        if (!escaped) return std::string(raw.substr(1, raw.size() - 2));
        return json::parse(raw).get<std::string>();
    }

    void SkipSpace() {
        while (pos < text.size()) {
            char c = text[pos];
            if (c == '\n') {
                ++line;
                lineStart = ++pos;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos;
            } else if (c == '/' && pos + 1 < text.size() && text[pos + 1] == '/') {
                SkipLineComment(text, pos);
            } else if (c == '/' && pos + 1 < text.size() && text[pos + 1] == '*') {
                pos += 2;
                while (pos + 1 < text.size() && !(text[pos] == '*' && text[pos + 1] == '/')) {
                    if (text[pos] == '\n') {
                        ++line;
                        lineStart = pos + 1;
                    }
                    ++pos;
                }
                pos += 2;
            } else {
                return;
            }
        }
    }

    std::string_view text;
    Table& positions;
    size_t pos = 0;
    size_t lineStart = 0;
    int line = 1;
};

// Walks the tokens of JSON text as the parser reads them, strings and comments skipped: each bracket
// and each number is handed to `visit` with its byte offset until `visit` returns false. For text the
// parser accepted (or up to where it stopped) this is exactly the structure it saw.
template <class Visit> void WalkTokens(std::string_view text, Visit&& visit) {
    auto isNumberChar = [](char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    };
    size_t pos = 0;
    while (pos < text.size()) {
        char c = text[pos];
        if (c == '"') {
            for (++pos; pos < text.size() && text[pos] != '"'; ++pos)
                if (text[pos] == '\\') ++pos;
            ++pos;
        } else if (c == '/' && pos + 1 < text.size() && text[pos + 1] == '/') {
            SkipLineComment(text, pos);
        } else if (c == '/' && pos + 1 < text.size() && text[pos + 1] == '*') {
            size_t end = text.find("*/", pos + 2);
            pos = end == std::string_view::npos ? text.size() : end + 2;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t start = pos;
            while (pos < text.size() && isNumberChar(text[pos])) ++pos;
            if (!visit(start, text.substr(start, pos - start))) return;
        } else {
            if ((c == '{' || c == '[' || c == '}' || c == ']') && !visit(pos, text.substr(pos, 1))) return;
            ++pos;
        }
    }
}

// How each byte moves the nesting, and the bytes that open a string or a comment.
struct ByteClasses {
    signed char depth[256] = {};
    bool opensSkip[256] = {};
    constexpr ByteClasses() {
        depth[static_cast<unsigned char>('{')] = depth[static_cast<unsigned char>('[')] = 1;
        depth[static_cast<unsigned char>('}')] = depth[static_cast<unsigned char>(']')] = -1;
        opensSkip[static_cast<unsigned char>('"')] = opensSkip[static_cast<unsigned char>('/')] = true;
    }
};
constexpr ByteClasses byteClasses;

// Byte where the nesting first goes deeper than `limit`. Every data file passes through here once it
// has parsed, so the walk is kept lean: brackets by table, strings skipped by searching for their
// closing quote, comments skipped; numbers and words hold no brackets.
std::optional<size_t> FirstTooDeep(std::string_view text, int limit) {
    const char* data = text.data();
    const size_t size = text.size();
    int depth = 0;
    for (size_t pos = 0; pos < size; ++pos) {
        const auto c = static_cast<unsigned char>(data[pos]);
        if (!byteClasses.opensSkip[c]) {
            depth += byteClasses.depth[c];
            if (depth > limit) return pos;
        } else if (c == '"') {
            // The closing quote is the first one after an even run of backslashes.
            for (;;) {
                const void* quote = std::memchr(data + pos + 1, '"', size - pos - 1);
                if (!quote) return std::nullopt;
                const size_t at = static_cast<size_t>(static_cast<const char*>(quote) - data);
                size_t backslashes = 0;
                while (at - backslashes > pos + 1 && data[at - backslashes - 1] == '\\') ++backslashes;
                pos = at;
                if (backslashes % 2 == 0) break;
            }
        } else if (pos + 1 < size && data[pos + 1] == '/') {
            SkipLineComment(text, pos);
        } else if (pos + 1 < size && data[pos + 1] == '*') {
            const size_t end = text.find("*/", pos + 2);
            pos = end == std::string_view::npos ? size : end + 1;
        }
    }
    return std::nullopt;
}

// Byte of the first number too large for a double, the one the parser refuses without saying where.
size_t FirstOverflowingNumber(std::string_view text) {
    size_t found = 0;
    WalkTokens(text, [&](size_t at, std::string_view token) {
        if (token[0] != '-' && (token[0] < '0' || token[0] > '9')) return true;
        if (!std::isinf(std::strtod(std::string(token).c_str(), nullptr))) return true;
        found = at;
        return false;
    });
    return found;
}

// The library's messages start with its own exception tag and, for syntax errors, its own
// "parse error at line 3, column 7: "; the position is ours to give, in front.
std::string WithoutTag(std::string what) {
    if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
        what = what.substr(close + 2);
    if (auto colon = what.find(": ");
        what.rfind("parse error at line ", 0) == 0 && colon != std::string::npos)
        what = what.substr(colon + 2);
    return what;
}

// "<file>:<line>:<column>: " for a byte of the text.
std::string PlaceOfByte(const std::string& file, std::string_view text, size_t byte) {
    byte = std::min(byte, text.size());
    int line = 1;
    size_t lineStart = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    for (size_t i = 0; i < byte; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return JsonPlace(file, line, static_cast<int>(byte - std::min(byte, lineStart)) + 1);
}

} // namespace

// The text is kept until the first message needs the positions, then the table of positions replaces
// it; the flag makes that safe when several threads ask about one loaded template at once.
struct JsonDocument::Positions {
    std::string text;
    std::once_flag scanned;
    LineScanner::Table table;
};

JsonDocument::JsonDocument() = default;

std::string JsonPlace(std::string_view file, int line, int column) {
    return std::string(file) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": ";
}

std::optional<JsonDocument> JsonDocument::Parse(std::string_view text, std::string fileName,
                                                std::string* error) {
    JsonDocument doc;
    doc.fileName = std::move(fileName);
    // The parser takes a NUL for the end of the text and would quietly drop what follows it; no data
    // file holds one, so it is damage (or not text at all) and is said so.
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
        if (error) *error = PlaceOfByte(doc.fileName, text, nul) + "unexpected NUL byte";
        return std::nullopt;
    }
    try {
        doc.root = std::make_unique<json>(json::parse(text, nullptr, true, true));
    } catch (const json::parse_error& e) {
        size_t byte = e.byte > 0 ? e.byte - 1 : 0;
        if (error) *error = PlaceOfByte(doc.fileName, text, byte) + WithoutTag(e.what());
        return std::nullopt;
    } catch (const json::exception& e) {
        // A number beyond the range of a double.
        if (error)
            *error = PlaceOfByte(doc.fileName, text, FirstOverflowingNumber(text)) + WithoutTag(e.what());
        return std::nullopt;
    }
    // Everything that walks the values (the position table, copies, the template parser) recurses;
    // the parser and the destructor do not, so a deep file is refused here before it can take the stack.
    if (auto deep = FirstTooDeep(text, maxDepth)) {
        if (error)
            *error = PlaceOfByte(doc.fileName, text, *deep) + "values nested deeper than " +
                     std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    doc.positions = std::make_shared<Positions>();
    doc.positions->text = std::string(text);
    return doc;
}

JsonDocument::Position JsonDocument::PositionOf(const nlohmann::json& value) const {
    if (!positions) return {};
    Positions& p = *positions;
    std::call_once(p.scanned, [&] {
        LineScanner(p.text, p.table).Value(root.get());
        std::string().swap(p.text); // the table holds all that is asked from now on
    });
    auto it = p.table.find(&value);
    return it == p.table.end() ? Position{} : it->second;
}

std::string JsonDocument::Where(const nlohmann::json& value) const {
    Position at = PositionOf(value);
    return JsonPlace(fileName, at.line, at.column);
}

std::string JsonDocument::Message(const nlohmann::json& value, std::string_view field,
                                  std::string_view message) const {
    std::string text = Where(value);
    if (!field.empty()) text += std::string(field) + ": ";
    return text + std::string(message);
}

const nlohmann::json& JsonDocument::Locate(std::string_view path) const {
    const json* at = root.get();
    size_t pos = 0;
    while (pos < path.size()) {
        if (path[pos] == '.') ++pos;
        if (pos < path.size() && path[pos] == '[') {
            size_t close = path.find(']', pos);
            if (close == std::string_view::npos || !at->is_array()) break;
            size_t index =
                std::strtoul(std::string(path.substr(pos + 1, close - pos - 1)).c_str(), nullptr, 10);
            if (index >= at->size()) break;
            at = &(*at)[index];
            pos = close + 1;
            continue;
        }
        size_t end = path.find_first_of(".[", pos);
        if (end == std::string_view::npos) end = path.size();
        if (!at->is_object()) break;
        auto it = at->find(std::string(path.substr(pos, end - pos)));
        if (it == at->end()) break;
        at = &*it;
        pos = end;
    }
    return *at;
}

} // namespace platform
