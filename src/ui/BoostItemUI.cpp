/*
 * Turns item counts held in GlobalValue into timed boosts. A hook or a device press reaches one of
 * the three start methods, which takes one item, locks buttons, sets the state the gun reads and
 * starts a timer routine. When that routine ends, it unlocks the buttons according to the stock
 * left and puts the state back. The panel runs beside this with its own open flag and auto-hide
 * routine, so closing it leaves a running boost untouched.
 */
#include "ui/BoostItemUI.h"

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/SupportButton.h"
#include "ui/UiShow.h"

REGISTER_COMPONENT(BoostItemUI);

namespace {

// Like the helpers below, it does nothing when the reference is unset, so a scene may leave out a
// label, button or animator. A count of 3 reads "x3".
void SetRemain(const platform::Ref<platform::Text>& text, int count) {
    if (auto* label = text.Get()) label->text = "x" + std::to_string(count);
}

void SetInteractable(const platform::Ref<platform::Button>& button, bool interactable) {
    if (auto* target = button.Get()) target->interactable = interactable;
}

// Takes a pointer to a SoundManager member rather than the clip itself, so the clip is read only
// after the instance is known to exist.
void PlayClip(platform::AudioClipPtr SoundManager::*clip) {
    if (auto* sound = SoundManager::Instance()) SoundManager::PlaySfx(sound->*clip);
}

void SetBool(const platform::Ref<platform::Animator>& animator, std::string_view name, bool value) {
    if (auto* target = animator.Get()) target->SetBool(name, value);
}

} // namespace

// The hook names are plain strings, spelled like the methods. Renaming a method does not change
// the string beside it, so the two have to be kept in step by hand.
void BoostItemUI::Awake() {
    instance.Claim(*this);
    RegisterHook("BoostItem", &BoostItemUI::BoostItem);
    RegisterHook("ActiveDoubleArror", &BoostItemUI::ActiveDoubleArror);
    RegisterHook("ActivePoisonArrow", &BoostItemUI::ActivePoisonArrow);
    RegisterHook("ActiveFrezzeArrow", &BoostItemUI::ActiveFrezzeArrow);
}

// Sets the opening state from the stock: a boost with none left starts locked. The icons are
// hidden here because Update takes a visible icon as the sign of a running boost.
void BoostItemUI::Start() {
    SetRemain(DA_remainTxt, GlobalValue::ItemDoubleArrow());
    SetRemain(PA_remainTxt, GlobalValue::ItemPoison());
    SetRemain(FA_remainTxt, GlobalValue::ItemFreeze());
    SetInteractable(DA_Button, GlobalValue::ItemDoubleArrow() > 0);
    SetInteractable(PA_Button, GlobalValue::ItemPoison() > 0);
    SetInteractable(FA_Button, GlobalValue::ItemFreeze() > 0);
    UiShow(DA_Icon, false);
    UiShow(PA_Icon, false);
    UiShow(FA_Icon, false);
    ShowItems(false);
}

void BoostItemUI::Update() {
    // The shared holder follows the three icons, so it stays up until the last of the overlapping
    // boosts has ended.
    UiShow(activeIcons, UiShown(DA_Icon) || UiShown(PA_Icon) || UiShown(FA_Icon));
    // A boost's key or pad button starts it when its on-screen button could, panel open or not.
    const auto ready = [](const platform::Ref<platform::Button>& button) {
        // Closing the panel deactivates the button objects but leaves `interactable` alone, which
        // is why this test also works while the panel is closed. It also blocks a second start
        // during a running boost and a start with no stock.
        return button.Get() && button->interactable;
    };
    if (SupportButton::DevicePressed("BoostDouble") && ready(DA_Button)) ActiveDoubleArror();
    if (SupportButton::DevicePressed("BoostPoison") && ready(PA_Button)) ActivePoisonArrow();
    if (SupportButton::DevicePressed("BoostFreeze") && ready(FA_Button)) ActiveFrezzeArrow();
}

void BoostItemUI::BoostItem() {
    if (panelOpen) {
        HideBoostPanel();
        return;
    }
    PlayClip(&SoundManager::BTsoundOpen);
    panelOpen = true;
    ShowItems(true);
    SetBool(boostItemAnim, "show", true);
    SetBool(boostButtonAnim, "on", true);
    RunTimerAutoHideBoostPanel();
}

// Closing a closed panel is silent: the auto-hide timer of a boost used from a key, or one that outlived
// a close by the toggle, must not play the hide sound over nothing.
void BoostItemUI::HideBoostPanel() {
    // Stopping the pending timer first keeps an old countdown from closing a panel that is opened
    // again shortly after.
    if (hideTimerRunning) StopCoroutine(BoostItemHideCoDo);
    hideTimerRunning = false;
    if (!panelOpen) return;
    PlayClip(&SoundManager::BTsoundHide);
    panelOpen = false;
    ShowItems(false);
    SetBool(boostItemAnim, "show", false);
    SetBool(boostButtonAnim, "on", false);
}

// The panel's own look of open and closed: its three buttons show only while it is open. A slide
// animation, where a scene gives one, plays on top through "show" and "on".
void BoostItemUI::ShowItems(bool shown) {
    for (const auto* button : {&DA_Button, &PA_Button, &FA_Button})
        if (auto* target = button->Get()) target->gameObject()->SetActive(shown);
}

// Restarts the countdown rather than adding a second one, so at most one hide routine is pending.
// With the default of 3, a boost used 2 seconds after opening keeps the panel up until second 5.
void BoostItemUI::RunTimerAutoHideBoostPanel() {
    if (hideTimerRunning) StopCoroutine(BoostItemHideCoDo);
    hideTimerRunning = true;
    BoostItemHideCoDo = StartCoroutine(BoostItemHideCo());
}

