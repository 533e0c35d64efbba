/*
 * Polls the player's health each frame and writes it to a bar and a label, either of which may be
 * unset.
 */
#include "ui/PlayerHealthHud.h"

#include "core/GameManager.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <string>

REGISTER_COMPONENT(PlayerHealthHud);

void PlayerHealthHud::Update() {
    auto* game = GameManager::Instance();
    PlayerController* player = game ? game->Player.Get() : nullptr;
    // Leaves the display as it last was, and keeps a zero full health out of the division below.
    if (!player || player->health <= 0) return;
    const float left = std::max(0.0f, player->currentHealth);
    shown = std::clamp(left / static_cast<float>(player->health), 0.0f, 1.0f);
    if (auto* bar = fill.Get()) {
        bar->fillAmount = shown;
        // Both limits are strict: 30 of 120 is exactly 0.25 and still takes the hurt colour, and
        // exactly half takes the healthy one.
        bar->color = shown < 0.25f ? danger : shown < 0.5f ? hurt : healthy;
    }
    // A sliver of health reads as 1, not 0, while the player still stands.
    if (auto* label = valueTxt.Get()) label->text = std::to_string(static_cast<int>(std::ceil(left)));
}

void PlayerHealthHud::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("fill", fill);
    visitor.Field("valueTxt", valueTxt);
    visitor.Field("healthy", healthy);
    visitor.Field("hurt", hurt);
    visitor.Field("danger", danger);
}
