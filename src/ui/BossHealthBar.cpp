#include "ui/BossHealthBar.h"

#include "core/GameManager.h"
#include "enemies/HealthBarEnemyNew.h"
#include "enemies/SmartEnemyGrounded.h"
#include "enemies/boss/BossPhases.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/UiShow.h"

#include <algorithm>

REGISTER_COMPONENT(BossHealthBar);

void BossHealthBar::Update() {
    auto* game = GameManager::Instance();
    const bool inPlay = game && (game->State == GameState::Playing || game->State == GameState::Pause);
    BossPhases* boss = inPlay ? BossPhases::Fighting() : nullptr;
    shown.Reset(boss);
    UiShow(panel, boss != nullptr);
    if (!boss) return;
    SmartEnemyGrounded* body = boss->Boss();
    if (auto* label = nameTxt.Get()) label->text = boss->bossName;
    if (auto* bar = fill.Get())
        bar->fillAmount = body->health > 0 ? std::clamp(static_cast<float>(body->currentHealth) /
                                                            static_cast<float>(body->health),
                                                        0.0f, 1.0f)
                                           : 0.0f;
    if (HealthBarEnemyNew* overhead = body->healthBar.Get())
        if (overhead->gameObject()->activeSelf()) overhead->gameObject()->SetActive(false);
}

void BossHealthBar::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("panel", panel);
    visitor.Field("nameTxt", nameTxt);
    visitor.Field("fill", fill);
}
