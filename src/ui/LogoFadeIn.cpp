/*
 * Sets the canvas group's alpha to 0 in Awake, then has Start run a fade up to 1 with the
 * configured duration. On an object without a canvas group both steps do nothing.
 */
#include "ui/LogoFadeIn.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/MMFade.h"

REGISTER_COMPONENT(LogoFadeIn);

void LogoFadeIn::Awake() {
    // Clear from the first frame drawn, not only once the fade begins.
    if (auto* group = GetComponent<platform::CanvasGroup>()) group->alpha = 0;
}

void LogoFadeIn::Start() {
    if (auto* group = GetComponent<platform::CanvasGroup>())
        StartCoroutine(MMFade::FadeCanvasGroup(platform::Ref<platform::CanvasGroup>(group), duration, 1));
}

void LogoFadeIn::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("duration", duration);
}
