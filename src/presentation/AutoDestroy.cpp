#include "presentation/AutoDestroy.h"

#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

REGISTER_COMPONENT(AutoDestroy);

void AutoDestroy::OnEnable() {
    StartCoroutine(DestroyCo());
}

platform::Routine AutoDestroy::DestroyCo() {
    co_await platform::NextFrame();
    // A wait of nothing would still cost a frame; a zero delay ends the effect on the frame after it began.
    if (destroyAfterTime > 0) co_await platform::WaitSeconds(destroyAfterTime);
    if (onlyDisactive)
        gameObject()->SetActive(false);
    else
        platform::GameObject::Destroy(gameObject());
}

void AutoDestroy::Describe(platform::FieldVisitor& v) {
    v.Field("onlyDisactive", onlyDisactive);
    v.Field("destroyAfterTime", destroyAfterTime);
}
