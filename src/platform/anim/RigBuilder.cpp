/*
 * Creates a rig's object tree depth first from its definition. Build starts one recursion per
 * top-level part, and all of them append to the same result list.
 */
#include "platform/anim/RigBuilder.h"

#include "platform/anim/RigPart.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {
namespace {

// Adds the part to the list before descending, which puts parents ahead of their children. A
// parent without a scene produces nothing.
void BuildPart(GameObject* parent, const RigPartDefinition& def, std::vector<GameObject*>& out) {
    Scene* scene = parent->scene();
    if (!scene) return;
    // Created inactive and switched on once posed, so the part's components wake with their final values.
    GameObject* part = scene->CreateGameObject(def.name, parent->transform(), false);
    // Copied from the direct parent, so the root's layer passes down one level at a time.
    part->SetLayer(parent->layer());
    Transform* t = part->transform();
    t->SetLocalPosition({def.position.x, def.position.y, 0});
    t->SetLocalEulerAngles({0, 0, def.rotation});
    t->SetLocalScale({def.scale.x, def.scale.y, 1});
    auto* rigPart = part->AddComponent<RigPart>();
    rigPart->sprite = def.sprite;
    rigPart->sortingOffset = def.sortingOffset;
    rigPart->pivot = def.pivot;
    rigPart->color = def.color;
    out.push_back(part);
    for (const auto& child : def.children) BuildPart(part, child, out);
    // Runs after the recursion, so the whole subtree exists before this part is switched on. A
    // part defined as inactive simply stays off.
    part->SetActive(def.active);
}

} // namespace

std::vector<GameObject*> RigBuilder::Build(GameObject* root, const RigDefinition& rig) {
    std::vector<GameObject*> parts;
    if (!root) {
        Log::Error("rig '" + rig.name + "' was built on no object");
        return parts;
    }
    for (const auto& def : rig.parts) BuildPart(root, def, parts);
    return parts;
}

} // namespace platform
