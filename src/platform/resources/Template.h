#pragma once

#include "platform/core/Vector.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/JsonDocument.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Template;

// One component entry of a template: its registered type and its JSON entry in the template's document.
struct TemplateComponent {
    std::string type;
    ComponentRegistry::Factory factory = nullptr;
    const nlohmann::json* entry = nullptr; // {"type": ..., fields...}
    bool enabled = true;
};

// One object of a template tree. A node may place another template instead ("template": "Prefabs/Coin");
// then the header values that the file names override the placed root's, its components entries
// override fields of the placed root's components of those types, and its children are added.
struct TemplateNode {
    enum Override : unsigned {
        Name = 1,
        Tag = 2,
        Layer = 4,
        Active = 8,
        Position = 16,
        Rotation = 32,
        Scale = 64
    };

    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position;
    Vector3 rotation; // Euler degrees
    Vector3 scale{1, 1, 1};
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;

    std::shared_ptr<const Template> placed;
    unsigned overrides = 0;
    bool Overrides(Override what) const { return (overrides & what) != 0; }

    // Name and children as the built object has them (a placed template's own, or overridden).
    const std::string& EffectiveName() const;
    std::vector<const TemplateNode*> EffectiveChildren() const;
    const std::vector<TemplateComponent>& EffectiveComponents() const;
};

// A loaded and checked object tree (resources/<path>.json), or a scene file whose root holds the scene's
// objects as children. Problems found while loading are in Errors() (Resources::Load logs them); the
// fields they concern keep their defaults.
class Template {
public:
    // nullptr on a JSON syntax error (then in *syntaxError).
    static std::shared_ptr<const Template> Parse(std::string_view text, std::string path,
                                                 std::string* syntaxError);
    static std::shared_ptr<const Template> ParseScene(std::string_view text, std::string sceneName,
                                                      std::string* syntaxError);

    const std::string& Path() const { return resourcePath; }
    const std::string& Name() const { return root.name; }
    const TemplateNode& Root() const { return root; }
    const JsonDocument& Document() const { return document; }
    const std::vector<std::string>& Errors() const { return errors; }
    bool IsScene() const { return scene; }

    Template(JsonDocument document, std::string path, bool scene)
        : document(std::move(document)), resourcePath(std::move(path)), scene(scene) {}

private:
    friend class TemplateParser;

    JsonDocument document;
    std::string resourcePath;
    bool scene = false;
    TemplateNode root;
    std::vector<std::string> errors;
};

} // namespace platform
