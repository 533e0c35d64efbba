/*
 * Turns a button click, a device press or the "ThrowGrenade" hook into a throw by the level's
 * player. All three end in ThrowGrenade, which does nothing unless the level is in play and has a
 * player.
 */
#include "world/tutorial/TutorialGrenadeBtn.h"

#include "core/GameManager.h"
#include "platform/resources/ComponentRegistry.h"
#include "player/PlayerController.h"
#include "player/SupportButton.h"

REGISTER_COMPONENT(TutorialGrenadeBtn);

void TutorialGrenadeBtn::Awake() {
    RegisterHook("ThrowGrenade", &TutorialGrenadeBtn::ThrowGrenade);
}

void TutorialGrenadeBtn::Start() {
    SupportButton::BindClick(*this, &TutorialGrenadeBtn::ThrowGrenade);
}

void TutorialGrenadeBtn::Update() {
    if (SupportButton::DevicePressed("Grenade")) ThrowGrenade();
}

void TutorialGrenadeBtn::ThrowGrenade() {
    auto* level = GameManager::Instance();
    if (!level || level->State != GameState::Playing) return;
    if (PlayerController* player = level->Player.Get()) player->ThrowGrenade();
}
