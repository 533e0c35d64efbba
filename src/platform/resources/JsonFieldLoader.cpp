/*
 * Fills a component or record from a JSON object by letting the target describe itself. DescribeIn
 * pushes a scope for the object and calls Describe, which calls back into the Field, Asset, Enum,
 * List, Record and Reference methods; these fetch their value through Find, check its shape and
 * assign it. Nested records and list elements push further scopes on the same stack, so Find
 * always looks in the innermost one. After a record has described itself, the keys nothing asked
 * for are reported. A problem does not stop the load: it is added to the optional error list and
 * the next field follows.
 */
#include "platform/resources/JsonFieldLoader.h"

#include "platform/core/Component.h"
#include "platform/resources/AssetCatalog.h"
#include "platform/resources/JsonValues.h"
#include "platform/resources/Resources.h"

#include <algorithm>

namespace platform {

using nlohmann::json;

namespace {

// Lets a component go through the same LoadRecord path as a plain record. It only borrows the
// component, so it must not outlive it.
class ComponentRecord final : public RecordAccess {
public:
    explicit ComponentRecord(Component& component) : component(component) {}
    void Describe(FieldVisitor& visitor) override { component.Describe(visitor); }

private:
    Component& component;
};

std::string ExpectedNames(const EnumAccess& field) {
    std::string names;
    for (size_t i = 0; i < field.Count(); ++i) names += (i ? ", " : "") + std::string(field.NameAt(i));
    return "expected one of " + names;
}

// Goes by the first letter, lower-case vowels only, and includes the trailing space so the word
// can be appended directly.
std::string Article(std::string_view word) {
    return !word.empty() && std::string_view("aeiou").find(word[0]) != std::string_view::npos ? "an " : "a ";
}

} // namespace

// `document` and `fields` are kept as references and must outlive the loader. Both pointers may be
// null: without `errors` the template and asset lookups are skipped along with the messages, and
// without `references` path strings are accepted but go nowhere.
JsonFieldLoader::JsonFieldLoader(const JsonDocument& document, const json& fields, std::string owner,
                                 std::vector<std::string>* errors, ReferenceSink* references)
    : document(document), fields(fields), owner(std::move(owner)), errors(errors), references(references) {}

void JsonFieldLoader::Load(Component& component) {
    ComponentRecord record(component);
    LoadRecord(record);
}

void JsonFieldLoader::LoadRecord(RecordAccess& record) {
    // Checked before a scope is opened, because ReportUnknown asks for iterator keys, which the
    // library only gives for objects.
    if (!fields.is_object()) {
        Error(fields, owner, "expected an object");
        return;
    }
    DescribeIn(fields, owner, record, true);
}

void JsonFieldLoader::DescribeIn(const json& object, const std::string& label, RecordAccess& record,
                                 bool top) {
    scopes.push_back({&object, false, label, {}});
    record.Describe(*this);
    // Has to follow Describe, which fills `seen`. Nested scopes are popped by now, so back() is
    // this record's own scope again.
    ReportUnknown(scopes.back(), top);
    scopes.pop_back();
}

void JsonFieldLoader::ReportUnknown(const Scope& scope, bool top) {
    for (auto it = scope.value->begin(); it != scope.value->end(); ++it) {
        const std::string& key = it.key();
        if (std::find(scope.seen.begin(), scope.seen.end(), key) != scope.seen.end()) continue;
        // Ignored keys count at the top level only; the same key inside a nested record is
        // reported unless a field asks for it.
        if (top && std::find(ignoredKeys.begin(), ignoredKeys.end(), key) != ignoredKeys.end()) continue;
        Error(it.value(), scope.label.empty() ? key : scope.label + "." + key, "unknown field");
    }
}

// Returns null when the JSON does not name the field, which callers take as "keep the default".
// `label` is a copy, so it stays valid when List or Record later grows `scopes`.
const json* JsonFieldLoader::Find(std::string_view name, std::string& label) {
    if (scopes.empty()) return nullptr;
    Scope& scope = scopes.back();
    // In an element scope the value is the list entry itself, so the name is ignored and the label
    // already carries the index, as in "Door.points[2]".
    if (scope.element) {
        label = scope.label;
        return scope.value;
    }
    auto it = scope.value->find(name);
    if (it == scope.value->end()) return nullptr;
    // Marked before the caller checks the shape, so a field with a bad value gets one error and is
    // not also called unknown.
    scope.seen.emplace_back(name);
    label = scope.label.empty() ? std::string(name) : scope.label + "." + std::string(name);
    return &*it;
}

void JsonFieldLoader::Error(const json& value, const std::string& label, const std::string& problem) {
    if (errors) errors->push_back(document.Where(value) + label + ": " + problem);
}

void JsonFieldLoader::Field(std::string_view name, bool& value) {
    std::string label;
    const json* v = Find(name, label);
    if (!v) return;
    if (v->is_boolean())
        value = v->get<bool>();
    else
        Error(*v, label, "expected true or false");
}

void JsonFieldLoader::Field(std::string_view name, int& value) {
    std::string label;
    const json* v = Find(name, label);
    if (!v) return;
    if (auto read = JsonValues::ReadInt(*v))
        value = *read;
    else
        Error(*v, label, "expected an integer");
}

void JsonFieldLoader::Field(std::string_view name, float& value) {
    std::string label;
    const json* v = Find(name, label);
    if (!v) return;
    // Read at the reader's precision and narrowed here; the double overload takes the value as it
    // is.
    if (auto read = JsonValues::ReadNumber(*v))
        value = static_cast<float>(*read);
    else
        Error(*v, label, "expected a number");
}

void JsonFieldLoader::Field(std::string_view name, double& value) {
    std::string label;
    const json* v = Find(name, label);
    if (!v) return;
    if (auto read = JsonValues::ReadNumber(*v))
        value = *read;
    else
        Error(*v, label, "expected a number");
}

void JsonFieldLoader::Field(std::string_view name, std::string& value) {
    std::string label;
    const json* v = Find(name, label);
    if (!v) return;
    if (v->is_string())
        value = v->get<std::string>();
    else
        Error(*v, label, "expected a string");
}

void JsonFieldLoader::Field(std::string_view name, Vector2& value) {
    std::string label;
    const json* v = Find(name, label);
    if (!v) return;
    if (auto read = JsonValues::ReadVector2(*v))
        value = *read;
    else
        Error(*v, label, "expected [x, y]");
}

void JsonFieldLoader::Field(std::string_view name, Vector3& value) {
    std::string label;
    const json* v = Find(name, label);
    if (!v) return;
    if (auto read = JsonValues::ReadVector3(*v))
        value = *read;
    else
        Error(*v, label, "expected [x, y] or [x, y, z]");
}

void JsonFieldLoader::Field(std::string_view name, Color& value) {
    std::string label;
    const json* v = Find(name, label);
    if (!v) return;
    if (auto read = JsonValues::ReadColor(*v))
        value = *read;
    else
        Error(*v, label, "expected [r, g, b], [r, g, b, a], \"#rrggbb\" or \"#rrggbbaa\"");
}

// Takes a number as raw bits, a single layer name, or an array of names. The mask is replaced as a
// whole, never merged with the default.
void JsonFieldLoader::Field(std::string_view name, LayerMask& value) {
    std::string label;
    const json* v = Find(name, label);
    if (!v) return;
    if (v->is_number_integer()) {
        auto raw = v->get<std::int64_t>();
        // The range covers both the signed and the unsigned spelling of 32 bits: -2 and 4294967294
        // both give 0xFFFFFFFE. 5000000000 fails the test and falls through to the error at the
        // end.
        if (raw >= -(std::int64_t(1) << 31) && raw <= 0xFFFFFFFFll) {
            value.value = static_cast<std::uint32_t>(raw); // -1 is every layer
            return;
        }
    }
    // Adds one layer's bit, so layer 3 adds 8. Errors are tied to the entry rather than the array,
    // so they name the entry's own line.
    auto addName = [&](const json& entry, std::uint32_t& bits) {
        int layer = entry.is_string() ? LayerMask::NameToLayer(entry.get_ref<const std::string&>()) : -1;
        if (layer < 0) {
            Error(entry, label,
                  entry.is_string() ? "unknown layer '" + entry.get<std::string>() + "'"
                                    : "expected a layer name");
            return false;
        }
        bits |= std::uint32_t{1} << layer;
        return true;
    };
    std::uint32_t bits = 0;
    if (v->is_string()) {
        if (addName(*v, bits)) value.value = bits;
        return;
    }
    if (v->is_array()) {
        bool ok = true;
        // addName stands before `ok` so that it runs for every entry; the other way round, &&
        // would skip the names after the first bad one.
        for (auto& entry : *v) ok = addName(entry, bits) && ok;
        // One bad entry leaves the whole default mask in place. An empty array is valid and gives
        // 0.
        if (ok) value.value = bits;
        return;
    }
    Error(*v, label, "expected a layer mask (layer names or a number)");
}

void JsonFieldLoader::Field(std::string_view name, TemplateRef& value) {
    std::string label;
    const json* v = Find(name, label);
    if (!v) return;
    if (v->is_null()) {
        value = TemplateRef();
        return;
    }
    if (!v->is_string()) {
        Error(*v, label, "expected a template path or null");
        return;
    }
    const auto& path = v->get_ref<const std::string&>();
    // A missing template is reported, yet the reference is still set below, unlike a value of the
    // wrong shape. An empty path passes without a message.
    if (errors && !path.empty() && !Resources::Exists(path)) Error(*v, label, "no template '" + path + "'");
    value = TemplateRef(path);
}

void JsonFieldLoader::Asset(std::string_view name, std::string& value, std::string_view kind) {
    std::string label;
    const json* v = Find(name, label);
    if (!v) return;
    if (v->is_null()) {
        value.clear();
        return;
    }
    if (!v->is_string()) {
        // For the kind "image" this reads "expected an image name or null".
        Error(*v, label, "expected " + Article(kind) + std::string(kind) + " name or null");
        return;
    }
    // Assigned before the catalog check, so an unknown name is reported but kept.
    value = v->get<std::string>();
    if (errors && !value.empty() && !AssetCatalog::IsKnown(kind, value))
        Error(*v, label, "unknown " + std::string(kind) + " '" + value + "'");
}

void JsonFieldLoader::Enum(std::string_view name, EnumAccess& field) {
    std::string label;
    const json* v = Find(name, label);
    if (!v) return;
    if (!v->is_string()) {
        Error(*v, label, ExpectedNames(field));
        return;
    }
    const auto& text = v->get_ref<const std::string&>();
    // Names must match exactly, including case, and the first match wins.
    for (size_t i = 0; i < field.Count(); ++i) {
        if (field.NameAt(i) == text) {
            field.SetValue(field.ValueAt(i));
            return;
        }
    }
    Error(*v, label, "unknown value '" + text + "' (" + ExpectedNames(field) + ")");
}

void JsonFieldLoader::List(std::string_view name, ListAccess& field) {
    std::string label;
    const json* v = Find(name, label);
    if (!v) return;
    if (!v->is_array()) {
        Error(*v, label, "expected an array");
        return;
    }
    // The list takes the length of the JSON array, whatever it held before: three entries give
    // three elements, an empty array gives none.
    field.Resize(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
        // Marked as an element, so Find hands over this entry whatever name the visit uses. An
        // element that is a record opens its own object scope on top of this one.
        scopes.push_back({&(*v)[i], true, label + "[" + std::to_string(i) + "]", {}});
        field.VisitElement(*this, i);
        scopes.pop_back();
    }
}

void JsonFieldLoader::Record(std::string_view name, RecordAccess& field) {
    std::string label;
    const json* v = Find(name, label);
    if (!v) return;
    if (!v->is_object()) {
        Error(*v, label, "expected an object");
        return;
    }
    // The label is passed on, so a field inside reads like "Door.hinge.angle".
    DescribeIn(*v, label, field, false);
}

void JsonFieldLoader::Reference(std::string_view name, RefAccess& field) {
    std::string label;
    const json* v = Find(name, label);
    if (!v) return;
    if (v->is_null()) {
        field.Clear();
        return;
    }
    if (!v->is_string()) {
        Error(*v, label, "expected a path in the tree (\".\" for the root) or null");
        return;
    }
    // Resolving is left to the sink. The position prefix goes along ready-made, so the sink can
    // report a bad path without access to the document.
    if (references) references->Reference(field, v->get<std::string>(), document.Where(*v) + label + ": ");
}

} // namespace platform
