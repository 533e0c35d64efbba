/*
 * Builds a Markdown page with a table of fields for each registered component.
 * WriteComponentReference makes two fresh instances per type: FieldTypeNamer walks one through
 * Describe and turns each field into a type phrase, while JsonFieldWriter reads the defaults from
 * the other. The two results are joined by field name, with rows in the order the component
 * describes its fields. Values seen by the type walk are ignored, but the walk may change the
 * instance it visits.
 */
#include "platform/resources/ComponentReference.h"

#include "platform/core/Component.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/JsonFieldWriter.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace platform {

namespace {

// One table row before its default is known; both parts are plain text, not yet escaped for a
// table cell.
struct FieldType {
    std::string name;
    std::string type;
};

// Names the type of each field in the words a template author uses ("number", "one of MELEE, RANGE").
class FieldTypeNamer final : public FieldVisitor {
public:
    std::vector<FieldType> fields;

    void Field(std::string_view name, bool&) override { Put(name, "true/false"); }
    void Field(std::string_view name, int&) override { Put(name, "whole number"); }
    void Field(std::string_view name, float&) override { Put(name, "number"); }
    void Field(std::string_view name, double&) override { Put(name, "number"); }
    void Field(std::string_view name, std::string&) override { Put(name, "text"); }
    void Field(std::string_view name, Vector2&) override { Put(name, "[x, y]"); }
    void Field(std::string_view name, Vector3&) override { Put(name, "[x, y, z]"); }
    void Field(std::string_view name, Color&) override { Put(name, "colour [r, g, b, a]"); }
    void Field(std::string_view name, LayerMask&) override { Put(name, "layer names"); }
    void Field(std::string_view name, TemplateRef&) override { Put(name, "template path"); }
    void Asset(std::string_view name, std::string&, std::string_view kind) override {
        Put(name, std::string(kind) + " name");
    }
    void Enum(std::string_view name, EnumAccess& field) override {
        std::string type = "one of ";
        for (size_t i = 0; i < field.Count(); ++i) type += (i ? ", " : "") + std::string(field.NameAt(i));
        Put(name, type);
    }
    void List(std::string_view name, ListAccess& field) override {
        // The element's type, seen on a scratch element of this throw-away component.
        if (field.Size() == 0) field.Resize(1);
        FieldTypeNamer element;
        field.VisitElement(element, 0);
        // Only the first thing the element reports is used, and "?" stands in when it reports
        // nothing. Lists nest: a list of lists of floats reads "list of list of number".
        Put(name, "list of " + (element.fields.empty() ? std::string("?") : element.fields.front().type));
    }
    // A second namer collects the members, so they end up inside this field's type and not as rows
    // of their own. A float x and an int n give "{x: number; n: whole number}".
    void Record(std::string_view name, RecordAccess& field) override {
        FieldTypeNamer inner;
        field.Describe(inner);
        std::string type = "{";
        for (size_t i = 0; i < inner.fields.size(); ++i)
            type += (i ? "; " : "") + inner.fields[i].name + ": " + inner.fields[i].type;
        Put(name, type + "}");
    }
    void Reference(std::string_view name, RefAccess& field) override {
        // Any game object will do for the first form; the second names the type the reference
        // wants.
        Put(name, field.WantsGameObject() ? "object path" : "reference to " + field.TypeLabel());
    }

private:
    void Put(std::string_view name, std::string type) {
        fields.push_back({std::string(name), std::move(type)});
    }
};

// Presents a whole component as a record, so a visitor can be run over its fields. It keeps only a
// reference, so the component must outlive it.
class ComponentFields final : public RecordAccess {
public:
    explicit ComponentFields(Component& component) : component(component) {}
    void Describe(FieldVisitor& visitor) override { component.Describe(visitor); }

private:
    Component& component;
};

// Table cells hold no bars or line breaks.
std::string Cell(std::string text) {
    std::string out;
    for (char c : text) {
        // An unescaped bar would end the cell, even between backticks: "a|b" is written as "a\|b".
        if (c == '|')
            out += "\\|";
        else if (c == '\n')
            out += ' ';
        else
            out += c;
    }
    return out;
}

// The heading's link target as Markdown viewers make it.
std::string Anchor(const std::string& heading) {
    std::string anchor;
    // The cast matters because isalnum and tolower are undefined for negative char values.
    // "SmartEnemyGrounded" becomes "smartenemygrounded"; characters other than letters, digits,
    // "_" and "-" are dropped.
    for (char c : heading)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')
            anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return anchor;
}

} // namespace

std::string WriteComponentReference() {
    auto names = ComponentRegistry::Names();
    // Sorting keeps the text independent of the order in which types registered, which a
    // comparison with a stored copy needs.
    std::sort(names.begin(), names.end());
    std::ostringstream out;
    out << "# Component reference\n\n"
        << "Generated from the component registry by `build/release/tools/lastevac-components "
           "docs/components.md`;\n"
        << "a test fails when this file and the code differ. Each component is a `\"type\"` in a template "
           "or\n"
        << "scene file (see `resources/README.md`); a file names only the fields that differ from the "
           "default.\n"
        << "Type names keep their historical spellings: never correct them (see `docs/DESIGN.md`).\n\n";
    // The contents list comes first; each link relies on the heading written below from the same
    // name.
    for (const auto& name : names) out << "- [" << name << "](#" << Anchor(name) << ")\n";
    for (const auto& name : names) {
        out << "\n## " << name << "\n\n";
        auto typed = ComponentRegistry::Create(name);
        auto valued = ComponentRegistry::Create(name);
        // A type that cannot be created keeps its heading, so its link still leads somewhere.
        if (!typed || !valued) continue;
        FieldTypeNamer namer;
        ComponentFields typedFields(*typed);
        typedFields.Describe(namer);
        if (namer.fields.empty()) {
            out << "No fields.\n";
            continue;
        }
        JsonFieldWriter writer;
        nlohmann::json defaults = writer.Write(*valued);
        out << "| field | type | default |\n|---|---|---|\n";
        for (const auto& field : namer.fields) {
            // Checking first keeps the lookup from adding a null entry for a field the writer left
            // out; such a field shows an empty default. dump gives JSON, so text defaults keep
            // their quotes.
            std::string value = defaults.contains(field.name) ? defaults[field.name].dump() : "";
            out << "| `" << field.name << "` | " << Cell(field.type) << " | `" << Cell(value) << "` |\n";
        }
    }
    return out.str();
}

} // namespace platform
