/*
 * Runs the first-shot hint on two timers: a check every 0.1 seconds that words the hint and looks
 * for a shot, and a delayed call that makes it visible. Start sets up both, unless the stored flag
 * is already 1; then it switches the object off. A shot seen by the check, before or after the
 * hint appears, stores that flag and ends the hint.
 */
#include "ui/Tutorial.h"

#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "player/ArrowProjectile.h"
#include "player/PlayerController.h"
#include "ui/ControlGlyphs.h"

REGISTER_COMPONENT(Tutorial);

namespace {

PlayerController* LevelPlayer() {
    auto* game = GameManager::Instance();
    return game ? game->Player.Get() : nullptr;
}

} // namespace

void Tutorial::Start() {
    if (auto* group = canvasG.Get()) group->alpha = 0;
    if (platform::PlayerPrefs::GetInt(learnedKey, 0) == 1) {
        gameObject()->SetActive(false);
        return;
    }
    if (auto* player = LevelPlayer()) playerShotMark = player->lastTimeShooting;
    // The touch wording has to be kept before NameTheDevice runs, since that writes over the same
    // text field.
    if (auto* text = hintTxt.Get()) touchText = text->text;
    NameTheDevice();
    InvokeRepeating(&Tutorial::CheckFireOrNot, 0, 0.1f);
    Invoke(&Tutorial::ShowTutorial, delayShow);
}

void Tutorial::ShowTutorial() {
    // Under the mission panel or the pause screen the hint waits for play.
    auto* game = GameManager::Instance();
    // Tries again every half second: with a delay of 3, a level not yet playing is looked at again
    // at 3.5, then 4.
    if (game && game->State != GameState::Playing) {
        Invoke(&Tutorial::ShowTutorial, 0.5f);
        return;
    }
    if (auto* group = canvasG.Get()) group->alpha = 1;
}

bool Tutorial::PlayerHasFired() const {
    auto* player = LevelPlayer();
    return player && player->lastTimeShooting != playerShotMark;
}

void Tutorial::NameTheDevice() {
    auto* text = hintTxt.Get();
    const platform::InputDevice device = ControlGlyphs::InUse();
    // `named` lets the first pass through even when the device equals the starting value of
    // namedFor, which is Touch.
    if (!text || (named && device == namedFor)) return;
    named = true;
    namedFor = device;
    text->text = device == platform::InputDevice::Touch ? touchText : ControlGlyphs::Expand(keysText, device);
}

void Tutorial::CheckFireOrNot() {
    NameTheDevice();
    if (!platform::FindObjectOfType<ArrowProjectile>() && !PlayerHasFired()) return;
    CancelInvoke();
    platform::PlayerPrefs::SetInt(learnedKey, 1);
    gameObject()->SetActive(false);
}

void Tutorial::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("delayShow", delayShow);
    visitor.Field("canvasG", canvasG);
    visitor.Field("hintTxt", hintTxt);
    visitor.Field("keysText", keysText);
}
