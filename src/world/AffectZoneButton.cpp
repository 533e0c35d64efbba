/*
 * Takes one effect button through waiting, ready and pressed. Update runs the wait down, draws it
 * as a dial and a number, works out canUse and only then reads the key or pad, so a device press
 * is judged by the same frame's state. An accepted press hands the effect and this button to
 * AffectZoneManager and stops the count until StartCountingDown sets it going again.
 */
#include "world/AffectZoneButton.h"

#include "audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/SupportButton.h"
#include "world/AffectZoneManager.h"

#include <algorithm>
#include <string>

REGISTER_COMPONENT(AffectZoneButton);

// Scene files can bind other controls to the same operations by name.
void AffectZoneButton::Awake() {
    RegisterHook("OnBtnClick", &AffectZoneButton::OnBtnClick);
    RegisterHook("ActiveLighting", &AffectZoneButton::ActiveLighting);
    RegisterHook("ActiveFrozen", &AffectZoneButton::ActiveFrozen);
    RegisterHook("ActivePoison", &AffectZoneButton::ActivePoison);
    RegisterHook("StartCountingDown", &AffectZoneButton::StartCountingDown);
}

void AffectZoneButton::Start() {
    ownBtn.Reset(GetComponent<platform::Button>());
    if (platform::Button* button = ownBtn.Get()) {
        // The handler holds a Ref instead of a bare pointer, so a click that comes after this
        // component is destroyed finds null and does nothing.
        button->onClick.emplace_back([self = platform::Ref<AffectZoneButton>(this)] {
            if (AffectZoneButton* live = self.Get()) live->OnBtnClick();
        });
    }
    if (!image) image.Reset(GetComponent<platform::UiImage>());
    if (!canvasGroup) canvasGroup.Reset(GetComponent<platform::CanvasGroup>());
    allowWork = false;
    allowCounting = true;
    // The first wait is delayOnStart; if that is longer than coolDown, the dial stays empty until
    // the rest drops below coolDown.
    coolDownCounter = delayOnStart;
}

void AffectZoneButton::Update() {
    if (!allowWork && allowCounting) {
        coolDownCounter -= platform::Time::deltaTime;
        if (coolDownCounter <= 0) allowWork = true;
    }

    // The dial shows the part of the cool-down already over: with coolDown 10 and 4 seconds left,
    // (10 - 4) / 10 fills 0.6. A coolDown of 0 gives a full dial and avoids the division.
    if (platform::UiImage* dial = image.Get())
        dial->fillAmount = coolDown > 0 ? std::clamp((coolDown - coolDownCounter) / coolDown, 0.0f, 1.0f) : 1;
    if (platform::Text* label = timerTxt.Get()) {
        // The cast drops the fraction, so 2.9 seconds left reads 2 and the label is already empty
        // during the last second.
        const int seconds = static_cast<int>(coolDownCounter);
        label->text = seconds == 0 ? std::string() : std::to_string(seconds);
    }

    const AffectZoneManager* manager = AffectZoneManager::Instance();
    platform::CanvasGroup* group = canvasGroup.Get();
    canUse = coolDownCounter <= 0 && (!group || group->blocksRaycasts) && manager &&
             !manager->isAffectZoneWorking && !manager->isChecking;
    if (group) group->interactable = canUse;
    ReadDevice();
}

std::string_view AffectZoneButton::DeviceButton(AffectZoneType type) {
    switch (type) {
    case AffectZoneType::Lighting:
        return "ZoneLightning";
    case AffectZoneType::Frozen:
        return "ZoneFrozen";
    case AffectZoneType::Poison:
        return "ZonePoison";
    }
    return {};
}

// The key or pad button of this effect offers the zones as a press of the button does; pressed again
// while they are offered, it strikes the zone nearest the player, so no pointer is needed.
void AffectZoneButton::ReadDevice() {
    if (!SupportButton::DevicePressed(DeviceButton(affectType))) return;
    AffectZoneManager* manager = AffectZoneManager::Instance();
    // canUse is false while zones are on offer, so OnBtnClick would refuse this second press; it
    // has to go to the manager instead.
    if (manager && manager->isChecking) {
        manager->PickNearestToPlayer();
        return;
    }
    OnBtnClick();
}

void AffectZoneButton::OnBtnClick() {
    // canUse is worked out once a frame, while allowWork drops as soon as a press is accepted, so
    // a second click before the next Update is refused.
    if (!canUse || !allowWork) return;
    switch (affectType) {
    case AffectZoneType::Lighting:
        ActiveLighting();
        break;
    case AffectZoneType::Frozen:
        ActiveFrozen();
        break;
    case AffectZoneType::Poison:
        ActivePoison();
        break;
    }
    // The cool-down starts again only once a zone has been picked.
    allowWork = false;
    allowCounting = false;
}

void AffectZoneButton::ActiveLighting() {
    Activate(AffectZoneType::Lighting);
}

void AffectZoneButton::ActiveFrozen() {
    Activate(AffectZoneType::Frozen);
}

void AffectZoneButton::ActivePoison() {
    Activate(AffectZoneType::Poison);
}

// The readiness checks sit in OnBtnClick, so a control bound straight to one of the Active
// operations gets here whatever the wait.
void AffectZoneButton::Activate(AffectZoneType type) {
    if (AffectZoneManager* manager = AffectZoneManager::Instance()) manager->ActiveZone(type, this);
    SoundManager::Click();
}

void AffectZoneButton::StartCountingDown() {
    allowCounting = true;
    // The counter is still at or below 0 from the last wait; without this reset the next Update
    // would make the button ready at once.
    coolDownCounter = coolDown;
}

void AffectZoneButton::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("affectType", affectType);
    visitor.Field("delayOnStart", delayOnStart);
    visitor.Field("coolDown", coolDown);
    visitor.Field("image", image);
    visitor.Field("timerTxt", timerTxt);
    visitor.Field("canvasGroup", canvasGroup);
}
