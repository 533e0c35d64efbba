#pragma once

#include "platform/resources/FieldVisitor.h"

#include <nlohmann/json.hpp>

namespace platform {

// Prints fields as JSON in the form the loader reads. References are written as paths relative to
// `root` ("." for the root itself), as "/Root/Child" for objects elsewhere in a scene, and as null when
// unset.
class JsonFieldWriter final : public FieldVisitor {
public:
    explicit JsonFieldWriter(const GameObject* root = nullptr) : root(root) {}

    // {"type": ..., fields...}
    nlohmann::json Write(Component& component);
    template <DescribedRecord R> nlohmann::json Write(R& record) {
        detail::RecordAccessOf<R> access(record);
        return WriteRecord(access);
    }
    nlohmann::json WriteRecord(RecordAccess& record);

    // Path of `target` as a reference field would name it, seen from `root`.
    static nlohmann::json PathOf(const GameObject* target, const GameObject* root);

    using FieldVisitor::Field;
    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vector2& value) override;
    void Field(std::string_view name, Vector3& value) override;
    void Field(std::string_view name, Color& value) override;
    void Field(std::string_view name, LayerMask& value) override;
    void Field(std::string_view name, TemplateRef& value) override;
    void Asset(std::string_view name, std::string& value, std::string_view kind) override;
    void Enum(std::string_view name, EnumAccess& field) override;
    void List(std::string_view name, ListAccess& field) override;
    void Record(std::string_view name, RecordAccess& field) override;
    void Reference(std::string_view name, RefAccess& field) override;

private:
    struct Scope {
        nlohmann::json* target;
        bool element;
    };
    void Put(std::string_view name, nlohmann::json value);

    const GameObject* root;
    std::vector<Scope> scopes;
};

} // namespace platform
