#include "world/AffectZoneManager.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/UiSystem.h"
#include "world/AffectZone.h"
#include "world/AffectZoneButton.h"

REGISTER_COMPONENT(AffectZoneManager);

void AffectZoneManager::Awake() {
    instance = this;
}

void AffectZoneManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AffectZoneManager::Start() {
    ShowZones(false);
}

void AffectZoneManager::ShowZones(bool show) {
    for (const auto& listed : affectZoneList)
        if (AffectZone* zone = listed.Get()) zone->gameObject()->SetActive(show);
}

void AffectZoneManager::ActiveZone(AffectZoneType type, AffectZoneButton* button) {
    if (isChecking) return;
    pickedBtn.Reset(button);
    affectType = type;
    isChecking = true;
    ShowZones(true);
}

void AffectZoneManager::Update() {
    if (!isChecking) return;
    for (const platform::Pointer& pointer : platform::Input::Pointers()) {
        if (pointer.phase != platform::PointerPhase::Down) continue;
        // A press on a button or panel belongs to the interface, not to the ground under it.
        if (auto* ui = platform::UiSystem::Current(); ui && ui->PointerOverUi(pointer.id)) continue;
        if (AffectZone* zone = ZoneAt(pointer.position)) {
            Pick(*zone);
            return;
        }
    }
}

AffectZone* AffectZoneManager::ZoneAt(platform::Vector2 inputPoint) {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return nullptr;
    const platform::Vector3 world =
        camera->ScreenToWorldPoint(platform::Camera::InputToScreenPoint(inputPoint));
    for (platform::Collider2D* collider : platform::Physics2D::OverlapCircleAll(world.XY(), 0.01f))
        if (auto* zone = collider->GetComponent<AffectZone>()) return zone;
    return nullptr;
}

void AffectZoneManager::Pick(AffectZone& zone) {
    ShowZones(false);
    zone.gameObject()->SetActive(true);
    zone.Active(affectType);
    if (AffectZoneButton* button = pickedBtn.Get()) button->StartCountingDown();
    isChecking = false;
    isAffectZoneWorking = true;
}

void AffectZoneManager::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("affectZoneList", affectZoneList);
}
