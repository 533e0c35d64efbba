#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneInstance.h"

#include <string_view>
#include <vector>

class GunTypeID;
namespace platform {
class UiImage;
}

// The weapon choice before a level: one weapon per slot, each slot always holding a pick once a weapon of
// it is unlocked; its play button leaves for the level.
class WeaponChooser : public platform::Component {
public:
    static WeaponChooser* Instance() { return instance.Get(); }

    platform::Ref<platform::UiImage> gunTypeA;
    platform::Ref<platform::UiImage> gunTypeB;
    std::vector<platform::Ref<GunTypeID>> listGunA;
    std::vector<platform::Ref<GunTypeID>> listGunB;

    void PlayGame();
    void Back();
    void SetGun(const GunTypeID& gunID);
    void CheckGun();

    void Awake() override;
    void Update() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    static inline platform::SceneInstance<WeaponChooser> instance;
    bool hasGunA = false;
    bool hasGunB = false;
};
