/*
 * Turns the pages of the level map. Next and Pre start a coroutine that plays the click, checks
 * for the end of the strip and hands over to TurnCo. The target offset `newPosX` and the page
 * index `currentPos` change together, and SetMapPosition copies the offset to the strip.
 * `allowPressButton` keeps a second press out while a turn is under way.
 */
#include "ui/MapControllerUI.h"

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "platform/audio/ClipField.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/BlackScreenUI.h"

#include <algorithm>

REGISTER_COMPONENT(MapControllerUI);

void MapControllerUI::Awake() {
    RegisterHook("Next", &MapControllerUI::Next);
    RegisterHook("Pre", &MapControllerUI::Pre);
    RegisterHook("UnlockAllLevels", &MapControllerUI::UnlockAllLevels);
}

void MapControllerUI::OnEnable() {
    SoundManager::PlayMusic(music);
}

void MapControllerUI::OnDisable() {
    // A page turn cut short by closing the map must not leave the strip half-moved or the buttons
    // locked for the next visit.
    SetMapPosition();
    allowPressButton = true;
    if (SoundManager::Instance()) SoundManager::PlayMusic(SoundManager::Instance()->musicsGame);
}

void MapControllerUI::Update() {
    // Pages count from 0, so with three blocks Next works on pages 0 and 1 and Pre on pages 1 and
    // 2.
    if (auto* button = nextBtn.Get()) button->interactable = currentPos < howManyBlocks - 1;
    if (auto* button = preBtn.Get()) button->interactable = currentPos > 0;
}

float MapControllerUI::LastPageX() const {
    return -step * static_cast<float>(howManyBlocks - 1);
}

// Keeps an offset between the last page and 0. With three pages 720 apart the last page lies at
// -1440, so -2160 becomes -1440 and 720 becomes 0.
float MapControllerUI::Clamp(float x) const {
    return x < LastPageX() ? LastPageX() : std::min(x, 0.0f);
}

void MapControllerUI::SetMapPosition() {
    if (auto* strip = BlockLevel.Get()) {
        auto position = strip->anchoredPosition();
        position.x = newPosX;
        strip->SetAnchoredPosition(position);
    }
}

void MapControllerUI::SetCurrentWorld(int world) {
    newPosX = Clamp(newPosX - step * static_cast<float>(world - 1));
    currentPos += world - 1;
    SetMapPosition();
}

void MapControllerUI::Next() {
    if (!allowPressButton) return;
    StartCoroutine(NextCo());
}

void MapControllerUI::Pre() {
    if (!allowPressButton) return;
    StartCoroutine(PreCo());
}

platform::Routine MapControllerUI::NextCo() {
    allowPressButton = false;
    SoundManager::Click();
    // The exact float comparison holds because Clamp returns this same value at the end. The lock
    // must be released here, as TurnCo is not reached.
    if (newPosX == LastPageX()) {
        allowPressButton = true;
        co_return;
    }
    co_await TurnCo(Clamp(newPosX - step), +1);
}

platform::Routine MapControllerUI::PreCo() {
    allowPressButton = false;
    SoundManager::Click();
    if (newPosX == 0) {
        allowPressButton = true;
        co_return;
    }
    co_await TurnCo(Clamp(newPosX + step), -1);
}

// Offset and index change before the wait, so SetMapPosition in OnDisable lands on the target page
// if the map closes during the fade. The strip itself moves only after 0.15 seconds, when the fade
// to black has had its time.
platform::Routine MapControllerUI::TurnCo(float target, int pageChange) {
    newPosX = target;
    currentPos += pageChange;
    if (auto* black = BlackScreenUI::Instance()) black->Show(0.15f);
    co_await platform::WaitSeconds(0.15f);
    SetMapPosition();
    if (auto* black = BlackScreenUI::Instance()) black->Hide(0.15f);
    allowPressButton = true;
}

void MapControllerUI::UnlockAllLevels() {
    GlobalValue::LevelPass(GlobalValue::LevelPass() + 1000);
    if (auto* scenes = platform::SceneManager::Current())
        scenes->LoadScene(scenes->GetActiveScene().buildIndex());
    SoundManager::Click();
}

void MapControllerUI::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("BlockLevel", BlockLevel);
    visitor.Field("howManyBlocks", howManyBlocks);
    visitor.Field("step", step);
    platform::DescribeClip(visitor, "music", music);
    visitor.Field("nextBtn", nextBtn);
    visitor.Field("preBtn", preBtn);
}
