/*
 * Keeps one weapon button in step with the saved game. Awake sets the icon once, while Update
 * polls the unlock state and the pick every frame, so a change made elsewhere shows up without any
 * notification. A press stores the pick in GlobalValue and then passes the gun to the weapon
 * chooser, if there is one.
 */
#include "ui/ChooseItemUI.h"

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "player/GunTypeID.h"
#include "ui/MainMenuHomeScene.h"
#include "ui/UiSounds.h"
#include "ui/WeaponChooser.h"

REGISTER_COMPONENT(ChooseItemUI);

void ChooseItemUI::Awake() {
    RegisterHook("SetGun", &ChooseItemUI::SetGun);
    RegisterHook("OpenShop", &ChooseItemUI::OpenShop);
    if (auto* image = icon.Get(); image && gunID) image->sprite = gunID->icon;
    ownerButton.Reset(GetComponent<platform::Button>());
}

void ChooseItemUI::Update() {
    GunTypeID* gun = gunID.Get();
    if (!gun) return;
    const bool unlocked = gun->isUnlocked();
    if (auto* button = ownerButton.Get()) button->interactable = unlocked;
    if (auto* locked = unlockBtn.Get()) locked->SetActive(!unlocked);
    if (auto* mark = pick.Get()) {
        mark->gameObject()->SetActive(unlocked);
        // An unlocked gun that is not picked keeps its mark, tinted black instead of hidden.
        mark->color = GlobalValue::isPicked(*gun) ? platform::Color{1, 1, 1, 1} : platform::Color{0, 0, 0, 1};
    }
}

void ChooseItemUI::SetGun() {
    GunTypeID* gun = gunID.Get();
    if (!gun) return;
    UiSounds::Play(&SoundManager::chooseGun);
    // No button is told about the new pick, as Update reads it back from GlobalValue.
    GlobalValue::pickGun(*gun);
    if (auto* chooser = WeaponChooser::Instance()) chooser->SetGun(*gun);
}

void ChooseItemUI::OpenShop() {
    if (auto* home = MainMenuHomeScene::Instance()) home->OpenShop(true);
}

void ChooseItemUI::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("icon", icon);
    visitor.Field("gunID", gunID);
    visitor.Field("unlockBtn", unlockBtn);
    visitor.Field("pick", pick);
}
