/*
 * Turns a template or a live object into a new object tree in a scene, through two separate routes
 * that share the choice of scene and the final placement. A template goes through a TreeBuilder,
 * while a live object is flattened into a list, recreated entry by entry and then has its fields
 * copied. Both routes place the root before the step that may switch it on, so start-up code finds
 * the object where it belongs. The public overloads only pack their arguments into an optional
 * position and a rotation variant.
 */
#include "platform/resources/Instantiate.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldCopier.h"
#include "platform/resources/Template.h"
#include "platform/resources/TemplateRef.h"
#include "platform/resources/TreeBuilder.h"

#include <optional>
#include <variant>

namespace platform {
namespace {

using Rotation = std::variant<std::monostate, Quaternion, Vector3>;

// The parent's scene wins even when another scene is active; the engine is consulted only when
// there is no parent.
Scene* TargetScene(Transform* parent) {
    if (parent) return parent->gameObject()->scene();
    if (auto* engine = Engine::Current()) return &engine->Scenes().GetActiveScene();
    Log::Error("Instantiate called with no engine running");
    return nullptr;
}

// Position and rotation apply independently: an empty optional or a monostate rotation leaves that
// part of the transform as it was.
void Place(GameObject* object, const std::optional<Vector3>& position, const Rotation& rotation) {
    Transform* t = object->transform();
    if (position) t->SetPosition(*position);
    if (auto* q = std::get_if<Quaternion>(&rotation)) t->SetRotation(*q);
    // Euler angles go in as given so a half turn about y reads back as 180.
    if (auto* e = std::get_if<Vector3>(&rotation)) t->SetEulerAngles(*e);
}

GameObject* FromTemplate(const Template& original, Transform* parent, std::optional<Vector3> position,
                         Rotation rotation, bool keepInactive = false) {
    if (original.IsScene()) {
        Log::Error("Instantiate: '" + original.Path() + "' is a scene, not a template");
        return nullptr;
    }
    Scene* scene = TargetScene(parent);
    if (!scene) return nullptr;
    TreeBuilder builder(*scene);
    GameObject* root = builder.Build(original, original.Root(), parent);
    Place(root, position, rotation);
    // This has to precede Finish, which is where activation is decided.
    if (keepInactive) builder.KeepRootsInactive();
    builder.Finish();
    return root;
}

// A reference that yields no template gives nullptr, with no message logged here.
GameObject* FromRef(const TemplateRef& original, Transform* parent, std::optional<Vector3> position,
                    Rotation rotation, bool keepInactive = false) {
    auto loaded = original.Get();
    return loaded ? FromTemplate(*loaded, parent, position, rotation, keepInactive) : nullptr;
}

struct SourceNode {
    GameObject* object;
    size_t parent; // index in the list; SIZE_MAX for the root
};

// Taken before anything is created, so a copy placed under its own original is not copied again.
void Collect(GameObject* object, size_t parent, std::vector<SourceNode>& out) {
    // Taken before the push, so it is this object's own slot. A root A with children B and D, and
    // C under B, gives A(SIZE_MAX), B(0), C(1), D(0): a parent stands ahead of its children.
    size_t index = out.size();
    out.push_back({object, parent});
    for (auto* child : object->transform()->children()) Collect(child->gameObject(), index, out);
}

GameObject* FromObject(GameObject* original, Transform* parent, std::optional<Vector3> position,
                       Rotation rotation) {
    if (!original) return nullptr;
    Scene* scene = TargetScene(parent);
    if (!scene) return nullptr;
    std::vector<SourceNode> sources;
    Collect(original, SIZE_MAX, sources);

    ObjectRemap remap;
    std::vector<std::pair<Component*, Component*>> copies;
    // Runs parallel to `sources`, so a parent index from one list is valid in the other, and the
    // parent's copy already exists when a child needs it.
    std::vector<GameObject*> made;
    for (auto& source : sources) {
        GameObject* from = source.object;
        bool isRoot = source.parent == SIZE_MAX;
        Transform* under = isRoot ? parent : made[source.parent]->transform();
        // The root starts switched off whatever the original's flag, which holds the whole copy
        // inactive while it is filled; children take their own flag at once.
        GameObject* copy = scene->CreateGameObject(from->Name(), under, isRoot ? false : from->activeSelf());
        made.push_back(copy);
        remap[from] = copy;
        copy->SetTag(from->tag());
        copy->SetLayer(from->layer());
        const Transform* ft = from->transform();
        Transform* ct = copy->transform();
        ct->SetLocalPosition(ft->localPosition());
        ct->SetLocalEulerAngles(ft->localEulerAngles());
        ct->SetLocalScale(ft->localScale());
        for (auto& component : from->Components()) {
            if (component->destroyPending()) continue;
            auto typeName = ComponentRegistry::NameOf(*component);
            auto fresh = typeName.empty() ? nullptr : ComponentRegistry::Create(typeName);
            if (!fresh) {
                Log::Warning("Instantiate: a component of '" + from->Name() +
                             "' has no registered type and is left out of the copy");
                // The null entry marks a component that belongs to the tree but has no
                // counterpart, unlike an object outside the tree, which has no entry.
                remap[component.get()] = nullptr;
                continue;
            }
            Component* added = copy->AddComponent(std::move(fresh));
            if (!component->enabled()) added->SetEnabled(false);
            remap[component.get()] = added;
            copies.emplace_back(component.get(), added);
        }
    }
    // Fields wait for a second pass because a component may refer to an object later in the list;
    // by now `remap` is complete.
    for (auto& [from, to] : copies) CopyFields(*from, *to, remap);

    GameObject* root = made.front();
    // The local values copied above were relative to the original's parent, which the copy lacks.
    // With an original at local (1,0,0) under an unrotated, unscaled parent at (10,0,0), the copy
    // would sit at (1,0,0); this moves it to (11,0,0).
    if (!parent && original->transform()->parent()) {
        const Transform* ot = original->transform();
        root->transform()->SetPosition(ot->position());
        root->transform()->SetRotation(ot->rotation());
        root->transform()->SetLocalScale(ot->lossyScale());
    }
    // Comes after the world placement is restored, so values given by the caller win.
    Place(root, position, rotation);
    // Uses the original's own flag, so an original that is off only because of its parent still
    // gives a copy that is switched on.
    if (original->activeSelf()) root->SetActive(true);
    return root;
}

} // namespace

GameObject* Instantiate(const Template& original, Transform* parent) {
    return FromTemplate(original, parent, std::nullopt, {});
}
GameObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation, Transform* parent) {
    return FromTemplate(original, parent, position, rotation);
}
GameObject* Instantiate(const Template& original, Vector3 position, Vector3 eulerDegrees, Transform* parent) {
    return FromTemplate(original, parent, position, eulerDegrees);
}
GameObject* Instantiate(const TemplateRef& original, Transform* parent) {
    return FromRef(original, parent, std::nullopt, {});
}
GameObject* Instantiate(const TemplateRef& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    return FromRef(original, parent, position, rotation);
}
GameObject* Instantiate(const TemplateRef& original, Vector3 position, Vector3 eulerDegrees,
                        Transform* parent) {
    return FromRef(original, parent, position, eulerDegrees);
}
GameObject* InstantiateInactive(const TemplateRef& original, Vector3 position, Vector3 eulerDegrees) {
    return FromRef(original, nullptr, position, eulerDegrees, true);
}
GameObject* Instantiate(GameObject* original, Transform* parent) {
    return FromObject(original, parent, std::nullopt, {});
}
GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    return FromObject(original, parent, position, rotation);
}
GameObject* Instantiate(GameObject* original, Vector3 position, Vector3 eulerDegrees, Transform* parent) {
    return FromObject(original, parent, position, eulerDegrees);
}

} // namespace platform
