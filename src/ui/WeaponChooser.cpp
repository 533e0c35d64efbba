/*
 * Fills the two weapon slots of the choice screen and passes its buttons on to the home scene.
 * Update calls CheckGun every frame; it searches a slot until a picked weapon is found, sets that
 * slot's flag and then leaves the slot alone. From then on its icon changes only through SetGun.
 * The picks themselves are kept by GlobalValue.
 */
#include "ui/WeaponChooser.h"

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/UiImage.h"
#include "player/GunTypeID.h"
#include "ui/MainMenuHomeScene.h"

REGISTER_COMPONENT(WeaponChooser);

namespace {

void ShowIcon(const platform::Ref<platform::UiImage>& slot, const GunTypeID& gun) {
    if (auto* image = slot.Get()) image->sprite = gun.icon;
}

// Shows the slot's picked weapon; with several marked as picked the last one wins.
bool FindPicked(const std::vector<platform::Ref<GunTypeID>>& list,
                const platform::Ref<platform::UiImage>& slot) {
    bool found = false;
    for (auto& entry : list) {
        if (GunTypeID* gun = entry.Get(); gun && GlobalValue::isPicked(*gun)) {
            found = true;
            ShowIcon(slot, *gun);
        }
    }
    return found;
}

} // namespace

void WeaponChooser::Awake() {
    instance.Claim(*this);
    RegisterHook("PlayGame", &WeaponChooser::PlayGame);
    RegisterHook("Back", &WeaponChooser::Back);
}

void WeaponChooser::Update() {
    CheckGun();
}

void WeaponChooser::CheckGun() {
    if (!hasGunA) {
        hasGunA = FindPicked(listGunA, gunTypeA);
        // The first weapon of slot A is the starting weapon; the pick is found on the next frame.
        if (!hasGunA && !listGunA.empty()) {
            // Slot A takes its first entry without asking isUnlocked, unlike slot B below.
            if (GunTypeID* first = listGunA.front().Get()) {
                ShowIcon(gunTypeA, *first);
                GlobalValue::pickGun(*first);
            }
        }
    }
    if (!hasGunB) {
        hasGunB = FindPicked(listGunB, gunTypeB);
        if (!hasGunB) {
            // The loop does not stop at the first match: with the first and third of three weapons
            // unlocked, the icon ends on the third. hasGunB stays false here, so the next frame's
            // FindPicked has to confirm the pick, and while nothing is unlocked the search repeats
            // each frame.
            for (auto& entry : listGunB) {
                if (GunTypeID* gun = entry.Get(); gun && gun->isUnlocked()) {
                    ShowIcon(gunTypeB, *gun);
                    GlobalValue::pickGun(*gun);
                }
            }
        }
    }
}

// Changes the icon only, not the pick. A gun type other than typeB goes to slot A.
void WeaponChooser::SetGun(const GunTypeID& gunID) {
    ShowIcon(gunID.gunType == GUNTYPE::typeB ? gunTypeB : gunTypeA, gunID);
}

void WeaponChooser::PlayGame() {
    if (auto* home = MainMenuHomeScene::Instance()) home->LoadScene();
}

void WeaponChooser::Back() {
    SoundManager::Click();
    if (auto* home = MainMenuHomeScene::Instance()) home->ShowChooseWeapon(false);
}

void WeaponChooser::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("gunTypeA", gunTypeA);
    visitor.Field("gunTypeB", gunTypeB);
    visitor.Field("listGunA", listGunA);
    visitor.Field("listGunB", listGunB);
}
