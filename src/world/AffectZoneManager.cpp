/*
 * Runs the choice of a zone as a small state machine. ActiveZone stores the effect and its button,
 * shows the zones and sets `isChecking`; a press found by Update, or a call to
 * PickNearestToPlayer, then ends in Pick, which starts one zone and the button's cool-down. From
 * there `isAffectZoneWorking` stays set until FinishAffect is called. Start must have hidden the
 * zones first, so that they appear only for a choice.
 */
#include "world/AffectZoneManager.h"

#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/components/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"
#include "player/PlayerController.h"
#include "world/AffectZone.h"
#include "world/AffectZoneButton.h"

#include <algorithm>

REGISTER_COMPONENT(AffectZoneManager);

void AffectZoneManager::Awake() {
    instance.Claim(*this);
}

void AffectZoneManager::Start() {
    for (AffectZone* zone : platform::FindObjectsOfType<AffectZone>()) Register(*zone);
    ShowZones(false);
}

void AffectZoneManager::Register(AffectZone& zone) {
    // A zone can come both from the level data and from the search in Start; comparing addresses
    // keeps it listed once.
    if (std::find(affectZoneList.begin(), affectZoneList.end(), &zone) != affectZoneList.end()) return;
    affectZoneList.emplace_back(&zone);
}

void AffectZoneManager::ShowZones(bool show) {
    // Entries of destroyed zones stay in the list and read as null, so they are passed over.
    for (const auto& listed : affectZoneList)
        if (AffectZone* zone = listed.Get()) zone->gameObject()->SetActive(show);
}

void AffectZoneManager::ActiveZone(AffectZoneType type, AffectZoneButton* button) {
    // While a choice is open a further request is dropped, so the first effect and its button stay
    // paired.
    if (isChecking) return;
    pickedBtn.Reset(button);
    affectType = type;
    isChecking = true;
    ShowZones(true);
}

void AffectZoneManager::Update() {
    if (!isChecking) return;
    for (const platform::Pointer& pointer : platform::Input::Pointers()) {
        // Only the moment of touching down counts; a finger already resting on the screen picks
        // nothing.
        if (pointer.phase != platform::PointerPhase::Down) continue;
        if (PressIsForTheInterface(pointer)) continue;
        if (AffectZone* zone = ZoneAt(pointer.position)) {
            Pick(*zone);
            // Leaves at once, because Pick has closed the choice: a second finger landing in the
            // same frame must not start another zone.
            return;
        }
    }
}

bool AffectZoneManager::PressIsForTheInterface(const platform::Pointer& pointer) {
    const platform::UiSystem* ui = platform::UiSystem::Current();
    if (!ui || !ui->PointerOverUi(pointer.id)) return false;
    // A press on a button or panel belongs to the interface, not to the ground under it. The joystick's
    // catch area is see-through and spans the lower left of the screen, right over the walking band: a
    // press there while the zones are offered is meant for the ground.
    const platform::Graphic* widget = ui->Raycast(pointer.position * platform::Camera::ScreenPixelScale());
    // With the pointer over the interface but no widget found, the press still counts as the
    // interface's. A widget with alpha 0 lets it through to the ground.
    return !widget || widget->color.a > 0;
}

AffectZone* AffectZoneManager::ZoneAt(platform::Vector2 inputPoint) {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return nullptr;
    const platform::Vector3 world =
        camera->ScreenToWorldPoint(platform::Camera::InputToScreenPoint(inputPoint));
    // The tiny circle acts as a point. Colliders without a zone are skipped, so something standing
    // on the ground there does not block the pick.
    for (platform::Collider2D* collider : platform::Physics2D::OverlapCircleAll(world.XY(), 0.01f))
        if (auto* zone = collider->GetComponent<AffectZone>()) return zone;
    return nullptr;
}

void AffectZoneManager::PickNearestToPlayer() {
    if (!isChecking) return;
    const GameManager* level = GameManager::Instance();
    const PlayerController* player = level ? level->Player.Get() : nullptr;
    if (!player) return;
    const platform::Vector2 at = player->transform()->position().XY();
    AffectZone* nearest = nullptr;
    float best = 0;
    for (const auto& listed : affectZoneList) {
        AffectZone* zone = listed.Get();
        // Showing a zone sets its own switch alone; one under a switched-off parent is still not
        // on offer.
        if (!zone || !zone->gameObject()->activeInHierarchy()) continue;
        platform::Vector2 centre = zone->transform()->position().XY();
        if (const auto* collider = zone->GetComponent<platform::Collider2D>())
            centre = collider->bounds().center;
        const float distance = (centre - at).Magnitude();
        // The first candidate is taken whatever its distance, so the starting 0 in `best` is never
        // compared. On a tie the zone listed earlier wins.
        if (!nearest || distance < best) {
            nearest = zone;
            best = distance;
        }
    }
    if (nearest) Pick(*nearest);
}

void AffectZoneManager::Pick(AffectZone& zone) {
    // This hides the chosen zone as well, so it has to be switched on again before its effect
    // starts.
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
