/*
 * Keeps the list of guns carried in the level and the position of the one in hand, and passes each
 * change on to the player. Awake claims the single instance and fills listGunPicked from listGun,
 * so the list is ready by the time the player asks for its gun. A switch moves currentPos first
 * and then goes through HandToPlayer, which calls PlayerController::SetGun. The player calls back
 * into NextGun when its gun runs dry.
 */
#include "player/GunManager.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/RunMode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "player/GunTypeID.h"
#include "player/PlayerController.h"

#include <string>

REGISTER_COMPONENT(GunManager);

void GunManager::Awake() {
    // A second manager destroys its own object and returns before it fills anything, so the first
    // keeps the instance and its lists.
    if (instance && instance.Get() != this) {
        platform::GameObject::Destroy(gameObject());
        return;
    }
    instance.Claim(*this);
    FillCarriedGuns();
    currentPos = 0;
    if (listGunPicked.empty()) platform::Log::Error("GunManager: no gun to carry in this level");
}

void GunManager::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("listGun", listGun);
}

void GunManager::FillCarriedGuns() {
    const bool throughMenus = RunMode::Current().LaunchedThroughMenus();
    for (auto& entry : listGun) {
        GunTypeID* gun = entry.Get();
        // A level started without the menus has no picks to go by, so every gun in listGun is
        // carried. This only appends, so a refill must clear the list first.
        if (gun && (!throughMenus || GlobalValue::isPicked(*gun))) listGunPicked.emplace_back(gun);
    }
}

bool GunManager::Carries(const GunTypeID* gun) const {
    for (auto& carried : listGunPicked)
        if (carried.Get() == gun) return true;
    return false;
}

void GunManager::HandToPlayer(GunTypeID* gun) {
    auto* level = GameManager::Instance();
    if (PlayerController* player = level ? level->Player.Get() : nullptr; player && gun) player->SetGun(gun);
    // Heard on top of the one the player plays when taking the gun.
    if (SoundManager::Instance()) SoundManager::PlaySfx(SoundManager::Instance()->swapGun);
}

void GunManager::AddGun(GunTypeID* gunID, bool /*pickImmediately*/) {
    if (gunID) listGunPicked.emplace_back(gunID);
}

GunTypeID* GunManager::getGunID() {
    if (currentPos < 0 || currentPos >= static_cast<int>(listGunPicked.size())) {
        platform::Log::Error("GunManager: no carried gun at position " + std::to_string(currentPos) + " of " +
                             std::to_string(listGunPicked.size()));
        return nullptr;
    }
    return listGunPicked[static_cast<size_t>(currentPos)].Get();
}

void GunManager::NextGun() {
    if (listGunPicked.empty()) {
        platform::Log::Error("GunManager: no carried gun to switch to");
        return;
    }
    // Wraps at the end: with three guns, position 2 becomes 3 and then 0. With one gun it comes
    // back to 0 and the same gun is handed over again.
    if (++currentPos >= static_cast<int>(listGunPicked.size()) || currentPos < 0) currentPos = 0;
    HandToPlayer(listGunPicked[static_cast<size_t>(currentPos)].Get());
}

void GunManager::NextGun(GunTypeID* gunID) {
    if (!gunID) return;
    const bool inRange = currentPos >= 0 && currentPos < static_cast<int>(listGunPicked.size());
    GunTypeID* inHand = inRange ? listGunPicked[static_cast<size_t>(currentPos)].Get() : nullptr;
    // Guns are matched by their id here, not by pointer, so another copy of the gun in hand causes
    // no swap and no sound.
    if (inHand && inHand->gunID == gunID->gunID) return;
    for (size_t i = 0; i < listGunPicked.size(); ++i) {
        GunTypeID* carried = listGunPicked[i].Get();
        if (carried && carried->gunID == gunID->gunID) {
            currentPos = static_cast<int>(i);
            HandToPlayer(carried);
            return;
        }
    }
}

void GunManager::ResetGunBullet() {
    for (auto& carried : listGunPicked)
        if (carried) carried->ResetBullet();
}

void GunManager::AddBullet(int amount) {
    for (auto& carried : listGunPicked)
        if (carried) carried->bullet(carried->bullet() + amount);
}

void GunManager::SetNewGunDuringGameplay(GunTypeID* gunID) {
    if (!gunID) return;
    GunTypeID* matched = nullptr;
    for (auto& entry : listGun) {
        GunTypeID* gun = entry.Get();
        if (!gun || gun->gunID != gunID->gunID) continue;
        // A gun not yet carried joins the list; one carried already is only refilled, so no
        // duplicate entry appears.
        if (!Carries(gun)) {
            listGunPicked.emplace_back(gun);
        } else {
            for (auto& carried : listGunPicked)
                if (carried && carried->gunID == gunID->gunID) carried->ResetBullet();
        }
        matched = gun;
    }
    if (!matched) return;
    NextGun(matched);
    // NextGun returns early when this gun is in hand already, so the refill is done here for both
    // cases.
    matched->ResetBullet();
}

void GunManager::ResetPlayerCarryGun() {
    listGunPicked.clear();
    FillCarriedGuns();
    currentPos = 0;
}
