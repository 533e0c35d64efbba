/*
 * Plays the victory screen as one coroutine, started each time the object is enabled. Awake first
 * records where the scene put the three buttons, hides them and darkens the stars. OpenCo then
 * fills in the texts, lights the earned stars one after another, and only after the last star
 * shows the buttons and spaces them. CentreButtons works from the spots saved in Awake, not from
 * current positions, so a second run spaces the row the same way.
 */
#include "ui/Menu_Victory.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelWave.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/Level.h"
#include "ui/UiShow.h"

#include <algorithm>
#include <cmath>
#include <utility>

REGISTER_COMPONENT(Menu_Victory);

// Asks the resources for the template of the level after levelPlaying: while level 4 is played,
// the answer depends on whether level 5's template exists.
bool Menu_Victory::NextLevelExists() {
    return platform::Resources::Exists(Level::TemplatePath(GlobalValue::levelPlaying + 1));
}

// Fractions are dropped and negatives count as zero: 65.9 gives whole 65, rest 5 and so "1:05".
// Minutes do not roll over into hours, so 3600 reads "60:00".
std::string Menu_Victory::ClockText(float seconds) {
    const int whole = std::max(0, static_cast<int>(std::floor(seconds)));
    const int rest = whole % 60;
    return std::to_string(whole / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

void Menu_Victory::Awake() {
    // A missing button still adds an entry, 0, because CentreButtons pairs spots and buttons by
    // index.
    for (const auto* button : {&Menu, &Restart, &Next})
        buttonSpots.push_back(button->Get() ? (*button)->transform()->localPosition().x : 0.0f);
    UiShow(Menu, false);
    UiShow(Restart, false);
    UiShow(Next, false);
    ShowStars(0);
}

void Menu_Victory::OnEnable() {
    StartCoroutine(OpenCo());
}

// Sets every star, not just the newly lit one, so ShowStars(0) clears the row and any count can
// follow any other.
void Menu_Victory::ShowStars(int lit) {
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (auto* star = stars[i].Get()) star->sprite = static_cast<int>(i) < lit ? starOn : starOff;
}

platform::Routine Menu_Victory::OpenCo() {
    if (auto* sound = SoundManager::Instance()) SoundManager::PlaySfx(sound->soundVictoryPanel);
    GameManager* game = GameManager::Instance();
    const int earned = game ? game->levelStarGot : 0;

    const bool last = !NextLevelExists();
    UiShow(levelTitle, !last);
    UiShow(campaignComplete, last);
    if (auto* label = coinsTxt.Get()) label->text = "+" + std::to_string(game ? game->coinsCollected : 0);
    if (auto* label = killsTxt.Get()) label->text = std::to_string(game ? game->kills : 0);
    if (auto* label = timeTxt.Get()) label->text = ClockText(game ? game->PlayedSeconds() : 0);

    ShowStars(0);
    co_await platform::WaitSeconds(0.5f);
    // Stops at whichever is smaller, the stars earned or the images present. With 2 earned it
    // lights one, waits, lights the second, waits again and goes on to the buttons; with 0 the
    // loop is skipped.
    for (int lit = 1; lit <= earned && lit <= static_cast<int>(stars.size()); ++lit) {
        ShowStars(lit);
        if (auto* sound = SoundManager::Instance()) SoundManager::PlaySfx(sound->soundPurchased);
        co_await platform::WaitSeconds(starInterval);
    }
    UiShow(Menu, true);
    UiShow(Restart, true);
    UiShow(Next, LevelWave::Instance() != nullptr && !last);
    // Has to come after the three UiShow calls, since it lays out only the buttons it finds shown.
    CentreButtons();
}

void Menu_Victory::CentreButtons() {
    std::vector<std::pair<float, platform::GameObject*>> shown;
    const platform::Ref<platform::GameObject>* buttons[] = {&Menu, &Restart, &Next};
    for (std::size_t i = 0; i < 3; ++i)
        if (UiShown(*buttons[i])) shown.emplace_back(buttonSpots[i], buttons[i]->Get());
    // A lone button keeps its place. The check also keeps an empty list away from size() - 1
    // below, which would wrap round.
    if (shown.size() < 2) return;
    // Left-to-right order comes from the scene's x, not from the order Menu, Restart, Next.
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto [low, high] = std::minmax_element(buttonSpots.begin(), buttonSpots.end());
    // Three spots span two gaps, hence the half. With spots -200, 0 and 200 the pitch is 200; two
    // buttons have middle 0.5 and land at -100 and 100, three land at -200, 0 and 200.
    const float pitch = (*high - *low) / 2;
    const float middle = static_cast<float>(shown.size() - 1) / 2;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        platform::Transform* place = shown[i].second->transform();
        const platform::Vector3 at = place->localPosition();
        place->SetLocalPosition({(static_cast<float>(i) - middle) * pitch, at.y, at.z});
    }
}

void Menu_Victory::Describe(platform::FieldVisitor& visitor) {
    using platform::AssetKind::Sprite;
    visitor.Field("Menu", Menu);
    visitor.Field("Restart", Restart);
    visitor.Field("Next", Next);
    visitor.Field("stars", stars);
    visitor.Asset("starOn", starOn, Sprite);
    visitor.Asset("starOff", starOff, Sprite);
    visitor.Field("coinsTxt", coinsTxt);
    visitor.Field("killsTxt", killsTxt);
    visitor.Field("timeTxt", timeTxt);
    visitor.Field("levelTitle", levelTitle);
    visitor.Field("campaignComplete", campaignComplete);
    visitor.Field("starInterval", starInterval);
}
