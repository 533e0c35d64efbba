/*
 * Turns JSON text into sprite definitions, or into a style that other files start from. FileParser
 * loads the document, lays the file's palette and defaults over the base style, then reads sprites
 * and their shapes through FieldReader objects, which report a problem at its place and remember
 * that one occurred. The palette and defaults have to be read first, because colour names and
 * unset values resolve against them. A bad shape is dropped from its sprite and a bad sprite from
 * the file, while the rest still loads. Messages go to the log unless a list has been set for the
 * current thread.
 */
#include "platform/render/art/SpriteFileParser.h"

#include "platform/core/Log.h"
#include "platform/resources/JsonDocument.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <sstream>

namespace platform {
namespace {

using nlohmann::json;

// Applies to the size written in the definition, before any bake scale.
constexpr int MaxSpriteSide = 4096;

using Defaults = SpriteStyle;

// Set while ParseFileQuietly runs on this thread.
thread_local std::vector<SpriteFileParser::Message>* keptMessages = nullptr;

// A message goes either to the list or to the log, not to both. The list pointer is per thread, so
// collecting on one thread leaves the messages of others alone.
void Report(LogLevel level, std::string message) {
    if (keptMessages)
        keptMessages->push_back({level, std::move(message)});
    else
        Log::Write(level, message);
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

const char* ShapeTypeName(ShapeType type) {
    switch (type) {
    case ShapeType::Polygon:
        return "polygon";
    case ShapeType::Circle:
        return "circle";
    case ShapeType::Ellipse:
        return "ellipse";
    case ShapeType::Rect:
        return "rect";
    case ShapeType::Stroke:
        return "stroke";
    case ShapeType::Arc:
        return "arc";
    }
    return "?";
}

// Gives -1 for a character that is not a hex digit, which ParseHex takes as a reason to refuse the
// whole colour.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Every shape names a colour or two: read in place, without a copy of the digits.
bool ParseHex(std::string_view hex, Color& out) {
    // The text must start with '#', which both callers test first; on an empty view substr(1)
    // would throw.
    std::string_view digits = hex.substr(1);
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8) return false;
    // Eight digits fill 32 bits, which unsigned long is sure to hold. In the short form each digit
    // is shifted in twice, so #abc grows through 0xaa and 0xaabb to 0xaabbcc.
    unsigned long value = 0;
    for (char c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0) return false;
        value = (value << 4) | static_cast<unsigned long>(digit);
        if (digits.size() == 3) value = (value << 4) | static_cast<unsigned long>(digit); // #abc is #aabbcc
    }
    // Without alpha digits the colour is opaque: 0x336699 becomes 0x336699ff, so the four channels
    // can be taken from the same places in all forms. The output is written only after the digits
    // have passed.
    if (digits.size() != 8) value = (value << 8) | 0xff;
    out = {((value >> 24) & 0xff) / 255.0f, ((value >> 16) & 0xff) / 255.0f, ((value >> 8) & 0xff) / 255.0f,
           (value & 0xff) / 255.0f};
    return true;
}

Color Lighten(Color c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}
// Moves each channel the same way towards 0, so 0.5 darkened by 0.2 becomes 0.4.
Color Darken(Color c, float amount) {
    return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

// Far beyond any sprite, and small enough that float geometry stays finite.
bool Reasonable(double v) {
    // Tested as a double so that Number and Point can refuse a value such as 1e300 before it is
    // narrowed to float.
    return std::isfinite(v) && std::fabs(v) <= 1e6;
}

// Reads values of one JSON object and reports problems at the value they are about, under a fixed
// label ("sprite \"hero\": shape 3 (circle)").
class FieldReader {
public:
    // The document and palette are held by reference and must outlive the reader; the label is its
    // own copy.
    FieldReader(const JsonDocument& document_, std::string label_,
                const std::map<std::string, Color, std::less<>>& palette_)
        : document(document_), label(std::move(label_)), palette(palette_) {}

    bool Ok() const { return ok; }
    // Failing does not stop the reading. It clears ok for good, so a caller can go on, report
    // further problems in the same object and test Ok() once at the end.
    void Fail(const json& at, const std::string& message) {
        Report(LogLevel::Error, document.Message(at, label, message));
        ok = false;
    }
    // Leaves ok as it is, so what is being read is still kept.
    void Warn(const json& at, const std::string& message) {
        Report(LogLevel::Warning, document.Message(at, label, message));
    }

    // Warns of every field of `object` that is in neither list (a second list for what several kinds
    // share). Keys compare as views: this runs for every shape of every sprite.
    void CheckFields(const json& object, std::initializer_list<std::string_view> known,
                     std::initializer_list<std::string_view> alsoKnown = {}) {
        // Names are compared exactly, case included, and an unknown one is only a warning. A key
        // starting with an underscore is passed over in silence.
        for (auto item = object.begin(); item != object.end(); ++item) {
            const std::string_view key = item.key();
            if (!key.empty() && key[0] == '_') continue; // comments
            bool found = std::find(known.begin(), known.end(), key) != known.end() ||
                         std::find(alsoKnown.begin(), alsoKnown.end(), key) != alsoKnown.end();
            if (!found) Warn(item.value(), "unknown field " + Quoted(key));
        }
    }

    // Returns true only when a value was stored. An absent optional key and a bad value both give
    // false and leave out untouched, so the default already in it stands; the difference is that a
    // bad value, or a missing required one, also clears ok.
    bool Number(const json& object, const char* key, float& out, bool required = false) {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Fail(object, "missing " + Quoted(key));
            return false;
        }
        if (!it->is_number() || !Reasonable(it->get<double>())) {
            Fail(*it, Quoted(key) + " must be a number");
            return false;
        }
        out = it->get<float>();
        return true;
    }

    // Follows the same contract as Number for an optional key. Numbers such as 0 and 1 are not
    // accepted in place of true and false.
    bool Boolean(const json& object, const char* key, bool& out) {
        auto it = object.find(key);
        if (it == object.end()) return false;
        if (!it->is_boolean()) {
            Fail(*it, Quoted(key) + " must be true or false");
            return false;
        }
        out = it->get<bool>();
        return true;
    }

    // Reports nothing itself, so that each caller can word the message for what it was reading.
    // The output changes only on success.
    bool Point(const json& value, Vector2& out) {
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
            return false;
        if (!Reasonable(value[0].get<double>()) || !Reasonable(value[1].get<double>())) return false;
        out = {value[0].get<float>(), value[1].get<float>()};
        return true;
    }

    bool Vec2(const json& object, const char* key, Vector2& out, bool required = false) {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Fail(object, "missing " + Quoted(key));
            return false;
        }
        if (!Point(*it, out)) {
            Fail(*it, Quoted(key) + " must be [x, y]");
            return false;
        }
        return true;
    }

