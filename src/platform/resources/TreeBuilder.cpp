/*
 * Creates objects from template nodes in phases that share the held and pending lists. Build makes
 * the objects and loads their fields, but only records each reference it meets and the active flag
 * of the outermost object. ResolveReferences then assigns the recorded references, so a field can
 * point at an object built after it. Activate comes last and switches on the roots whose flag is
 * set.
 */
#include "platform/resources/TreeBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"

namespace platform {

// The held entry is pushed before building because BuildNode writes the wanted active flag into
// held.back(); the root pointer is filled in once it exists.
GameObject* TreeBuilder::Build(const Template& owner, const TemplateNode& node, Transform* parent) {
    held.push_back({nullptr, true});
    GameObject* root = BuildNode(owner, node, parent, nullptr, true);
    held.back().root.Reset(root);
    return root;
}

void TreeBuilder::SetActive(GameObject* object, bool active, bool outermost) {
    if (outermost)
        held.back().active = active;
    else
        object->SetActive(active);
}

GameObject* TreeBuilder::BuildNode(const Template& owner, const TemplateNode& node, Transform* parent,
                                   GameObject* fileRoot, bool outermost) {
    GameObject* object = nullptr;
    // The placed template is built first and the overrides go on top. Passing a null fileRoot
    // makes its references relative to its own root, while outermost is passed on so that a placed
    // root is held inactive too.
    if (node.placed) {
        object = BuildNode(*node.placed, node.placed->Root(), parent, nullptr, outermost);
        Transform* t = object->transform();
        if (node.Overrides(TemplateNode::Name)) object->SetName(node.name);
        if (node.Overrides(TemplateNode::Tag)) object->SetTag(node.tag);
        if (node.Overrides(TemplateNode::Layer)) object->SetLayer(node.layer);
        if (node.Overrides(TemplateNode::Position)) t->SetLocalPosition(node.position);
        if (node.Overrides(TemplateNode::Rotation)) t->SetLocalEulerAngles(node.rotation);
        if (node.Overrides(TemplateNode::Scale)) t->SetLocalScale(node.scale);
        // For an outermost object this replaces the flag the inner build recorded: false from the
        // placed template and true here ends as true.
        if (node.Overrides(TemplateNode::Active)) SetActive(object, node.active, outermost);
        // Paths in this file's overrides and added children start from this file's root, which is
        // the placed object itself when the placed node is that root.
        GameObject* overrideContext = fileRoot ? fileRoot : object;
        // An entry goes to the first component whose type name matches; without a match it changes
        // nothing.
        for (auto& described : node.components) {
            for (auto& component : object->Components()) {
                if (ComponentRegistry::NameOf(*component) != described.type) continue;
                LoadComponent(owner, described, *component, overrideContext);
                if (!described.enabled) component->SetEnabled(false);
                break;
            }
        }
        for (auto& child : node.children)
            BuildNode(owner, child, object->transform(), overrideContext, false);
        return object;
    }

    // Inner objects take their own flag at once, since the root above them is still inactive.
    object = scene.CreateGameObject(node.name, parent, outermost ? false : node.active);
    if (outermost) held.back().active = node.active;
    if (!fileRoot) fileRoot = object;
    object->SetTag(node.tag);
    object->SetLayer(node.layer);
    Transform* t = object->transform();
    t->SetLocalPosition(node.position);
    t->SetLocalEulerAngles(node.rotation);
    t->SetLocalScale(node.scale);
    for (auto& described : node.components) {
        Component* component = object->AddComponent(described.factory());
        LoadComponent(owner, described, *component, fileRoot);
        if (!described.enabled) component->SetEnabled(false);
    }
    for (auto& child : node.children) BuildNode(owner, child, t, fileRoot, false);
    return object;
}

void TreeBuilder::LoadComponent(const Template& owner, const TemplateComponent& described,
                                Component& component, GameObject* referenceContext) {
    // The loader calls back into Reference, which has no parameter for the starting object, so it
    // is handed over through this member for the length of the load.
    context = referenceContext;
    // Problems were reported when the template loaded; a copy stays quiet about them.
    JsonFieldLoader loader(owner.Document(), *described.entry, described.type, nullptr, this);
    loader.IgnoreKeys({"type", "enabled"});
    loader.Load(component);
    context = nullptr;
}

void TreeBuilder::Reference(RefAccess& field, const std::string& path, const std::string& where) {
    // The accessor is cloned because the entry outlives this call, and the context is stored now
    // because LoadComponent clears it afterwards.
    pending.push_back({field.Clone(), path, where, Ref<GameObject>(context)});
}

GameObject* TreeBuilder::Resolve(const std::string& path, GameObject* from) const {
    if (path.empty() || path == ".") return from;
    // For "/Level/Door/Handle" the root name is "Level" and "Door/Handle" is searched below it;
    // "/Level" gives the root itself. If the search fails, later roots of the same name are still
    // tried.
    if (path[0] == '/') {
        std::string rest = path.substr(1);
        auto slash = rest.find('/');
        std::string first = rest.substr(0, slash);
        for (auto* root : scene.GetRootGameObjects()) {
            if (root->Name() != first || root->destroyPending()) continue;
            if (slash == std::string::npos) return root;
            if (auto* found = root->transform()->Find(rest.substr(slash + 1))) return found->gameObject();
        }
        return nullptr;
    }
    if (!from) return nullptr;
    auto* found = from->transform()->Find(path);
    return found ? found->gameObject() : nullptr;
}

std::vector<bool> TreeBuilder::HeldActiveFlags() const {
    std::vector<bool> flags;
    for (auto& entry : held) flags.push_back(entry.active);
    return flags;
}

void TreeBuilder::ResolveReferences() {
    for (auto& reference : pending) {
        GameObject* target = Resolve(reference.path, reference.context.Get());
        // False covers both a missing object and one the field cannot take; the message below
        // tells them apart.
        bool assigned = target && reference.field->AssignFrom(target);
        // Paths inside the template were checked when it loaded; scene paths can only be checked here.
        if (!assigned && !scenePathsChecked && !reference.path.empty() && reference.path[0] == '/') {
            Log::Error(reference.where +
                       (target ? "'" + reference.path + "' has no " + reference.field->TypeLabel()
                               : "no object at '" + reference.path + "'"));
        }
    }
    pending.clear();
}

void TreeBuilder::Activate() {
    // The list is moved out first because SetActive can run component hooks, and a Build from one
    // of them would otherwise change the list being walked.
    auto roots = std::move(held);
    held.clear();
    for (auto& entry : roots)
        if (auto* root = entry.root.Get(); root && entry.active) root->SetActive(true);
}

} // namespace platform
