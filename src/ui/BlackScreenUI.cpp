#include "ui/BlackScreenUI.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "presentation/MMFade.h"

REGISTER_COMPONENT(BlackScreenUI);

void BlackScreenUI::Awake() {
    instance.Claim(*this);
    FindParts();
}

void BlackScreenUI::Start() {
    FindParts();
}

void BlackScreenUI::FindParts() {
    if (!canvas) canvas.Reset(GetComponent<platform::CanvasGroup>());
    if (!image) image.Reset(GetComponent<platform::UiImage>());
}

void BlackScreenUI::Show(float timer, platform::Color _color) {
    FindParts();
    if (auto* picture = image.Get()) picture->color = _color;
    if (auto* group = canvas.Get()) group->alpha = 0;
    FadeTo(timer, 1);
}

void BlackScreenUI::Show(float timer) {
    Show(timer, platform::Color{0, 0, 0, 1});
}

void BlackScreenUI::Hide(float timer) {
    FindParts();
    if (auto* group = canvas.Get()) group->alpha = 1;
    FadeTo(timer, 0);
}

void BlackScreenUI::FadeTo(float timer, float alpha) {
    // A fade asked for in the same frame as another (show, swap the screen, hide) replaces it rather than
    // fighting it frame by frame.
    StopAllCoroutines();
    if (isActiveAndEnabled()) StartCoroutine(MMFade::FadeCanvasGroup(canvas, timer, alpha));
}
