/*
 * Turns live object trees into template JSON by walking each object and then its children
 * recursively. A Template is not printed from its node data: it is first built into a scratch
 * scene with its references resolved, and the resulting objects go through that same walk.
 */
#include "platform/resources/TemplateWriter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/LayerMask.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/JsonFieldWriter.h"
#include "platform/resources/JsonValues.h"
#include "platform/resources/Template.h"
#include "platform/resources/TreeBuilder.h"

namespace platform {

using nlohmann::json;

namespace {

// root stays the same through the recursion, so each component's writer is given the top of the
// tree, not the object holding the component.
json WriteNode(GameObject& object, const GameObject& root, bool onlyChanges) {
    json out = json::object();
    out["name"] = object.Name();
    if (!onlyChanges || object.tag() != "Untagged") out["tag"] = object.tag();
    if (!onlyChanges || object.layer() != 0) {
        // A layer without a name is written as its number, so the value is not lost.
        std::string layer(LayerMask::LayerToName(object.layer()));
        out["layer"] = layer.empty() ? json(object.layer()) : json(layer);
    }
    if (!onlyChanges || !object.activeSelf()) out["active"] = object.activeSelf();
    const Transform* t = object.transform();
    if (!onlyChanges || t->localPosition() != Vector3{})
        out["position"] = JsonValues::WriteVector3(t->localPosition());
    if (!onlyChanges || t->localEulerAngles() != Vector3{})
        out["rotation"] = JsonValues::WriteRotation(t->localEulerAngles());
    if (!onlyChanges || t->localScale() != Vector3::One())
        out["scale"] = JsonValues::WriteVector3(t->localScale());

    json components = json::array();
    for (auto& component : object.Components()) {
        JsonFieldWriter writer(&root);
        json written = writer.Write(*component);
        if (onlyChanges) {
            // Defaults are found by writing a fresh component of the same type and dropping equal
            // keys: {type, speed 5, size 1} against {type, speed 3, size 1} leaves type and speed.
            // If no fresh component can be made, all keys stay.
            if (auto fresh = ComponentRegistry::Create(ComponentRegistry::NameOf(*component))) {
                json defaults = writer.Write(*fresh);
                for (auto it = defaults.begin(); it != defaults.end(); ++it)
                    if (it.key() != "type" && written.contains(it.key()) && written[it.key()] == it.value())
                        written.erase(it.key());
            }
        }
        // Added after the defaults are stripped, and only when false, so a missing key means
        // enabled.
        if (!component->enabled()) written["enabled"] = false;
        components.push_back(std::move(written));
    }
    if (!components.empty()) out["components"] = std::move(components);

    json children = json::array();
    for (auto* child : t->children()) children.push_back(WriteNode(*child->gameObject(), root, onlyChanges));
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

} // namespace

json WriteObjectTree(GameObject& root, bool onlyChanges) {
    return WriteNode(root, root, onlyChanges);
}

json WriteTemplate(const Template& original, bool onlyChanges) {
    // Built into a scene of its own that is never activated, so no hook runs.
    Scene scratch("", -1);
    TreeBuilder builder(scratch);
    std::vector<GameObject*> roots;
    if (original.IsScene()) {
        for (auto& object : original.Root().children)
            roots.push_back(builder.Build(original, object, nullptr));
    } else {
        roots.push_back(builder.Build(original, original.Root(), nullptr));
    }
    // Build only queues references, so they must be assigned before the objects are written.
    builder.ResolveReferences();
    auto active = builder.HeldActiveFlags();
    json out = json::array();
    for (size_t i = 0; i < roots.size(); ++i) {
        // Each root came from one Build call, so roots and flags share the same index.
        json written = WriteObjectTree(*roots[i], onlyChanges);
        // Roots are held inactive until activation, which never comes here: print the flag they would get.
        if (active[i] && onlyChanges)
            written.erase("active");
        else
            written["active"] = bool(active[i]);
        out.push_back(std::move(written));
    }
    // A template that is not a scene has exactly one root, so front() is valid here; a scene with
    // no objects gives an empty list.
    if (!original.IsScene()) return out.front();
    return json{{"objects", out}};
}

} // namespace platform
