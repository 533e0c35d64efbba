/*
 * Makes a single gun the whole armoury for the guide and later undoes the use of its ammunition.
 * Awake records the gun's bullet count, and OnDisable writes it back once, only if Awake got as
 * far as recording it.
 */
#include "world/tutorial/TutorialArmoury.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "player/GunManager.h"
#include "player/GunTypeID.h"

REGISTER_COMPONENT(TutorialArmoury);

void TutorialArmoury::Awake() {
    auto* armoury = GetComponent<GunManager>();
    GunTypeID* carried = gun.Get();
    if (!armoury || !carried) return;
    armoury->listGunPicked.clear();
    armoury->listGunPicked.emplace_back(carried);
    armoury->currentPos = 0;
    // Read before the player fills the gun at its start.
    storedAmmo = carried->bullet();
    restorePending = true;
}

void TutorialArmoury::OnDisable() {
    if (!restorePending) return;
    if (GunTypeID* carried = gun.Get()) {
        carried->bullet(storedAmmo);
        restorePending = false;
    }
}

void TutorialArmoury::Describe(platform::FieldVisitor& v) {
    v.Field("gun", gun);
}