    // Unlike the other readers this one always requires its key. When it fails partway, out keeps
    // the points read so far, so the result is usable only when it returns true.
    bool Points(const json& object, const char* key, std::vector<Vector2>& out, std::size_t minimum) {
        auto it = object.find(key);
        if (it == object.end()) {
            Fail(object, "missing " + Quoted(key));
            return false;
        }
        if (!it->is_array()) {
            Fail(*it, Quoted(key) + " must be a list of [x, y]");
            return false;
        }
        out.clear();
        for (const json& p : *it) {
            Vector2 v;
            if (!Point(p, v)) {
                // The message is placed at the offending point rather than at the list, which
                // helps in long outlines.
                Fail(p, Quoted(key) + " must be a list of [x, y]");
                return false;
            }
            out.push_back(v);
        }
        if (out.size() < minimum) {
            Fail(*it, Quoted(key) + " needs at least " + std::to_string(minimum) + " points");
            return false;
        }
        return true;
    }

    bool ColorValue(const json& value, Color& out) {
        if (!value.is_string()) {
            Fail(value, "a colour must be a string such as \"#336699\"");
            return false;
        }
        const std::string& text = value.get_ref<const std::string&>();
        // The first character decides: '#' means hex digits, anything else a palette name. A bad
        // hex colour is therefore not looked up as a name.
        if (!text.empty() && text[0] == '#') {
            if (ParseHex(text, out)) return true;
            Fail(value, "bad colour " + Quoted(text));
            return false;
        }
        auto it = palette.find(text);
        if (it == palette.end()) {
            Fail(value, "unknown colour " + Quoted(text));
            return false;
        }
        out = it->second;
        return true;
    }

