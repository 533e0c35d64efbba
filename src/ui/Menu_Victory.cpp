/*
 * Records the stars won, then reveals the victory screen's buttons after a short wait. Awake hides
 * all three, and each enabling starts the routine that brings them back.
 */
#include "ui/Menu_Victory.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelWave.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "ui/UiShow.h"

REGISTER_COMPONENT(Menu_Victory);

void Menu_Victory::Awake() {
    UiShow(Menu, false);
    UiShow(Restart, false);
    UiShow(Next, false);
}

void Menu_Victory::OnEnable() {
    StartCoroutine(OpenCo());
}

platform::Routine Menu_Victory::OpenCo() {
    if (auto* sound = SoundManager::Instance) SoundManager::PlaySfx(sound->soundVictoryPanel);
    // Stored before the wait, so the result is already kept if the screen is left during the half
    // second.
    if (auto* game = GameManager::Instance())
        GlobalValue::LevelStar(GlobalValue::levelPlaying, game->levelStarGot);
    co_await platform::WaitSeconds(0.5f);
    UiShow(Menu, true);
    UiShow(Restart, true);
    UiShow(Next, LevelWave::Instance() != nullptr);
}

void Menu_Victory::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("Menu", Menu);
    visitor.Field("Restart", Restart);
    visitor.Field("Next", Next);
}
