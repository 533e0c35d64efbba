/*
 * Copies one component's described fields into another by running Describe twice. FieldCapture
 * flattens the source's fields into a list of tagged values; FieldReplay walks that list with a
 * cursor and writes the values into the target. Nested records and lists add their contents to the
 * same flat list, so both passes must meet the fields in the same order. Field names are ignored,
 * and a kind mismatch or an early end of the list stops the replay. References are redirected
 * through the remap on the way in.
 */
#include "platform/resources/FieldCopier.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

#include <variant>

namespace platform {
namespace {

// Own types for a list's length and an enumeration's value, so that replay cannot take either for
// a plain number field.
struct ListSize {
    size_t size;
};
struct EnumValue {
    long long value;
};

using Captured = std::variant<bool, int, float, double, std::string, Vector2, Vector3, Color, LayerMask,
                              TemplateRef, EnumValue, ListSize, ObjectHandle>;

class ComponentRecord final : public RecordAccess {
public:
    explicit ComponentRecord(Component& component) : component(component) {}
    void Describe(FieldVisitor& visitor) override { component.Describe(visitor); }

private:
    Component& component;
};

// A copy is a capture of the source's values in description order followed by a replay into the
// target; both run the same Describe, so the order matches.
class FieldCapture final : public FieldVisitor {
public:
    std::vector<Captured> values;

    using FieldVisitor::Field;
    void Field(std::string_view, bool& v) override { values.emplace_back(v); }
    void Field(std::string_view, int& v) override { values.emplace_back(v); }
    void Field(std::string_view, float& v) override { values.emplace_back(v); }
    void Field(std::string_view, double& v) override { values.emplace_back(v); }
    void Field(std::string_view, std::string& v) override { values.emplace_back(v); }
    void Field(std::string_view, Vector2& v) override { values.emplace_back(v); }
    void Field(std::string_view, Vector3& v) override { values.emplace_back(v); }
    void Field(std::string_view, Color& v) override { values.emplace_back(v); }
    void Field(std::string_view, LayerMask& v) override { values.emplace_back(v); }
    void Field(std::string_view, TemplateRef& v) override { values.emplace_back(v); }
    void Asset(std::string_view, std::string& v, std::string_view) override { values.emplace_back(v); }
    void Enum(std::string_view, EnumAccess& field) override { values.emplace_back(EnumValue{field.Value()}); }
    // The length goes ahead of the elements, so replay can resize before it reads them: a vector
    // of ints 4 and 7 is stored as size 2, 4, 7.
    void List(std::string_view, ListAccess& field) override {
        values.emplace_back(ListSize{field.Size()});
        for (size_t i = 0; i < field.Size(); ++i) field.VisitElement(*this, i);
    }
    void Record(std::string_view, RecordAccess& field) override { field.Describe(*this); }
    void Reference(std::string_view, RefAccess& field) override {
        Object* target = field.Target();
        // An unset reference is stored as a default handle, so it still takes its place in the
        // list.
        values.emplace_back(target ? target->Handle() : ObjectHandle{});
    }
};

class FieldReplay final : public FieldVisitor {
public:
    FieldReplay(const std::vector<Captured>& values, const ObjectRemap& remap)
        : values(values), remap(remap) {}
    bool broken = false;

    using FieldVisitor::Field;
    void Field(std::string_view, bool& v) override { Take(v); }
    void Field(std::string_view, int& v) override { Take(v); }
    void Field(std::string_view, float& v) override { Take(v); }
    void Field(std::string_view, double& v) override { Take(v); }
    void Field(std::string_view, std::string& v) override { Take(v); }
    void Field(std::string_view, Vector2& v) override { Take(v); }
    void Field(std::string_view, Vector3& v) override { Take(v); }
    void Field(std::string_view, Color& v) override { Take(v); }
    void Field(std::string_view, LayerMask& v) override { Take(v); }
    void Field(std::string_view, TemplateRef& v) override { Take(v); }
    void Asset(std::string_view, std::string& v, std::string_view) override { Take(v); }
    void Enum(std::string_view, EnumAccess& field) override {
        EnumValue v{};
        if (Take(v)) field.SetValue(v.value);
    }
    void List(std::string_view, ListAccess& field) override {
        ListSize size{};
        if (!Take(size)) return;
        field.Resize(size.size);
        for (size_t i = 0; i < size.size && !broken; ++i) field.VisitElement(*this, i);
    }
    void Record(std::string_view, RecordAccess& field) override { field.Describe(*this); }
    void Reference(std::string_view, RefAccess& field) override {
        ObjectHandle handle{};
        if (!Take(handle)) return;
        Object* target = Object::Lookup(handle);
        // A target inside the copied tree is swapped for its copy, or for null when it has none.
        // If A and its child B are copied, A's reference to B becomes a reference to B's copy.
        // Null, or an object the field's type does not accept, clears the field.
        if (auto it = remap.find(target); it != remap.end()) target = it->second;
        if (!target || !field.Assign(target)) field.Clear();
    }

private:
    // Hands out the next value if its stored type is exactly T, so a captured float does not
    // satisfy a double. After the first failure broken stays set, the cursor stands still and
    // later fields of the target keep what they had.
    template <class T> bool Take(T& out) {
        if (broken || next >= values.size()) return broken = true, false;
        auto* value = std::get_if<T>(&values[next]);
        if (!value) return broken = true, false;
        out = *value;
        ++next;
        return true;
    }

    const std::vector<Captured>& values;
    const ObjectRemap& remap;
    size_t next = 0;
};

} // namespace

void CopyFields(Component& source, Component& target, const ObjectRemap& remap) {
    FieldCapture capture;
    ComponentRecord from(source);
    from.Describe(capture);
    FieldReplay replay(capture.values, remap);
    ComponentRecord to(target);
    to.Describe(replay);
    // Fields replayed before the mismatch have already been written and are not undone.
    if (replay.broken)
        Log::Error("copying " + std::string(ComponentRegistry::NameOf(source)) +
                   ": its field description changed between source and copy");
}

} // namespace platform