    // Accepts either a colour string or an object with gradient stops. On a false return the
    // reason has been reported and out has not been assigned.
    bool PaintValue(const json& value, Paint& out) {
        if (value.is_string()) {
            Color c;
            if (!ColorValue(value, c)) return false;
            out = Paint::Solid(c);
            return true;
        }
        if (!value.is_object()) {
            Fail(value, "a paint must be a colour or a gradient object");
            return false;
        }
        CheckFields(value, {"stops", "angle"});
        auto stops = value.find("stops");
        // At least two stops are required, which also keeps the division by count - 1 below from
        // dividing by zero.
        if (stops == value.end() || !stops->is_array() || stops->size() < 2) {
            Fail(stops == value.end() ? value : *stops,
                 "a gradient needs \"stops\" with at least two colours");
            return false;
        }
        std::vector<GradientStop> list;
        std::size_t count = stops->size();
        for (std::size_t i = 0; i < count; ++i) {
            const json& stop = (*stops)[i];
            GradientStop s;
            // A stop is either [offset, colour] or a bare colour. Bare ones are placed by their
            // index in the whole list, so three of them land at 0, 0.5 and 1, and the two forms
            // can be mixed.
            if (stop.is_array() && stop.size() == 2 && stop[0].is_number()) {
                s.offset = std::clamp(stop[0].get<float>(), 0.0f, 1.0f);
                if (!ColorValue(stop[1], s.color)) return false;
            } else {
                s.offset = static_cast<float>(i) / static_cast<float>(count - 1);
                if (!ColorValue(stop, s.color)) return false;
            }
            list.push_back(s);
        }
        float angle = 90;
        // A bad angle leaves 90 in place and this still returns true, but ok is now false, so
        // ReadShape drops the shape at its later test.
        Number(value, "angle", angle);
        out = Paint::Linear(std::move(list), angle);
        return true;
    }

private:
    // Both references belong to the FileParser that made the reader; the palette is seen as it
    // stands at the moment of a lookup.
    const JsonDocument& document;
    std::string label;
    const std::map<std::string, Color, std::less<>>& palette;
    bool ok = true;
};

// Gives a flat colour the soft top-lit gradient of the house style.
Paint Shaded(const Paint& paint, float shade) {
    // A gradient from the file is kept as written, as is a flat colour with no shade. Otherwise a
    // channel of 0.5 with shade 0.2 runs from 0.4 at offset 0 to 0.6 at offset 1.
    if (paint.gradient || shade <= 0) return paint;
    return Paint::Linear({{0, Darken(paint.color, shade)}, {1, Lighten(paint.color, shade)}}, 90);
}

// Holds the state of reading one text: ReadRoot fills in the document and then changes palette and
// defaults, which the sprite and shape readers use. It starts from copies of the base style, so
// the caller's style does not change.
class FileParser {
public:
    FileParser(std::string source_, const SpriteStyle& base)
        : source(std::move(source_)), palette(base.palette), defaults(base) {}

    std::vector<SpriteDefinition> Parse(std::string_view text) {
        if (!ReadRoot(text)) return {};
        const json& root = document->Root();
        std::vector<SpriteDefinition> sprites;
        // A file takes one of two forms: a "sprites" list, or a root object that is itself a
        // sprite. A file with none of these keys, such as one with just a palette, gives a warning
        // and an empty list.
        if (!root.contains("sprites") && !root.contains("name") && !root.contains("shapes")) {
            Report(LogLevel::Warning, document->Message(root, "", "holds no sprites"));
            return sprites;
        }
        auto list = root.find("sprites");
        if (list != root.end()) {
            FieldReader(*document, "", palette).CheckFields(root, {"palette", "defaults", "sprites"});
            if (!list->is_array()) {
                Report(LogLevel::Error, document->Message(*list, "", "\"sprites\" must be a list"));
                return {};
            }
            // Sprites are counted from 1 in messages, hence i + 1.
            for (std::size_t i = 0; i < list->size(); ++i) ReadSprite((*list)[i], i + 1, sprites);
        } else {
            ReadSprite(root, 1, sprites);
        }
        return sprites;
    }

