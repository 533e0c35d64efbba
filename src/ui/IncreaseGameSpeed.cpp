/*
 * Switches the global time scale between 1 and a faster factor, and runs a one-time hint about the
 * button. ChangeSpeed is the single switch for the hook and the device button; it keeps label,
 * marker and coroutine in step with the scale. The hint runs on delayed calls: ShowHelper retries
 * until play is on, then schedules HideHelper. Using the button once stores a preference that
 * stops later hints.
 */
#include "ui/IncreaseGameSpeed.h"

#include "core/GameManager.h"
#include "platform/core/Time.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "player/SupportButton.h"
#include "ui/UiShow.h"

#include <cstdio>

REGISTER_COMPONENT(IncreaseGameSpeed);

using platform::Time;

// %g drops trailing zeros, which std::to_string would keep: 2 gives "2" and not "2.000000".
std::string IncreaseGameSpeed::SpeedText(float factor) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(factor));
    return std::string("Speed x") + buffer;
}

void IncreaseGameSpeed::Awake() {
    RegisterHook("ChangeSpeed", &IncreaseGameSpeed::ChangeSpeed);
}

void IncreaseGameSpeed::Start() {
    if (auto* label = speedTxt.Get()) label->text = SpeedText(1);
    UiShow(helperObj, false);
    // Read once now, so the hint's check during play finds the setting already read.
    platform::PlayerPrefs::GetInt(dontShowAgainKey, 0);
    Invoke(&IncreaseGameSpeed::ShowHelper, 10);
}

// The speed key or pad button does what the on-screen button does, while the level is played.
void IncreaseGameSpeed::Update() {
    if (SupportButton::DevicePressed("GameSpeed")) ChangeSpeed();
}

void IncreaseGameSpeed::ShowHelper() {
    // Checked on each retry, so a player who uses the button while the hint is still waiting never
    // gets it.
    if (platform::PlayerPrefs::GetInt(dontShowAgainKey, 0) != 0) return;
    // Not over the mission panel or the pause screen: the hint waits for play.
    if (auto* game = GameManager::Instance(); game && game->State != GameState::Playing) {
        Invoke(&IncreaseGameSpeed::ShowHelper, 1);
        return;
    }
    UiShow(helperObj, true);
    Invoke(&IncreaseGameSpeed::HideHelper, shownFor);
}

void IncreaseGameSpeed::HideHelper() {
    UiShow(helperObj, false);
}

void IncreaseGameSpeed::ChangeSpeed() {
    // Any scale other than 1 goes back to 1, not just timeSpeedUp.
    if (Time::timeScale != 1) {
        UiShow(blinkingObj, true);
        Time::timeScale = 1;
        // Ends the endless blink loop. It may be in its dark phase at that moment, so the marker
        // is switched on explicitly to stay lit at normal speed.
        StopAllCoroutines();
        if (auto* label = speedTxt.Get()) label->text = SpeedText(1);
    } else {
        Time::timeScale = timeSpeedUp;
        StartCoroutine(BlinkingCo());
        if (auto* label = speedTxt.Get()) label->text = SpeedText(timeSpeedUp);
    }
    platform::PlayerPrefs::SetInt(dontShowAgainKey, 1);
    UiShow(helperObj, false);
}

// One cycle lasts a second, 0.8 lit and 0.2 dark, and has no exit of its own: ChangeSpeed has to
// stop it.
platform::Routine IncreaseGameSpeed::BlinkingCo() {
    for (;;) {
        UiShow(blinkingObj, true);
        co_await platform::WaitSeconds(0.8f);
        UiShow(blinkingObj, false);
        co_await platform::WaitSeconds(0.2f);
    }
}

void IncreaseGameSpeed::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("timeSpeedUp", timeSpeedUp);
    visitor.Field("blinkingObj", blinkingObj);
    visitor.Field("speedTxt", speedTxt);
    visitor.Field("helperObj", helperObj);
}
