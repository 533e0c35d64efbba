/*
 * Sets up one map tile from the stored progress and starts its level on a press. Start compares
 * the tile's number with the highest level passed, picks one of three state panels, enables the
 * button to match and adds stars to a passed level. Play records the chosen level and hands over
 * to the home screen's weapon choice, which relies on the level being recorded first.
 */
#include "ui/Level.h"

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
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
    // With 4 levels passed, tiles 1 to 5 are open and 6 is locked unless isUnlock is set.
    const bool unlocked = isUnlock || levelPass + 1 >= level;
    // All three panels go off first, so whatever the scene had switched on, just one of them ends
    // up visible.
    SetShown(lockContainer, false);
    SetShown(openingContainer, false);
    SetShown(passedContainer, false);
    if (auto* label = numberTxt.Get()) label->text = std::to_string(level);
    if (unlocked && levelPass + 1 == level) {
        SetShown(openingContainer, true);
        // Just the tile next in line reports its world, so the map opens on a single page and
        // tiles do not compete.
        if (auto* map = platform::FindObjectOfType<MapControllerUI>()) map->SetCurrentWorld(world);
    } else if (unlocked) {
        // A tile opened by isUnlock ahead of progress also lands here and looks passed, but it
        // gets no stars below.
        SetShown(passedContainer, true);
    } else {
        SetShown(lockContainer, true);
    }
    if (auto* button = GetComponent<platform::Button>()) button->interactable = unlocked;
    // Uses real progress, not `unlocked`: the next level and a forced-open one have no result to
    // show.
    ShowStars(levelPass >= level);
}

// Three stars sit on the tile's top edge, the middle one larger and higher, as won stars are shown
// everywhere in the game; they are made here so that every tile of the map gets them alike.
void Level::ShowStars(bool passed) {
    if (!passed) return;
    // The pictures are created once; a later call only swaps their sprites.
    if (starImages.empty()) {
        platform::Scene* scene = gameObject()->scene();
        if (!scene) return;
        platform::GameObject* row = scene->CreateGameObject("Stars", transform());
        platform::RectTransform::Of(row)->Place({0.5f, 1}, {130, 50});
        const struct { float x, y, size; } spots[] = {{-40, -4, 38}, {0, 4, 46}, {40, -4, 38}};
        for (const auto& spot : spots) {
            platform::GameObject* star = scene->CreateGameObject("Star", row->transform());
            platform::RectTransform::Of(star)->Place({0.5f, 0.5f}, {spot.size, spot.size}, {spot.x, spot.y});
            auto* picture = star->AddComponent<platform::UiImage>();
            // The stars overlap the tile's button, so they must let presses through to it.
            picture->raycastTarget = false;
            starImages.emplace_back(picture);
        }
    }
    const int best = GlobalValue::LevelStar(level);
    // A best result of 2 lights indexes 0 and 1 and leaves the third star off.
    for (std::size_t i = 0; i < starImages.size(); ++i)
        if (auto* star = starImages[i].Get()) star->sprite = static_cast<int>(i) < best ? starOn : starOff;
}

void Level::Play() {
    SoundManager::Click();
    // Checked before anything is stored, so a refused press leaves the previously chosen level as
    // it was.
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
    visitor.Asset("starOn", starOn, platform::AssetKind::Sprite);
    visitor.Asset("starOff", starOff, platform::AssetKind::Sprite);
}