    // Returns a style even when reading fails, made of whatever was taken in before the failure.
    // With text that cannot be parsed, that is the base style unchanged.
    SpriteStyle ParseStyle(std::string_view text) {
        if (ReadRoot(text))
            FieldReader(*document, "", palette).CheckFields(document->Root(), {"palette", "defaults"});
        SpriteStyle style = defaults;
        // The palette inside defaults is still the one from the base, since ReadPalette adds to
        // the separate member, so the merged one is put in here.
        style.palette = palette;
        return style;
    }

private:
    // Has to succeed before anything else touches the document. The root must be an object because
    // the later steps look up keys in it.
    bool ReadRoot(std::string_view text) {
        std::string error;
        document = JsonDocument::Parse(text, source, &error);
        if (!document) {
            Report(LogLevel::Error, error);
            return false;
        }
        const json& root = document->Root();
        if (!root.is_object()) {
            Report(LogLevel::Error, document->Message(root, "", "the file must hold a JSON object"));
            return false;
        }
        FieldReader file(*document, "", palette);
        // The palette goes first, and defaults are not read if it is not an object. A false result
        // makes Parse return no sprites at all.
        return ReadPalette(root, file) && ReadDefaults(root, file);
    }

    // A missing palette is fine. One bad colour is reported but does not reject the file: the
    // remaining colours are still read, and a colour of that name from the base style keeps its
    // value.
    bool ReadPalette(const json& root, FieldReader& file) {
        auto it = root.find("palette");
        if (it == root.end()) return true;
        if (!it->is_object()) {
            file.Fail(*it, "\"palette\" must map names to colours");
            return false;
        }
        for (const auto& [name, value] : it->items()) {
            Color c;
            // Only hex is accepted here, not the name of another colour, so the order of the
            // entries does not matter. The test for an empty string has to come before looking at
            // its first character.
            if (value.is_string() && !value.get_ref<const std::string&>().empty() &&
                value.get_ref<const std::string&>()[0] == '#' &&
                ParseHex(value.get_ref<const std::string&>(), c)) {
                // Replaces a base colour of the same name for this file.
                palette[name] = c;
            } else {
                file.Fail(value,
                          "palette colour " + Quoted(name) + " must be written \"#rrggbb\" or \"#rrggbbaa\"");
            }
        }
        return true;
    }

    bool ReadDefaults(const json& root, FieldReader& file) {
        auto it = root.find("defaults");
        if (it == root.end()) return true;
        if (!it->is_object()) {
            file.Fail(*it, "\"defaults\" must be an object");
            return false;
        }
        FieldReader reader(*document, "defaults", palette);
        reader.CheckFields(*it, {"pixelsPerUnit", "pivot", "outlineWidth", "shade"});
        // Values are written straight into defaults, so the good ones stay there even if another
        // one fails; ParseStyle returns them in that case.
        ReadCommon(*it, reader, defaults);
        return reader.Ok();
    }

    // The overridable values, read for the file's defaults and again for each sprite.
    void ReadCommon(const json& object, FieldReader& reader, Defaults& values) {
        // Read into a local first, so a refused value never reaches values: with -5 in the file,
        // the inherited number stays.
        float ppu = values.pixelsPerUnit;
        if (reader.Number(object, "pixelsPerUnit", ppu)) {
            if (ppu > 0)
                values.pixelsPerUnit = ppu;
            else
                reader.Fail(object["pixelsPerUnit"], "\"pixelsPerUnit\" must be above 0");
        }
        reader.Vec2(object, "pivot", values.pivot);
        float width = values.outlineWidth;
        if (reader.Number(object, "outlineWidth", width)) {
            if (width >= 0)
                values.outlineWidth = width;
            else
                reader.Fail(object["outlineWidth"], "\"outlineWidth\" must not be negative");
        }
        float shade = values.shade;
        // An out-of-range shade is clamped instead of refused, so 1.5 counts as 1.
        if (reader.Number(object, "shade", shade)) values.shade = std::clamp(shade, 0.0f, 1.0f);
    }

