#pragma once

#include "platform/resources/FieldVisitor.h"

#include <string>
#include <vector>

namespace levelcheck {

// One template named by a field of a component: "Enemy.hitFX" -> "Prefabs/HitFX".
struct FieldReference {
    std::string field; // the field's own name (list elements and records keep their parent's)
    std::string path;
};

// Walks a loaded component's described fields and lists every template it names, including those
// inside lists and records (wave entries) and the guns' effect paths, which are kept as plain strings.
class ReferenceCollector final : public platform::FieldVisitor {
public:
    static std::vector<FieldReference> Collect(platform::Component& component);

    using FieldVisitor::Field;
    void Field(std::string_view, bool&) override {}
    void Field(std::string_view, int&) override {}
    void Field(std::string_view, float&) override {}
    void Field(std::string_view, double&) override {}
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view, platform::Vector2&) override {}
    void Field(std::string_view, platform::Vector3&) override {}
    void Field(std::string_view, platform::Color&) override {}
    void Field(std::string_view, platform::LayerMask&) override {}
    void Field(std::string_view name, platform::TemplateRef& value) override;
    void Asset(std::string_view, std::string&, std::string_view) override {}
    void Enum(std::string_view, platform::EnumAccess&) override {}
    void List(std::string_view name, platform::ListAccess& field) override;
    void Record(std::string_view name, platform::RecordAccess& field) override;
    void Reference(std::string_view, platform::RefAccess&) override {}

private:
    std::string Named(std::string_view name) const;

    std::vector<FieldReference> found;
    std::vector<std::string> names; // enclosing list and record fields
    bool gunEffects = false;
};

} // namespace levelcheck
