#include "platform/resources/JsonDocument.h"

namespace platform {
namespace {

using nlohmann::json;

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
            std::string key = ReadString();
            SkipSpace();
            if (pos < text.size() && text[pos] == ':') ++pos;
            const json* child = nullptr;
            if (node) {
                auto it = node->find(key);
                if (it != node->end()) child = &*it;
            }
            Value(child);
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
            Value(node && index < node->size() ? &(*node)[index] : nullptr);
            ++index;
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
                while (pos < text.size() && text[pos] != '\n') ++pos;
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
    try {
        doc.root = std::make_unique<json>(json::parse(text, nullptr, true, true));
    } catch (const json::parse_error& e) {
        if (error) {
            // The library's text starts with its own exception tag; the position is ours to give.
            std::string what = e.what();
            if (auto close = what.find("] ");
                what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
                what = what.substr(close + 2);
            size_t byte = e.byte > 0 ? e.byte - 1 : 0;
            *error = doc.fileName + ":" + std::to_string(LineAtByte(text, byte)) + ": " + what;
        }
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
