#pragma once

#include "core/ICanTakeDamage.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Roster.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class SpriteRenderer;
}

// The fence of defence levels: it shows its wear, shakes when hit, and loses the level when it falls.
class TheFortrest : public platform::Component, public ICanTakeDamage, public platform::Roster<TheFortrest> {
public:
    float maxHealth = 1000;
    float currentHealth = 1000;
    std::vector<std::string> stateFortrestSprites; // intact first, destroyed last
    platform::Ref<platform::SpriteRenderer> fortrestSprite;
    float speed = 30;    // shake frequency, radians per second
    float amount = 0.5f; // shake amplitude
    float shakeTime = 0.3f;
    bool shakeX = false;
    bool shakeY = false;

    void TakeDamage(float damage, platform::Vector2 force, platform::Vector2 hitPoint,
                    platform::GameObject* instigator, BODYPART bodyPart, const WeaponEffect* weaponEffect,
                    WEAPON_EFFECT forceEffect) override;

    bool IsShaking() const { return ShakeCoDo != 0; }

    void Awake() override;
    void Start() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void ShowPicture(std::size_t index);
    void ChoosePicture();
    void PlaceShaken();
    platform::Routine ShakeCo(float time);

    platform::Vector2 startingPos;
    platform::RoutineId ShakeCoDo = 0;
};