    // The sprite is appended only at the very end, so an early return leaves nothing half-read in
    // out. Problems with the sprite's own fields end it, while problems in shapes are handled in
    // ReadShape.
    void ReadSprite(const json& object, std::size_t index, std::vector<SpriteDefinition>& out) {
        if (!object.is_object()) {
            Report(LogLevel::Error,
                   document->Message(object, "", "sprite " + std::to_string(index) + " must be an object"));
            return;
        }
        auto nameIt = object.find("name");
        // The name is read before the rest because the label of the later messages is built from
        // it; until then the sprite is known by its index.
        if (nameIt == object.end() || !nameIt->is_string() || nameIt->get_ref<const std::string&>().empty()) {
            Report(LogLevel::Error, document->Message(nameIt == object.end() ? object : *nameIt,
                                                      "sprite " + std::to_string(index), "missing \"name\""));
            return;
        }
        SpriteDefinition sprite;
        sprite.name = nameIt->get<std::string>();
        sprite.source = source;
        std::string label = "sprite " + Quoted(sprite.name);
        // An exception raised while reading one sprite becomes a message, and the loop in Parse
        // goes on with the next.
        try {
            FieldReader reader(*document, label, palette);
            // The last three names are allowed because this object may be the root of a file that
            // holds a single sprite.
            reader.CheckFields(object, {"name", "size", "pixelsPerUnit", "pivot", "border", "outlineWidth",
                                        "shade", "shapes", "palette", "defaults", "sprites"});
            Vector2 size;
            if (!reader.Vec2(object, "size", size, true)) return;
            // Fractions are refused, so 64.5 is an error. Whole numbers up to the limit are exact
            // in a float, which makes the casts below lossless.
            if (size.x < 1 || size.y < 1 || size.x > MaxSpriteSide || size.y > MaxSpriteSide ||
                size.x != std::floor(size.x) || size.y != std::floor(size.y)) {
                reader.Fail(object["size"],
                            "\"size\" must be whole numbers from 1 to " + std::to_string(MaxSpriteSide));
                return;
            }
            sprite.width = static_cast<int>(size.x);
            sprite.height = static_cast<int>(size.y);
            // A copy for this sprite, so that its overrides do not carry over to the next one.
            // ReadShape later takes its outline width and shade from the same copy.
            Defaults values = defaults;
            ReadCommon(object, reader, values);
            if (!reader.Ok()) return;
            sprite.pixelsPerUnit = values.pixelsPerUnit;
            sprite.pivot = values.pivot;
            if (!ReadBorder(object, reader, sprite)) return;
            auto shapes = object.find("shapes");
            if (shapes == object.end() || !shapes->is_array() || shapes->empty()) {
                // Only a warning: the sprite is still added, with an empty list of shapes.
                reader.Warn(shapes == object.end() ? object : *shapes, "has no shapes");
            } else {
                for (std::size_t i = 0; i < shapes->size(); ++i) {
                    ReadShape((*shapes)[i], label + ": shape " + std::to_string(i + 1), values, sprite);
                }
            }
            out.push_back(std::move(sprite));
        } catch (const std::exception& e) {
            Report(LogLevel::Error, document->Message(object, label, e.what()));
        }
    }

    bool ReadBorder(const json& object, FieldReader& reader, SpriteDefinition& sprite) {
        auto it = object.find("border");
        if (it == object.end()) return true;
        bool valid = it->is_array() && it->size() == 4;
        // Testing valid in the condition keeps the loop from indexing something that is not a list
        // of four, and ends it at the first bad entry.
        for (std::size_t i = 0; valid && i < 4; ++i) {
            // Numbers written with a decimal point, such as 2.0, are not integers to the JSON
            // library and are refused.
            valid = (*it)[i].is_number_integer() && (*it)[i].get<int>() >= 0;
            if (valid) sprite.border[i] = (*it)[i].get<int>();
        }
        if (!valid) reader.Fail(*it, "\"border\" must be [left, bottom, right, top] in whole pixels");
        return valid;
    }

