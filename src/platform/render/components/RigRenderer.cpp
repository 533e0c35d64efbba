/*
 * Gives the parts of a character renderers and keeps those renderers in step with the parts and
 * with the root's own renderer. Refresh walks the object tree through Collect to build the list of
 * part and renderer pairs, then runs Apply, which copies the values across. Sync runs Apply alone
 * and goes back to Refresh once Apply has marked the links stale. Enabled rigs share one static
 * list, and `listed` records whether this one is in it.
 */
#include "platform/render/components/RigRenderer.h"

#include "platform/anim/RigPart.h"
#include "platform/core/GameObject.h"
#include "platform/render/components/SpriteRenderer.h"
#include "platform/resources/ComponentRegistry.h"

#include <algorithm>

namespace platform {

REGISTER_COMPONENT(RigRenderer);

namespace {

std::vector<RigRenderer*>& List() {
    static std::vector<RigRenderer*> rigs;
    return rigs;
}

} // namespace

RigRenderer* RigRenderer::Attach(GameObject* object) {
    if (!object) return nullptr;
    auto* rig = object->GetComponent<RigRenderer>();
    if (!rig) return object->AddComponent<RigRenderer>(); // enabling it refreshes
    rig->Refresh();
    return rig;
}

RigRenderer::~RigRenderer() {
    Unlist();
}

const std::vector<RigRenderer*>& RigRenderer::Registered() {
    return List();
}

void RigRenderer::OnEnable() {
    Refresh();
    if (!listed) {
        List().push_back(this);
        listed = true;
    }
}

void RigRenderer::OnDisable() {
    Unlist();
}

// Called from both OnDisable and the destructor, so the second call finds `listed` false and
// returns. Without the removal the static list would keep a pointer to a destroyed rig.
void RigRenderer::Unlist() {
    if (!listed) return;
    std::erase(List(), this);
    listed = false;
}

void RigRenderer::Refresh() {
    GameObject* object = gameObject();
    root = object->GetComponent<SpriteRenderer>();
    if (!root) root = object->AddComponent<SpriteRenderer>();
    // The old links let Collect tell the renderers this rig added from those a part brought
    // itself. A moved-from vector has no promised content, hence the clear.
    std::vector<Link> previous = std::move(links);
    links.clear();
    Collect(object, true, previous);
    // Reset before Apply, which may set it again on finding a dead link.
    stale = false;
    Apply();
}

void RigRenderer::Collect(GameObject* object, bool isRoot, const std::vector<Link>& previous) {
    if (!isRoot) {
        // Ends the walk for the whole subtree of a nested rig. The root skips this test because it
        // holds a RigRenderer itself and would stop at once.
        if (object->GetComponent<RigRenderer>()) return;
        if (auto* part = object->GetComponent<RigPart>()) {
            if (auto* existing = object->GetComponent<SpriteRenderer>()) {
                // Ours from an earlier look keeps following the part; the part's own is left alone.
                for (const Link& link : previous)
                    if (link.renderer.Get() == existing && link.part.Get() == part) links.push_back(link);
            } else {
                links.push_back({part, object->AddComponent<SpriteRenderer>()});
            }
        }
    }
    // Also reached for objects without a part, so parts may sit below plain grouping objects.
    for (Transform* child : object->transform()->children()) Collect(child->gameObject(), false, previous);
}

void RigRenderer::Sync() {
    // Apply can set `stale` itself, so the flag is tested again below instead of in an else
    // branch.
    if (!stale) Apply();
    // A part or the root renderer went away: look again rather than keep dead links.
    if (stale && !gameObject()->destroyPending()) Refresh();
}

void RigRenderer::Apply() {
    SpriteRenderer* base = root.Get();
    if (!base) {
        stale = true;
        return;
    }
    // Parts, their objects and their renderers are scattered over the heap: fetch a few links ahead,
    // the parts and renderers first, then the objects of parts that have arrived.
    constexpr std::size_t Ahead = 3;
    const std::size_t count = links.size();
    for (std::size_t i = 0; i < count; ++i) {
        // With Ahead at 3, step 0 asks for the part and renderer of link 6 and for the object of
        // link 3. Step 3 then asks for the object of link 6, whose address has to be read from the
        // part.
        if (i + 2 * Ahead < count) {
            const Link& later = links[i + 2 * Ahead];
            if (const RigPart* p = later.part.Get()) __builtin_prefetch(&p->sprite);
            if (const SpriteRenderer* r = later.renderer.Get()) __builtin_prefetch(&r->sprite);
        }
        if (i + Ahead < count)
            if (const RigPart* p = links[i + Ahead].part.Get())
                __builtin_prefetch(&p->gameObject()->Components());
        Link& link = links[i];
        RigPart* part = link.part.Get();
        SpriteRenderer* renderer = link.renderer.Get();
        if (!part || !renderer) {
            stale = true;
            // The other links are still updated in this pass; the rebuild waits for Sync.
            continue;
        }
        // Comparing first spares a string copy when the name has not changed.
        if (renderer->sprite != part->sprite) renderer->sprite = part->sprite;
        renderer->pivot = part->pivot;
        if (renderer->sortingLayerName != base->sortingLayerName)
            renderer->sortingLayerName = base->sortingLayerName;
        renderer->sortingOrder = base->sortingOrder + part->sortingOffset;
        // Worked out afresh from the root and the part, not from the renderer's last colour, so
        // tints do not pile up from frame to frame.
        renderer->color = base->color * part->AnimatedColor();
        if (renderer->enabled() != part->enabled()) renderer->SetEnabled(part->enabled());
    }
}

} // namespace platform
