/*
 * Tracks the health of a structure and shows each hit. TakeDamage lowers the health, floats the
 * remaining percentage, then either ends the level or restarts the shake, and last picks the
 * picture for the new health. Shaking is worked out from the position stored in Awake, so repeated
 * hits never make the object drift.
 */
#include "world/TheFortrest.h"

#include "core/GameManager.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/render/components/SpriteRenderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "presentation/FloatingTextManager.h"

#include <algorithm>
#include <cmath>
#include <string>

REGISTER_COMPONENT(TheFortrest);

void TheFortrest::Awake() {
    const platform::Vector3 position = transform()->position();
    startingPos = {position.x, position.y};
    if (!fortrestSprite) fortrestSprite.Reset(GetComponent<platform::SpriteRenderer>());
    ShowPicture(0);
}

void TheFortrest::Start() {
    // Overwrites whatever currentHealth held, so maxHealth alone sets the starting health.
    currentHealth = maxHealth;
}

void TheFortrest::TakeDamage(float damage, platform::Vector2, platform::Vector2, platform::GameObject*,
                             BODYPART, const WeaponEffect*, WEAPON_EFFECT) {
    currentHealth -= damage;
    // A maxHealth of 0 gives 0 instead of a division by zero, and the clamp keeps overkill from
    // showing a negative percentage. At 745 of 1000 the cast cuts 74.5 down to 74.
    const float fraction = std::clamp(maxHealth > 0 ? currentHealth / maxHealth : 0.0f, 0.0f, 1.0f);
    const int percent = static_cast<int>(fraction * 100);
    if (auto* texts = FloatingTextManager::Instance()) {
        const platform::Vector3 at = transform()->position();
        texts->ShowText(std::to_string(percent) + "%", {at.x, at.y}, {0, 1}, platform::Color(1, 0, 0, 1), -1);
    }
    if (currentHealth <= 0) {
        if (auto* level = GameManager::Instance()) level->GameOver();
    } else {
        // Only one shake may run, since two would both set the position. The stopped routine never
        // reaches its own last lines, so the id is cleared here.
        if (ShakeCoDo != 0) StopCoroutine(ShakeCoDo);
        ShakeCoDo = 0;
        ShakeCoDo = StartCoroutine(ShakeCo(shakeTime));
    }
    ChoosePicture();
}

// With 4 pictures and maxHealth 1000 the bands end at about 333, 667 and 1000. Health 500 matches
// k = 3 (picture 0), then k = 2 (picture 1), and stays there. The last picture is kept for health
// at or below 0.
void TheFortrest::ChoosePicture() {
    const std::size_t count = stateFortrestSprites.size();
    if (count == 0) return;
    if (currentHealth <= 0) {
        ShowPicture(count - 1);
        return;
    }
    // Walking k downwards lets the smallest matching band win, so the picture wears as health falls.
    for (std::size_t k = count - 1; k >= 1; --k)
        if (currentHealth < maxHealth / static_cast<float>(count - 1) * static_cast<float>(k))
            ShowPicture(count - 1 - k);
}

// An index outside the list is ignored, so an empty list leaves the sprite as it was.
void TheFortrest::ShowPicture(std::size_t index) {
    if (fortrestSprite && index < stateFortrestSprites.size())
        fortrestSprite->sprite = stateFortrestSprites[index];
}

void TheFortrest::PlaceShaken() {
    const float wave = amount * std::sin(static_cast<float>(platform::Time::time) * speed);
    transform()->SetPosition(
        {startingPos.x + (shakeX ? wave : 0.0f), startingPos.y + (shakeY ? wave : 0.0f), 0});
}

platform::Routine TheFortrest::ShakeCo(float time) {
    float counter = 0;
    while (counter < time) {
        PlaceShaken();
        co_await platform::NextFrame();
        counter += platform::Time::deltaTime;
    }
    // The wave can stop at any offset, so the object is put back exactly.
    transform()->SetPosition({startingPos.x, startingPos.y, 0});
    ShakeCoDo = 0;
}

void TheFortrest::Describe(platform::FieldVisitor& v) {
    v.Field("maxHealth", maxHealth);
    v.Field("stateFortrestSprites", stateFortrestSprites);
    v.Field("fortrestSprite", fortrestSprite);
    v.Field("speed", speed);
    v.Field("amount", amount);
    v.Field("shakeTime", shakeTime);
    v.Field("shakeX", shakeX);
    v.Field("shakeY", shakeY);
}