    void ReadShape(const json& object, const std::string& label, const Defaults& values,
                   SpriteDefinition& sprite) {
        if (!object.is_object()) {
            Report(LogLevel::Error, document->Message(object, label, "must be an object"));
            return;
        }
        auto typeIt = object.find("type");
        static constexpr std::pair<std::string_view, ShapeType> types[] = {
            {"polygon", ShapeType::Polygon}, {"circle", ShapeType::Circle}, {"ellipse", ShapeType::Ellipse},
            {"rect", ShapeType::Rect},       {"stroke", ShapeType::Stroke}, {"arc", ShapeType::Arc}};
        // A view into the string held by the document, so the type is compared without a copy.
        const std::string_view typeName = typeIt != object.end() && typeIt->is_string()
                                              ? std::string_view(typeIt->get_ref<const std::string&>())
                                              : std::string_view();
        auto found = std::find_if(std::begin(types), std::end(types),
                                  [&](const auto& t) { return typeName == t.first; });
        if (found == std::end(types)) {
            Report(LogLevel::Error, document->Message(typeIt == object.end() ? object : *typeIt, label,
                                                      "unknown shape type " + Quoted(typeName)));
            return;
        }
        ShapeDefinition shape;
        shape.type = found->second;
        // Each shape has its own reader, so a failure here does not touch the sprite's. The type
        // name is added to the label now that it is known.
        FieldReader reader(*document, label + " (" + ShapeTypeName(shape.type) + ")", palette);
        bool lined = shape.type == ShapeType::Stroke || shape.type == ShapeType::Arc;
        ReadGeometry(object, reader, shape);
        // Stops before the paint, since a shape without usable geometry is dropped anyway.
        if (!reader.Ok()) return;

        // The nearest setting wins: the shape's own shade, then the sprite's, then the file's
        // defaults, then the base style.
        float shade = values.shade;
        if (reader.Number(object, "shade", shade)) shade = std::clamp(shade, 0.0f, 1.0f);
        // Lines name their paint "color" and areas "fill", but both end up in shape.fill. A line
        // must have one; an area may do with just an outline.
        const char* paintKey = lined ? "color" : "fill";
        auto paintIt = object.find(paintKey);
        if (paintIt != object.end()) {
            Paint paint;
            if (reader.PaintValue(*paintIt, paint)) shape.fill = Shaded(paint, shade);
        } else if (lined) {
            reader.Fail(object, "missing \"color\"");
        }
        // The width starts from the sprite's value, is overridden by the shape's "outlineWidth"
        // and last by "width" inside the outline. ReadOutline therefore has to run after these
        // lines.
        shape.outlineWidth = values.outlineWidth;
        reader.Number(object, "outlineWidth", shape.outlineWidth);
        auto outlineIt = object.find("outline");
        if (outlineIt != object.end()) ReadOutline(*outlineIt, reader, shape);
        if (reader.Number(object, "opacity", shape.opacity))
            shape.opacity = std::clamp(shape.opacity, 0.0f, 1.0f);
        reader.Vec2(object, "offset", shape.offset);
        reader.Number(object, "rotate", shape.rotate);
        ReadScale(object, reader, shape);
        Vector2 origin;
        // Stored only when given, because the baker takes an absent origin to mean the centre of
        // the bounds.
        if (reader.Vec2(object, "origin", origin)) shape.origin = origin;
        // Tested once after the paint, outline and transform, so that mistakes in several of them
        // are reported in one run.
        if (!reader.Ok()) return;
        if (!shape.fill && !shape.outline)
            reader.Warn(object, "has neither \"fill\" nor \"outline\" and draws nothing");
        sprite.shapes.push_back(std::move(shape));
    }

