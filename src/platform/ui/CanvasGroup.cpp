/*
 * Works out the alpha, interactability and raycast blocking in force at an object by folding
 * together the groups on it and on its ancestors. The three queries share one walk up the
 * transform parents and cache nothing, so a changed flag or a new parent counts from the next
 * call.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

#include <algorithm>

namespace platform {
namespace {

// A null object visits nothing, so the queries then return their starting values, 1 or true.
template <class Visit> void ForEachGroup(const GameObject* object, Visit visit) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        // Walked in place: asked every frame for every graphic, so no list is built.
        for (const auto& c : t->gameObject()->Components())
            if (const auto* group = CastComponent<CanvasGroup>(c.get());
                group && !c->destroyPending() && group->enabled())
                visit(*group);
}

} // namespace

REGISTER_COMPONENT(CanvasGroup);

float CanvasGroup::AlphaAt(const GameObject* object) {
    float alpha = 1;
    // Clamped per group: an alpha of 2 above one of 0.5 gives 0.5, not 1.
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
    bool interactable = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { interactable = interactable && g.interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

void CanvasGroup::Describe(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
}

} // namespace platform
