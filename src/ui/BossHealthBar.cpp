/*
 * Polls BossFight each frame and copies the current boss's name and health share to the display.
 * Nothing is remembered between frames except the `fighting` flag.
 */
#include "ui/BossHealthBar.h"

#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/UiShow.h"
#include "world/BossFight.h"

#include <optional>

REGISTER_COMPONENT(BossHealthBar);

void BossHealthBar::Update() {
    auto* game = GameManager::Instance();
    // Pause counts as in play, so the bar stays up behind a pause; any other state hides it even
    // if a boss still exists.
    const bool inPlay = game && (game->State == GameState::Playing || game->State == GameState::Pause);
    const std::optional<BossFight::Boss> boss = inPlay ? BossFight::Current() : std::nullopt;
    fighting = boss.has_value();
    UiShow(panel, fighting);
    if (!boss) return;
    if (auto* label = nameTxt.Get()) label->text = boss->name;
    if (auto* bar = fill.Get()) bar->fillAmount = boss->healthShare;
    BossFight::KeepOverheadBarAway();
}

void BossHealthBar::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("panel", panel);
    visitor.Field("nameTxt", nameTxt);
    visitor.Field("fill", fill);
}