    void ReadGeometry(const json& object, FieldReader& reader, ShapeDefinition& shape) {
        // Joins the fields of one shape type with those that all types share, so a field that
        // belongs to another type draws a warning.
        auto check = [&](std::initializer_list<std::string_view> own) {
            reader.CheckFields(object, own,
                               {"type", "outline", "outlineWidth", "opacity", "offset", "rotate", "scale",
                                "origin", "shade"});
        };
        switch (shape.type) {
        case ShapeType::Polygon:
            check({"fill", "points", "smooth"});
            // An area needs three points, whereas a stroke below makes do with two.
            reader.Points(object, "points", shape.points, 3);
            reader.Boolean(object, "smooth", shape.smooth);
            break;
        case ShapeType::Circle: {
            check({"fill", "center", "radius"});
            reader.Vec2(object, "center", shape.center, true);
            float r = 0;
            // Number has already reported a missing or unreadable radius. Joining the tests with
            // && keeps the starting 0 from causing a second message.
            if (reader.Number(object, "radius", r, true) && r <= 0)
                reader.Fail(object["radius"], "\"radius\" must be above 0");
            // Equal radii let the baker draw a circle through the same case as an ellipse.
            shape.radii = {r, r};
            break;
        }
        case ShapeType::Ellipse:
            check({"fill", "center", "radii"});
            reader.Vec2(object, "center", shape.center, true);
            if (reader.Vec2(object, "radii", shape.radii, true) && (shape.radii.x <= 0 || shape.radii.y <= 0))
                reader.Fail(object["radii"], "\"radii\" must be above 0");
            break;
        case ShapeType::Rect:
            check({"fill", "rect", "radius"});
            ReadRect(object, reader, shape);
            break;
        case ShapeType::Stroke:
            check({"color", "points", "smooth", "closed", "width", "cap", "join"});
            reader.Points(object, "points", shape.points, 2);
            reader.Boolean(object, "smooth", shape.smooth);
            reader.Boolean(object, "closed", shape.closed);
            ReadLine(object, reader, shape);
            break;
        case ShapeType::Arc: {
            check({"color", "center", "radius", "start", "end", "width", "cap"});
            reader.Vec2(object, "center", shape.center, true);
            float r = 0;
            if (reader.Number(object, "radius", r, true) && r <= 0)
                reader.Fail(object["radius"], "\"radius\" must be above 0");
            shape.radii = {r, r};
            // With neither angle given, the values from ShapeDefinition stand: 0 to 360, a full
            // turn.
            reader.Number(object, "start", shape.startAngle);
            reader.Number(object, "end", shape.endAngle);
            ReadLine(object, reader, shape);
            break;
        }
        }
    }

    void ReadRect(const json& object, FieldReader& reader, ShapeDefinition& shape) {
        auto it = object.find("rect");
        // The order matters: the iterator must be known to be valid, then a list of four, before
        // the entries are looked at.
        bool valid = it != object.end() && it->is_array() && it->size() == 4 &&
                     std::all_of(it->begin(), it->end(),
                                 [](const json& v) { return v.is_number() && Reasonable(v.get<double>()); });
        if (!valid) {
            reader.Fail(it == object.end() ? object : *it, "\"rect\" must be [x, y, width, height]");
            return;
        }
        shape.position = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        shape.size = {(*it)[2].get<float>(), (*it)[3].get<float>()};
        // Does not return on failure, so that a bad corner radius is reported as well.
        if (shape.size.x <= 0 || shape.size.y <= 0)
            reader.Fail(*it, "\"rect\" must have a width and height above 0");
        auto radius = object.find("radius");
        if (radius == object.end()) return;
        // One number is used for all four corners; a list sets them in the order of cornerRadii,
        // starting at the top left. Without the key the corners stay square.
        if (radius->is_number()) {
            shape.cornerRadii.fill(radius->get<float>());
        } else if (radius->is_array() && radius->size() == 4 &&
                   std::all_of(radius->begin(), radius->end(),
                               [](const json& v) { return v.is_number() && Reasonable(v.get<double>()); })) {
            for (std::size_t i = 0; i < 4; ++i) shape.cornerRadii[i] = (*radius)[i].get<float>();
        } else {
            reader.Fail(*radius, "\"radius\" must be a number or four numbers");
        }
    }

    // Shared by strokes and arcs. The width is required, while an absent cap or join keeps the
    // round value the shape starts with.
    void ReadLine(const json& object, FieldReader& reader, ShapeDefinition& shape) {
        if (reader.Number(object, "width", shape.width, true) && shape.width <= 0)
            reader.Fail(object["width"], "\"width\" must be above 0");
        auto cap = object.find("cap");
        if (cap != object.end()) {
            std::string v = cap->is_string() ? cap->get<std::string>() : "";
            if (v == "round")
                shape.cap = LineCap::Round;
            else if (v == "square")
                shape.cap = LineCap::Square;
            else if (v == "butt")
                shape.cap = LineCap::Butt;
            else
                reader.Fail(*cap, "\"cap\" must be \"round\", \"square\" or \"butt\"");
        }
        auto join = object.find("join");
        if (join != object.end()) {
            std::string v = join->is_string() ? join->get<std::string>() : "";
            // "square" is taken here as a second word for a mitred join.
            if (v == "round")
                shape.join = LineJoin::Round;
            else if (v == "miter" || v == "square")
                shape.join = LineJoin::Miter;
            else if (v == "bevel")
                shape.join = LineJoin::Bevel;
            else
                reader.Fail(*join, "\"join\" must be \"round\", \"miter\" or \"bevel\"");
        }
    }

