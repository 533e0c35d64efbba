/*
 * Gives a map button its locked, opening or passed look from the saved progress, and on a press
 * records the chosen level and opens the weapon choice on the home screen. The progress is read
 * once, in Start, so a later change shows only on buttons that start afterwards.
 */
#include "ui/Level.h"

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/MainMenuHomeScene.h"
#include "ui/MapControllerUI.h"

REGISTER_COMPONENT(Level);

namespace {

void SetShown(const platform::Ref<platform::GameObject>& panel, bool shown) {
    if (auto* object = panel.Get()) object->SetActive(shown);
}

} // namespace

void Level::Awake() {
    RegisterHook("Play", &Level::Play);
}

void Level::Start() {
    const int levelPass = GlobalValue::LevelPass();
    // With 3 levels passed, levels 1 to 4 are unlocked and 5 is locked unless isUnlock is set.
    const bool unlocked = isUnlock || levelPass + 1 >= level;
    // All three looks are cleared first, whatever the scene had active, so that just one is on
    // afterwards.
    SetShown(lockContainer, false);
    SetShown(openingContainer, false);
    SetShown(passedContainer, false);
    if (auto* label = numberTxt.Get()) label->text = std::to_string(level);
    if (unlocked && levelPass + 1 == level) {
        SetShown(openingContainer, true);
        if (auto* map = platform::FindObjectOfType<MapControllerUI>()) map->SetCurrentWorld(world);
    } else if (unlocked) {
        SetShown(passedContainer, true);
    } else {
        SetShown(lockContainer, true);
    }
    if (auto* button = GetComponent<platform::Button>()) button->interactable = unlocked;
}

void Level::Play() {
    SoundManager::Click();
    // Checked before levelPlaying is written, so a refused press leaves the earlier choice as it
    // was.
    if (!platform::Resources::Exists(TemplatePath(level))) {
        platform::Log::Warning("Level " + std::to_string(level) + " has no level template (" +
                               TemplatePath(level) + "); staying on the map");
        return;
    }
    GlobalValue::levelPlaying = level;
    if (auto* home = MainMenuHomeScene::Instance()) home->ShowChooseWeapon(true);
}

void Level::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("world", world);
    visitor.Field("level", level);
    visitor.Field("isUnlock", isUnlock);
    visitor.Field("numberTxt", numberTxt);
    visitor.Field("lockContainer", lockContainer);
    visitor.Field("openingContainer", openingContainer);
    visitor.Field("passedContainer", passedContainer);
}
