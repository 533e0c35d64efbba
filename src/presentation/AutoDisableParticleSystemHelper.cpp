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

bool AutoDisableParticleSystemHelper::AnyParticleAlive() const {
    for (auto* system : GetComponentsInChildren<platform::ParticleSystem>())
        if (system->IsAlive()) return true;
    return false;
}

platform::Routine AutoDisableParticleSystemHelper::CheckIfAliveCo() {
    for (;;) {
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
