/*
 * Offers two resets as button hooks: one rewrites the progress values, the other empties the saved
 * store and reloads.
 */
#include "ui/ResetData.h"

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/storage/PlayerPrefs.h"

REGISTER_COMPONENT(ResetData);

void ResetData::Awake() {
    RegisterHook("Reset", &ResetData::Reset);
    RegisterHook("ResetGame", &ResetData::ResetGame);
}

void ResetData::Start() {
    // Looked up once; if none is found, Reset simply makes no sound.
    soundManager.Reset(platform::FindObjectOfType<SoundManager>());
}

void ResetData::Reset() {
    if (auto* sound = soundManager.Get()) SoundManager::PlaySfx(sound->soundClick);
    GlobalValue::isNewGame(false);
    GlobalValue::LevelPass(0);
}

void ResetData::ResetGame() {
    SoundManager::Click();
    platform::PlayerPrefs::DeleteAll();
    // The load follows the deletion, so the scene starts up from the emptied store.
    if (auto* scenes = platform::SceneManager::Current())
        scenes->LoadSceneAsync(scenes->GetActiveScene().buildIndex());
}
