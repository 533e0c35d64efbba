/*
 * Sets up an object's rig and animator on waking, from the two names that Describe exposes as
 * fields. The rig comes first, so its parts are already under the object when the animator gets
 * its controller.
 */
#include "player/AnimatedRig.h"

#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/anim/RigBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/components/RigRenderer.h"
#include "platform/resources/AssetCatalog.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

REGISTER_COMPONENT(AnimatedRig);

void AnimatedRig::Awake() {
    using namespace platform;
    if (!rig.empty()) {
        if (auto definition = AnimationLibrary::LoadRig(rig)) {
            RigBuilder::Build(gameObject(), *definition);
            RigRenderer::Attach(gameObject());
        } else {
            // A rig that does not load costs the object only its built parts and renderer; the
            // animator below is set up all the same.
            Log::Error("AnimatedRig: no rig '" + rig + "' for '" + gameObject()->Name() + "'");
        }
    }
    auto* animator = GetComponent<Animator>();
    if (!animator) animator = gameObject()->AddComponent<Animator>();
    if (!controller.empty()) animator->SetController(controller);
}

void AnimatedRig::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("rig", rig);
    visitor.Asset("controller", controller, platform::AssetKind::AnimatorController);
}