    // An outline is either a paint by itself or an object with "color" and an optional "width".
    // Gradient paints therefore have to be given inside "color", since an object here is read as
    // the second form. The paint is used as written, without the shade that fills receive.
    void ReadOutline(const json& value, FieldReader& reader, ShapeDefinition& shape) {
        Paint paint;
        if (value.is_object()) {
            reader.CheckFields(value, {"color", "width"});
            auto color = value.find("color");
            if (color == value.end()) {
                reader.Fail(value, "\"outline\" needs a \"color\"");
                return;
            }
            if (!reader.PaintValue(*color, paint)) return;
            float width = shape.outlineWidth;
            if (reader.Number(value, "width", width)) shape.outlineWidth = width;
        } else if (!reader.PaintValue(value, paint)) {
            return;
        }
        // Leaving here is not a failure: the shape keeps its fill and has no outline. The paint
        // has been read by now, so a bad colour is reported even when the width is zero.
        if (shape.outlineWidth <= 0) return; // a zero width turns outlines off
        shape.outline = paint;
    }

    void ReadScale(const json& object, FieldReader& reader, ShapeDefinition& shape) {
        auto it = object.find("scale");
        if (it == object.end()) return;
        // One number scales both axes alike; without the key the scale stays at 1.
        if (it->is_number()) {
            float s = it->get<float>();
            shape.scale = {s, s};
        } else if (!reader.Point(*it, shape.scale)) {
            reader.Fail(*it, "\"scale\" must be a number or [x, y]");
        }
    }

    std::string source;
    // Empty until ReadRoot has parsed the text. The readers hold references into it, so it must
    // not be replaced while one of them is in use.
    std::optional<JsonDocument> document;
    // The base colours with the file's own laid over them; this is the map that colour names are
    // looked up in.
    std::map<std::string, Color, std::less<>> palette;
    Defaults defaults;
};

} // namespace

namespace SpriteFileParser {

namespace {

bool ReadText(const std::filesystem::path& path, const std::string& sourceName, std::string& text) {
    // Binary mode hands the bytes to the parser as they are, without translating line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Report(LogLevel::Error, sourceName + ": cannot be read");
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

} // namespace

// Each call has a FileParser of its own, so colours and defaults from one file do not leak into
// the next.
std::vector<SpriteDefinition> Parse(std::string_view text, const std::string& sourceName,
                                    const SpriteStyle& base) {
    return FileParser(sourceName, base).Parse(text);
}

std::vector<SpriteDefinition> ParseFile(const std::filesystem::path& path, const std::string& sourceName,
                                        const SpriteStyle& base) {
    std::string text;
    // An unreadable file gives an empty list, as a file without sprites does; the reported message
    // tells them apart.
    if (!ReadText(path, sourceName, text)) return {};
    return Parse(text, sourceName, base);
}

std::vector<SpriteDefinition> ParseFileQuietly(const std::filesystem::path& path,
                                               const std::string& sourceName, const SpriteStyle& base,
                                               std::vector<Message>& messages) {
    // Redirects messages for as long as it lives. The previous pointer is saved before the
    // constructor body replaces it, and the destructor puts it back on every way out, exceptions
    // included, so nested use works too.
    struct Keep {
        std::vector<Message>* outer = keptMessages;
        explicit Keep(std::vector<Message>& into) { keptMessages = &into; }
        ~Keep() { keptMessages = outer; }
    } keep(messages);
    return ParseFile(path, sourceName, base);
}

SpriteStyle ParseStyleFile(const std::filesystem::path& path, const std::string& sourceName) {
    std::string text;
    // An unreadable style file yields the built-in values of SpriteStyle, such as 100 pixels per
    // unit, and an empty palette.
    if (!ReadText(path, sourceName, text)) return {};
    return FileParser(sourceName, {}).ParseStyle(text);
}

} // namespace SpriteFileParser
} // namespace platform
