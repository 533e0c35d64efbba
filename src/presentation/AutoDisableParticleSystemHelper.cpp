/*
 * Polls a particle effect from a coroutine and ends the whole object at the first check that finds
 * nothing alive. The search covers the object and its active descendants, so one living system
 * anywhere among them keeps the effect going.
 */
#include "presentation/AutoDisableParticleSystemHelper.h"

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

REGISTER_COMPONENT(AutoDisableParticleSystemHelper);

namespace {
constexpr float CheckInterval = 0.5f;
}

void AutoDisableParticleSystemHelper::OnEnable() {
    StartCoroutine(CheckIfAliveCo());
}

namespace {

// Walks the active hierarchy in place rather than collecting it: pooled effects ask this often.
bool AnyAliveIn(const platform::GameObject& object) {
    // An inactive branch counts as finished, even if it holds particle systems.
    if (!object.activeInHierarchy()) return false;
    for (const auto& c : object.Components())
        if (auto* system = dynamic_cast<const platform::ParticleSystem*>(c.get());
            system && !c->destroyPending() && system->IsAlive())
            return true;
    for (const auto* child : object.transform()->children())
        if (AnyAliveIn(*child->gameObject())) return true;
    return false;
}

} // namespace

bool AutoDisableParticleSystemHelper::AnyParticleAlive() const {
    return AnyAliveIn(*gameObject());
}

platform::Routine AutoDisableParticleSystemHelper::CheckIfAliveCo() {
    for (;;) {
        // Waiting before the first check gives the effect time to emit; it also means the end can
        // come up to half a second after the last particle dies.
        co_await platform::WaitSeconds(CheckInterval);
        if (AnyParticleAlive()) continue;
        if (OnlyDeactivate)
            gameObject()->SetActive(false);
        else
            platform::GameObject::Destroy(gameObject());
        co_return;
    }
}

void AutoDisableParticleSystemHelper::Describe(platform::FieldVisitor& v) {
    v.Field("OnlyDeactivate", OnlyDeactivate);
}
