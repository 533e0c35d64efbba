#include "player/PlayerController.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "player/GunManager.h"
#include "player/GunTypeID.h"

REGISTER_COMPONENT(PlayerController);

void PlayerController::RegisterWithLevel() {
    if (auto* level = GameManager::Instance()) level->Player = this;
}

void PlayerController::OnEnable() {
    RegisterWithLevel();
}

void PlayerController::Start() {
    RegisterWithLevel();
    if (auto* armoury = GunManager::Instance()) {
        SetGun(armoury->getGunID());
        armoury->ResetGunBullet();
    }
}

void PlayerController::Describe(platform::FieldVisitor&) {}

void PlayerController::SetGun(GunTypeID* gunID) {
    if (!gunID) return;
    gunTypeID = gunID;
    if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->swapGun);
}