platform::Routine BoostItemUI::BoostItemHideCo() {
    co_await platform::WaitSeconds(boostItemautoHide);
    // Cleared before the call, so that HideBoostPanel does not try to stop the very routine it is
    // running in.
    hideTimerRunning = false;
    HideBoostPanel();
}

// The start methods do not check the stock themselves; they rely on the button being interactable.
// The count is written before the label is read back from it, so a stock of 3 shows "x2". The
// button stays locked until DoubleArrowTimerCo ends.
void BoostItemUI::ActiveDoubleArror() {
    PlayClip(&SoundManager::BTsoundUseBoost);
    GlobalValue::ItemDoubleArrow(GlobalValue::ItemDoubleArrow() - 1);
    SetRemain(DA_remainTxt, GlobalValue::ItemDoubleArrow());
    SetInteractable(DA_Button, false);
    currentNumberOfArrows = NumberArrow::Double;
    RunTimerAutoHideBoostPanel();
    DoubleArrowTimerCoDo = StartCoroutine(DoubleArrowTimerCo());
}

void BoostItemUI::ActivePoisonArrow() {
    PlayClip(&SoundManager::BTsoundUseBoost);
    GlobalValue::ItemPoison(GlobalValue::ItemPoison() - 1);
    SetRemain(PA_remainTxt, GlobalValue::ItemPoison());
    SetInteractable(PA_Button, false);
    // Both effect buttons are locked because the two boosts share the single `currentEffect`. A
    // second effect would overwrite the first, and whichever timer ended first would clear both.
    SetInteractable(FA_Button, false);
    currentEffect = WEAPON_EFFECT::POISON;
    RunTimerAutoHideBoostPanel();
    StartCoroutine(PoisonArrowTimerCo());
}

void BoostItemUI::ActiveFrezzeArrow() {
    PlayClip(&SoundManager::BTsoundUseBoost);
    GlobalValue::ItemFreeze(GlobalValue::ItemFreeze() - 1);
    SetRemain(FA_remainTxt, GlobalValue::ItemFreeze());
    SetInteractable(PA_Button, false);
    SetInteractable(FA_Button, false);
    currentEffect = WEAPON_EFFECT::FREEZE;
    RunTimerAutoHideBoostPanel();
    StartCoroutine(FrezzeArrowTimerCo());
}

// `counter` is a reference kept across the waits, so it must name something that outlives the
// routine; the callers pass fields of this component. The icon and label are taken by value.
platform::Routine BoostItemUI::EffectTimerCo(platform::Ref<platform::GameObject> icon, float& counter,
                                             int duration, platform::Ref<platform::Text> timerTxt) {
    UiShow(icon, true);
    counter = static_cast<float>(duration);
    while (counter > 0) {
        counter -= platform::Time::deltaTime;
        // The cast drops the fraction, so a 25 second boost shows 24 after the first short frame
        // and 0 throughout its last second. A final step slightly below zero also reads 0.
        if (auto* label = timerTxt.Get()) label->text = std::to_string(static_cast<int>(counter));
        co_await platform::NextFrame();
    }
    UiShow(icon, false);
}

platform::Routine BoostItemUI::DoubleArrowTimerCo() {
    co_await EffectTimerCo(DA_Icon, DA_TimeCounter, DA_Time, DA_timerTxt);
    // The stock is read again here, so the button stays locked if the boost just ended used the
    // last item.
    SetInteractable(DA_Button, GlobalValue::ItemDoubleArrow() > 0);
    currentNumberOfArrows = NumberArrow::Single;
}

platform::Routine BoostItemUI::PoisonArrowTimerCo() {
    co_await EffectTimerCo(PA_Icon, PA_TimeCounter, PA_Time, PA_timerTxt);
    RefreshEffectButtons();
}

platform::Routine BoostItemUI::FrezzeArrowTimerCo() {
    co_await EffectTimerCo(FA_Icon, FA_TimeCounter, FA_Time, FA_timerTxt);
    RefreshEffectButtons();
}

// Shared ending of poison and freeze. Resetting the effect without asking which one ended is right
// only while the two cannot overlap.
void BoostItemUI::RefreshEffectButtons() {
    SetInteractable(PA_Button, GlobalValue::ItemPoison() > 0);
    SetInteractable(FA_Button, GlobalValue::ItemFreeze() > 0);
    currentEffect = WEAPON_EFFECT::NONE;
}

void BoostItemUI::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("currentEffect", currentEffect);
    visitor.Field("currentNumberOfArrows", currentNumberOfArrows);
    visitor.Field("DA_remainTxt", DA_remainTxt);
    visitor.Field("PA_remainTxt", PA_remainTxt);
    visitor.Field("FA_remainTxt", FA_remainTxt);
    visitor.Field("DA_Button", DA_Button);
    visitor.Field("PA_Button", PA_Button);
    visitor.Field("FA_Button", FA_Button);
    visitor.Field("DA_Icon", DA_Icon);
    visitor.Field("PA_Icon", PA_Icon);
    visitor.Field("FA_Icon", FA_Icon);
    visitor.Field("DA_timerTxt", DA_timerTxt);
    visitor.Field("PA_timerTxt", PA_timerTxt);
    visitor.Field("FA_timerTxt", FA_timerTxt);
    visitor.Field("DA_Time", DA_Time);
    visitor.Field("PA_Time", PA_Time);
    visitor.Field("FA_Time", FA_Time);
    visitor.Field("boostItemAnim", boostItemAnim);
    visitor.Field("boostButtonAnim", boostButtonAnim);
    visitor.Field("boostItemautoHide", boostItemautoHide);
    visitor.Field("activeIcons", activeIcons);
}
