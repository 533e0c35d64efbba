/*
 * Builds JSON from a component or record by letting it describe itself: Describe calls the methods
 * below, which convert their value and hand it to Put, and Put stores it in the innermost scope.
 * WriteRecord opens a scope for an object and List opens one for each element. Both pop their
 * scope before the finished value goes into the enclosing one, so nested values are built from the
 * inside out. The fields arrive by non-const reference but are only read.
 */
#include "platform/resources/JsonFieldWriter.h"

#include "platform/core/Component.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/JsonValues.h"

namespace platform {

using nlohmann::json;

namespace {

// Lets a component be written through WriteRecord like a plain record; it borrows the component
// for the length of one call.
class ComponentRecord final : public RecordAccess {
public:
    explicit ComponentRecord(Component& component) : component(component) {}
    void Describe(FieldVisitor& visitor) override { component.Describe(visitor); }

private:
    Component& component;
};

} // namespace

json JsonFieldWriter::Write(Component& component) {
    json out = json::object();
    out["type"] = std::string(ComponentRegistry::NameOf(component));
    ComponentRecord record(component);
    json fields = WriteRecord(record);
    // Copied after "type" is set, so a described field with that name would replace it.
    for (auto& [key, value] : fields.items()) out[key] = value;
    return out;
}

json JsonFieldWriter::WriteRecord(RecordAccess& record) {
    json out = json::object();
    // The scope points at the local `out`, so it must be popped before returning.
    scopes.push_back({&out, false});
    record.Describe(*this);
    scopes.pop_back();
    return out;
}

void JsonFieldWriter::Put(std::string_view name, json value) {
    if (scopes.empty()) return;
    Scope& scope = scopes.back();
    // An element scope has no keys: the value becomes the element itself and the name is dropped.
    if (scope.element)
        *scope.target = std::move(value);
    else
        (*scope.target)[std::string(name)] = std::move(value);
}

json JsonFieldWriter::PathOf(const GameObject* target, const GameObject* root) {
    if (!target) return nullptr;
    if (target == root) return ".";
    std::string path;
    const Transform* t = target->transform();
    // Climbs from the target and puts each name in front, so Hand under Arm under the root gives
    // "Arm/Hand". With a null root the climb runs past the topmost object, which gives a path from
    // the scene's roots.
    for (; t && t->gameObject() != root; t = t->parent())
        path = t->gameObject()->Name() + (path.empty() ? "" : "/" + path);
    // Outside the written tree: name it from the scene's roots.
    if (!t) path = "/" + path;
    return path;
}

void JsonFieldWriter::Field(std::string_view name, bool& value) {
    Put(name, value);
}
void JsonFieldWriter::Field(std::string_view name, int& value) {
    Put(name, value);
}
void JsonFieldWriter::Field(std::string_view name, float& value) {
    Put(name, JsonValues::WriteFloat(value));
}
void JsonFieldWriter::Field(std::string_view name, double& value) {
    Put(name, value);
}
void JsonFieldWriter::Field(std::string_view name, std::string& value) {
    Put(name, value);
}
void JsonFieldWriter::Field(std::string_view name, Vector2& value) {
    Put(name, JsonValues::WriteVector2(value));
}
void JsonFieldWriter::Field(std::string_view name, Vector3& value) {
    Put(name, JsonValues::WriteVector3(value));
}
void JsonFieldWriter::Field(std::string_view name, Color& value) {
    Put(name, JsonValues::WriteColor(value));
}

// Writes an array of layer names, empty for a mask of 0. One unnamed layer turns the whole mask
// into a number: with layers 0 and 3 set and 3 unnamed, the result is 9.
void JsonFieldWriter::Field(std::string_view name, LayerMask& value) {
    json names = json::array();
    for (int layer = 0; layer < 32; ++layer) {
        if (!value.Contains(layer)) continue;
        std::string layerName(LayerMask::LayerToName(layer));
        if (layerName.empty()) {
            Put(name, value.value); // an unnamed layer can only be written as bits
            return;
        }
        names.push_back(layerName);
    }
    Put(name, names);
}

void JsonFieldWriter::Field(std::string_view name, TemplateRef& value) {
    // An unset reference becomes null, which the loader reads back as an empty one.
    Put(name, value.path().empty() ? json(nullptr) : json(value.path()));
}

void JsonFieldWriter::Asset(std::string_view name, std::string& value, std::string_view) {
    Put(name, value.empty() ? json(nullptr) : json(value));
}

void JsonFieldWriter::Enum(std::string_view name, EnumAccess& field) {
    long long current = field.Value();
    for (size_t i = 0; i < field.Count(); ++i) {
        if (field.ValueAt(i) == current) {
            Put(name, std::string(field.NameAt(i)));
            return;
        }
    }
    // A value without a name is kept as its number.
    Put(name, current);
}

void JsonFieldWriter::List(std::string_view name, ListAccess& field) {
    json out = json::array();
    for (size_t i = 0; i < field.Size(); ++i) {
        // Starts as null and stays so if the visit puts nothing, which keeps later elements at
        // their index.
        json element;
        scopes.push_back({&element, true});
        field.VisitElement(*this, i);
        scopes.pop_back();
        out.push_back(std::move(element));
    }
    Put(name, std::move(out));
}

void JsonFieldWriter::Record(std::string_view name, RecordAccess& field) {
    Put(name, WriteRecord(field));
}

void JsonFieldWriter::Reference(std::string_view name, RefAccess& field) {
    Object* target = field.Target();
    const GameObject* holder = dynamic_cast<const GameObject*>(target);
    // A component is written as the path of the object that holds it. An unset target fails both
    // casts, leaving `holder` null, and PathOf turns that into JSON null.
    if (!holder)
        if (auto* component = dynamic_cast<const Component*>(target)) holder = component->gameObject();
    Put(name, PathOf(holder, root));
}

} // namespace platform
