#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>
#include <vector>

namespace platform {

class GameObject;
class RigPart;
class SpriteRenderer;

// Draws a character rig. Put on the character's root (or call Attach after building the rig): every
// RigPart below that has no SpriteRenderer gets one, and before each frame is drawn those renderers take
// the part's sprite, pivot and enabled flag, the part's keyed colour times the root renderer's colour,
// and the root renderer's sorting layer with the root's order plus the part's sorting offset.
//
// The root's own SpriteRenderer (added when missing; usually it has no sprite) stands for the whole
// character, so code that sorts or tints a character by its renderer works for rigs too. Renderers that
// a part already had are left as they are. A nested rig with its own RigRenderer keeps its own parts.
class RigRenderer : public Component {
public:
    // The object's rig renderer, added when missing and refreshed.
    static RigRenderer* Attach(GameObject* root);
    // Looks for parts again; call after adding parts under an object that is already drawn.
    void Refresh();
    // Brings the part renderers up to date with their parts and the root renderer.
    void Sync();

    SpriteRenderer* rootRenderer() const { return root.Get(); }
    std::size_t partCount() const { return links.size(); }

    // Enabled rig renderers on active objects.
    static const std::vector<RigRenderer*>& Registered();

    ~RigRenderer() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override;

private:
    struct Link {
        Ref<RigPart> part;
        Ref<SpriteRenderer> renderer;
    };

    void Collect(GameObject* object, bool isRoot, const std::vector<Link>& previous);
    void Apply();
    void Unlist();

    Ref<SpriteRenderer> root;
    std::vector<Link> links;
    bool listed = false;
    bool stale = false;
};

} // namespace platform
