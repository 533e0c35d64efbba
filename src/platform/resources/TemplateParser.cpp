/*
 * Turns a JSON document into a tree of TemplateNode and records problems with its content in the
 * template's errors instead of stopping. Template::Parse and ParseScene move the parsed document
 * into a Template and run a TemplateParser on it. ParseNode works down the tree with ParseHeader
 * and ParseComponents, and loads placed templates through Resources. CheckTree runs once the whole
 * tree exists, since a reference may lead to an object later in the file. The Effective methods
 * present a node that places a template as the built object will look.
 */
#include "platform/resources/TemplateParser.h"

#include "platform/core/Component.h"
#include "platform/physics/LayerMask.h"
#include "platform/resources/JsonFieldLoader.h"
#include "platform/resources/JsonValues.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Tags.h"

namespace platform {

using nlohmann::json;

namespace {

// Checks reference paths against the template's own tree (and, in scene files, "/" paths against the
// scene's objects), including that a component reference finds a component of its type there.
class ReferenceCheck final : public ReferenceSink {
public:
    // sceneRoot is null for a plain template. The tree and the error list are held by reference
    // and must outlive the check.
    ReferenceCheck(const TemplateNode& fileRoot, const TemplateNode* sceneRoot,
                   std::vector<std::string>& errors)
        : fileRoot(fileRoot), sceneRoot(sceneRoot), errors(errors) {}

