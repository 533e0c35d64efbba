#pragma once

#include "platform/resources/Template.h"

namespace platform {

// Reads a template's JSON into its node tree, loads the templates it places, then checks every
// component entry by loading it into a fresh component, including its references against the tree.
class TemplateParser {
public:
    explicit TemplateParser(Template& target) : target(target) {}

    void ParseTemplate();
    void ParseScene();

private:
    TemplateNode ParseNode(const nlohmann::json& value, std::string defaultName, bool& ok);
    void ParseHeader(const nlohmann::json& value, TemplateNode& node, bool placed);
    void ParseComponents(const nlohmann::json& list, TemplateNode& node, const std::string& owner);
    void CheckTree(const TemplateNode& node, const TemplateNode& fileRoot);
    void Error(const nlohmann::json& value, const std::string& label, const std::string& problem);

    Template& target;
};

} // namespace platform
