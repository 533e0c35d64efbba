#pragma once

#include "platform/resources/FieldVisitor.h"
#include "platform/resources/JsonDocument.h"

#include <string>
#include <vector>

namespace platform {

// Where a reference field read from JSON goes: checked against a template's tree when the template
// loads, or resolved once a copy's whole tree is built.
class ReferenceSink {
public:
    virtual ~ReferenceSink() = default;
    // `where` is the "<file>:<line>:<column>: <Type.field>: " prefix for messages about this field.
    virtual void Reference(RefAccess& field, const std::string& path, const std::string& where) = 0;
};

// Loads fields from a JSON object over the defaults the object already holds: only fields named in the
// JSON change. Unknown fields and values of the wrong shape are reported as
// "<file>:<line>:<column>: <Type>.<field>: <problem>" (when an error list is given) and leave the default.
class JsonFieldLoader final : public FieldVisitor {
public:
    JsonFieldLoader(const JsonDocument& document, const nlohmann::json& fields, std::string owner,
                    std::vector<std::string>* errors, ReferenceSink* references = nullptr);

    // Keys of the object that are not fields ("type" of a component entry).
    void IgnoreKeys(std::vector<std::string> keys) { ignoredKeys = std::move(keys); }

    void Load(Component& component);
    template <DescribedRecord R> void Load(R& record) {
        detail::RecordAccessOf<R> access(record);
        LoadRecord(access);
    }
    void LoadRecord(RecordAccess& record);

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
        const nlohmann::json* value;
        bool element;
        std::string label;
        std::vector<std::string> seen;
    };
    const nlohmann::json* Find(std::string_view name, std::string& label);
    void Error(const nlohmann::json& value, const std::string& label, const std::string& problem);
    void ReportUnknown(const Scope& scope, bool top);
    void DescribeIn(const nlohmann::json& object, const std::string& label, RecordAccess& record, bool top);

    const JsonDocument& document;
    const nlohmann::json& fields;
    std::string owner;
    std::vector<std::string>* errors;
    ReferenceSink* references;
    std::vector<std::string> ignoredKeys;
    std::vector<Scope> scopes;
};

} // namespace platform