    void Reference(RefAccess& field, const std::string& path, const std::string& where) override {
        const TemplateNode* node = nullptr;
        // An empty path or "." means the root passed in, not the object that holds the reference.
        // In a scene file that root is the top-level object the reference sits under.
        if (path.empty() || path == ".") {
            node = &fileRoot;
        } else if (path[0] == '/') {
            if (!sceneRoot) return; // objects of whatever scene the copy lands in; resolved when built
            node = Descend(*sceneRoot, path.substr(1));
        } else {
            node = Descend(fileRoot, path);
        }
        if (!node) {
            errors.push_back(where + "no object at '" + path + "'");
            return;
        }
        if (field.WantsGameObject()) return;
        for (auto& component : node->EffectiveComponents()) {
            // Whether a type fits is asked of a real instance, so the factory makes one for each
            // candidate until one is accepted.
            auto instance = component.factory ? component.factory() : nullptr;
            if (instance && field.Accepts(*instance)) return;
        }
        std::string at = path.empty() || path == "." ? "the root" : "'" + path + "'";
        errors.push_back(where + at + " has no " + field.TypeLabel());
    }

private:
    // Walks one name per round: "Body/Arm" finds the child "Body", then its child "Arm". Among
    // siblings of the same name the first wins, and the next is not tried if the rest of the path
    // fails below it. The result is null as soon as a name isn't found.
    static const TemplateNode* Descend(const TemplateNode& from, const std::string& path) {
        const TemplateNode* node = &from;
        size_t start = 0;
        while (node) {
            size_t slash = path.find('/', start);
            std::string part =
                path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            const TemplateNode* next = nullptr;
            for (auto* child : node->EffectiveChildren()) {
                if (child->EffectiveName() == part) {
                    next = child;
                    break;
                }
            }
            node = next;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return node;
    }

    const TemplateNode& fileRoot;
    const TemplateNode* sceneRoot;
    std::vector<std::string>& errors;
};

// "Levels/Level 7" gives "Level 7"; a path without a slash is returned whole.
std::string StemOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

const std::string& TemplateNode::EffectiveName() const {
    return placed && !Overrides(Name) ? placed->Root().name : name;
}

// The placed root's children come first, then those this node adds. The call recurses because the
// placed root may itself place a template. The pointers lead into this node and the placed
// templates, so they hold only while those live unchanged.
std::vector<const TemplateNode*> TemplateNode::EffectiveChildren() const {
    std::vector<const TemplateNode*> out;
    if (placed)
        for (auto& child : placed->Root().EffectiveChildren()) out.push_back(child);
    for (auto& child : children) out.push_back(&child);
    return out;
}

const std::vector<TemplateComponent>& TemplateNode::EffectiveComponents() const {
    // The entries of a placing node only override fields, so the placed root's list tells what the
    // object has. ParseComponents makes sure that each override's type is in it.
    return placed ? placed->Root().EffectiveComponents() : components;
}

std::shared_ptr<const Template> Template::Parse(std::string_view text, std::string path,
                                                std::string* syntaxError) {
    auto document = JsonDocument::Parse(text, path + ".json", syntaxError);
    if (!document) return nullptr;
    // Each TemplateComponent keeps a pointer to its JSON entry, so the document has to be in its
    // final place before parsing and stay unchanged while the template is in use.
    auto result = std::make_shared<Template>(std::move(*document), std::move(path), false);
    TemplateParser(*result).ParseTemplate();
    return result;
}

std::shared_ptr<const Template> Template::ParseScene(std::string_view text, std::string sceneName,
                                                     std::string* syntaxError) {
    auto document = JsonDocument::Parse(text, "Scenes/" + sceneName + ".json", syntaxError);
    if (!document) return nullptr;
    auto result = std::make_shared<Template>(std::move(*document), "Scenes/" + sceneName, true);
    // Set before parsing, as ParseScene labels an error about the top value with this name.
    result->root.name = std::move(sceneName);
    TemplateParser(*result).ParseScene();
    return result;
}

void TemplateParser::Error(const json& value, const std::string& label, const std::string& problem) {
    target.errors.push_back(target.document.Where(value) + label + ": " + problem);
}

void TemplateParser::ParseTemplate() {
    bool ok = true;
    target.root = ParseNode(target.document.Root(), StemOf(target.resourcePath), ok);
    // A root that can't be used is replaced with an empty object named after the file, so callers
    // still get a template along with its errors.
    if (!ok) {
        target.root = TemplateNode();
        target.root.name = StemOf(target.resourcePath);
    }
    CheckTree(target.root, target.root);
}

void TemplateParser::ParseScene() {
    const json& top = target.document.Root();
    if (!top.is_object()) {
        Error(top, target.root.name, "expected an object with \"objects\"");
        return;
    }
    for (auto it = top.begin(); it != top.end(); ++it)
        if (it.key() != "objects") Error(it.value(), it.key(), "unknown field");
    auto objects = top.find("objects");
    if (objects == top.end()) return;
    if (!objects->is_array()) {
        Error(*objects, "objects", "expected an array");
        return;
    }
    for (auto& value : *objects) {
        bool ok = true;
        TemplateNode node = ParseNode(value, "GameObject", ok);
        if (ok) target.root.children.push_back(std::move(node));
    }
    // All objects are parsed before this, because a "/" path may lead to a later one. Each object
    // serves as its own root for relative paths.
    for (auto& object : target.root.children) CheckTree(object, object);
}

// Sets ok to false only when there is no usable node: the value isn't an object, or its template
// can't be placed. Problems in the header, components or children are just recorded. ok is never
// set to true here, so callers must pass it in as true.
TemplateNode TemplateParser::ParseNode(const json& value, std::string defaultName, bool& ok) {
    TemplateNode node;
    node.name = std::move(defaultName);
    if (!value.is_object()) {
        Error(value, node.name, "expected an object");
        ok = false;
        return node;
    }
    bool placed = false;
    if (auto it = value.find("template"); it != value.end()) {
        placed = true;
        if (!it->is_string()) {
            Error(*it, node.name + ".template", "expected a template path");
            ok = false;
            return node;
        }
        const auto& path = it->get_ref<const std::string&>();
        // This test must precede Load: a template still being parsed isn't cached yet, so Load
        // would parse it again without end. If A places B and B places A, loading A reports the
        // error in B.
        if (Resources::IsLoading(path)) {
            Error(*it, node.name + ".template", "'" + path + "' places itself");
            ok = false;
            return node;
        }
        node.placed = Resources::Load(path);
        if (!node.placed) {
            Error(*it, node.name + ".template", "no template '" + path + "'");
            ok = false;
            return node;
        }
        // The placed name is copied so that labels, and the name seen by another file that places
        // this one, are right without an override.
        node.name = node.placed->Root().name;
    }
    ParseHeader(value, node, placed);
    std::string label = node.name;
    if (auto it = value.find("components"); it != value.end()) ParseComponents(*it, node, label);
    if (auto it = value.find("children"); it != value.end()) {
        if (!it->is_array()) {
            Error(*it, label + ".children", "expected an array");
        } else {
            for (auto& child : *it) {
                bool childOk = true;
                TemplateNode parsed = ParseNode(child, "GameObject", childOk);
                if (childOk) node.children.push_back(std::move(parsed));
            }
        }
    }
    return node;
}

void TemplateParser::ParseHeader(const json& value, TemplateNode& node, bool placed) {
    if (auto it = value.find("name"); it != value.end()) {
        if (it->is_string()) {
            node.name = it->get<std::string>();
            node.overrides |= TemplateNode::Name;
        } else {
            Error(*it, node.name + ".name", "expected a string");
        }
    }
    // The name is read ahead of the loop because the JSON object yields its keys in sorted order:
    // a problem with "active" or "layer" would otherwise be reported under the old name.
    const std::string label = node.name;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        const json& v = it.value();
        if (key == "name" || key == "components" || key == "children" || (placed && key == "template"))
            continue;
        if (key == "tag") {
            if (!v.is_string()) {
                Error(v, label + ".tag", "expected a string");
            } else if (!Tags::IsDefined(v.get_ref<const std::string&>())) {
                Error(v, label + ".tag", "unknown tag '" + v.get<std::string>() + "'");
            } else {
                node.tag = v.get<std::string>();
                node.overrides |= TemplateNode::Tag;
            }
        } else if (key == "layer") {
            // Stays -1 for a number that isn't a whole one from 0 to 31. A negative result from
            // NameToLayer is reported as an unknown name.
            int layer = -1;
            if (v.is_string())
                layer = LayerMask::NameToLayer(v.get_ref<const std::string&>());
            else if (auto index = JsonValues::ReadInt(v); index && *index >= 0 && *index < 32)
                layer = *index;
            if (layer < 0) {
                Error(v, label + ".layer",
                      v.is_string() ? "unknown layer '" + v.get<std::string>() + "'"
                                    : "expected a layer name or an index 0-31");
            } else {
                node.layer = layer;
                node.overrides |= TemplateNode::Layer;
            }
        } else if (key == "active") {
            if (!v.is_boolean()) {
                Error(v, label + ".active", "expected true or false");
            } else {
                node.active = v.get<bool>();
                node.overrides |= TemplateNode::Active;
            }
        } else if (key == "position") {
            if (auto p = JsonValues::ReadVector3(v)) {
                node.position = *p;
                node.overrides |= TemplateNode::Position;
            } else {
                Error(v, label + ".position", "expected [x, y] or [x, y, z]");
            }
        } else if (key == "rotation") {
            if (auto r = JsonValues::ReadRotation(v)) {
                node.rotation = *r;
                node.overrides |= TemplateNode::Rotation;
            } else {
                Error(v, label + ".rotation", "expected degrees about z or [x, y, z] in degrees");
            }
        } else if (key == "scale") {
            auto s = JsonValues::ReadVector3(v);
            if (v.is_number()) {
                float uniform = v.get<float>();
                node.scale = Vector3{uniform, uniform, uniform};
                node.overrides |= TemplateNode::Scale;
            } else if (s) {
                // ReadVector3 fills a missing z with 0, which would flatten the object, so [2, 3]
                // becomes (2, 3, 1) here.
                node.scale = Vector3{s->x, s->y, v.size() == 3 ? s->z : 1.0f};
                node.overrides |= TemplateNode::Scale;
            } else {
                Error(v, label + ".scale", "expected a number, [x, y] or [x, y, z]");
            }
        } else {
            Error(v, label + "." + key, "unknown field");
        }
    }
}

void TemplateParser::ParseComponents(const json& list, TemplateNode& node, const std::string& owner) {
    if (!list.is_array()) {
        Error(list, owner + ".components", "expected an array");
        return;
    }
    for (auto& entry : list) {
        if (!entry.is_object()) {
            Error(entry, owner + ".components", "expected an object with \"type\"");
            continue;
        }
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string()) {
            Error(type == entry.end() ? entry : *type, owner + ".components",
                  "expected \"type\": a component type name");
            continue;
        }
        TemplateComponent component;
        component.type = type->get<std::string>();
        component.factory = ComponentRegistry::Find(component.type);
        component.entry = &entry;
        if (!component.factory) {
            Error(*type, owner + ".components", "unknown component type '" + component.type + "'");
            continue;
        }
        if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
            if (enabled->is_boolean())
                component.enabled = enabled->get<bool>();
            else
                Error(*enabled, component.type + ".enabled", "expected true or false");
        }
        // An override needs something to override: the placed root must have a component of the
        // same type, even if that root gets it from a template it places in turn.
        if (node.placed) {
            bool found = false;
            for (auto& own : node.placed->Root().EffectiveComponents())
                found = found || own.type == component.type;
            if (!found) {
                Error(*type, owner + ".components",
                      "no " + component.type + " on the root of '" + node.placed->Path() + "'");
                continue;
            }
        }
        node.components.push_back(component);
    }
}

void TemplateParser::CheckTree(const TemplateNode& node, const TemplateNode& fileRoot) {
    ReferenceCheck references(fileRoot, target.scene ? &target.root : nullptr, target.errors);
    for (auto& component : node.components) {
        // The fields are loaded into an instance that is not kept, so that problems are recorded
        // now rather than when objects are built. The factory can't be null, as ParseComponents
        // leaves out entries without one.
        auto instance = component.factory();
        JsonFieldLoader loader(target.document, *component.entry, component.type, &target.errors,
                               &references);
        // ParseComponents has already dealt with these two keys, which belong to the entry and not
        // to the component's fields.
        loader.IgnoreKeys({"type", "enabled"});
        loader.Load(*instance);
    }
    // Only children written in this file are visited; those of a placed template were checked when
    // it was loaded.
    for (auto& child : node.children) CheckTree(child, fileRoot);
}

} // namespace platform
