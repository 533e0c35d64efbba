#include "platform/resources/JsonDocument.h"

#include <cmath>
#include <cstdlib>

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
    LineScanner(std::string_view text, std::unordered_map<const json*, int>& lines)
        : text(text), lines(lines) {
        if (this->text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    }

    void Value(const json* node) {
        SkipSpace();
        if (pos >= text.size()) return;
        if (node) lines[node] = line;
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
                ++pos;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos;
            } else if (c == '/' && pos + 1 < text.size() && text[pos + 1] == '/') {
                SkipLineComment(text, pos);
            } else if (c == '/' && pos + 1 < text.size() && text[pos + 1] == '*') {
                pos += 2;
                while (pos + 1 < text.size() && !(text[pos] == '*' && text[pos + 1] == '/')) {
                    if (text[pos] == '\n') ++line;
                    ++pos;
                }
                pos += 2;
            } else {
                return;
            }
        }
    }

    std::string_view text;
    std::unordered_map<const json*, int>& lines;
    size_t pos = 0;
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

// Byte where the nesting first goes deeper than `limit`.
std::optional<size_t> FirstTooDeep(std::string_view text, int limit) {
    std::optional<size_t> found;
    int depth = 0;
    WalkTokens(text, [&](size_t at, std::string_view token) {
        if (token == "{" || token == "[") {
            if (++depth > limit) found = at;
        } else if (token == "}" || token == "]") {
            --depth;
        }
        return !found;
    });
    return found;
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

// The library's messages start with its own exception tag; the position is ours to give.
std::string WithoutTag(std::string what) {
    if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
        what = what.substr(close + 2);
    return what;
}

int LineAtByte(std::string_view text, size_t byte) {
    byte = std::min(byte, text.size());
    int line = 1;
    for (size_t i = 0; i < byte; ++i)
        if (text[i] == '\n') ++line;
    return line;
}

} // namespace

std::optional<JsonDocument> JsonDocument::Parse(std::string_view text, std::string fileName,
                                                std::string* error) {
    JsonDocument doc;
    doc.fileName = std::move(fileName);
    // The parser takes a NUL for the end of the text and would quietly drop what follows it; no data
    // file holds one, so it is damage (or not text at all) and is said so.
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
        if (error)
            *error = doc.fileName + ":" + std::to_string(LineAtByte(text, nul)) + ": unexpected NUL byte";
        return std::nullopt;
    }
    try {
        doc.root = std::make_unique<json>(json::parse(text, nullptr, true, true));
    } catch (const json::parse_error& e) {
        size_t byte = e.byte > 0 ? e.byte - 1 : 0;
        if (error)
            *error =
                doc.fileName + ":" + std::to_string(LineAtByte(text, byte)) + ": " + WithoutTag(e.what());
        return std::nullopt;
    } catch (const json::exception& e) {
        // A number beyond the range of a double.
        if (error)
            *error = doc.fileName + ":" + std::to_string(LineAtByte(text, FirstOverflowingNumber(text))) +
                     ": " + WithoutTag(e.what());
        return std::nullopt;
    }
    // Everything that walks the values (the line table below, copies, the template parser) recurses;
    // the parser and the destructor do not, so a deep file is refused here before it can take the stack.
    if (auto deep = FirstTooDeep(text, maxDepth)) {
        if (error)
            *error = doc.fileName + ":" + std::to_string(LineAtByte(text, *deep)) +
                     ": values nested deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    LineScanner(text, doc.lines).Value(doc.root.get());
    return doc;
}

int JsonDocument::LineOf(const nlohmann::json& value) const {
    auto it = lines.find(&value);
    return it == lines.end() ? 0 : it->second;
}

std::string JsonDocument::Where(const nlohmann::json& value) const {
    return fileName + ":" + std::to_string(LineOf(value)) + ": ";
}

} // namespace platform
