/*
 * Ends the level when the player reaches the helicopter, and handles its engine sound and its
 * coming and going. Show and Hide switch sound, animation and colliders together under
 * `isShowing`. The player's first contact sets `isWorking` and starts ProceedFinishLevelCo, which
 * waits for the escorted person, if there is one, before flying off and declaring victory. Later
 * contacts serve to take that person aboard, which is what releases the wait.
 */
#include "world/HellicopterFinishPoint.h"

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "platform/anim/Animator.h"
#include "platform/audio/ClipField.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "player/PlayerController.h"
#include "player/RocketManager.h"
#include "world/BabeFollower.h"

#include <cmath>

REGISTER_COMPONENT(HellicopterFinishPoint);

namespace {

PlayerController* LevelPlayer() {
    auto* level = GameManager::Instance();
    return level ? level->Player.Get() : nullptr;
}

// Colliders may sit on a child of the object that carries the behaviour.
bool BelongsTo(platform::GameObject* part, platform::GameObject* owner) {
    // The null checks matter because two nulls would otherwise compare as equal.
    return part && owner && (part == owner || part->transform()->IsChildOf(owner->transform()));
}

} // namespace

void HellicopterFinishPoint::Awake() {
    instance.Claim(*this);
    if (!helliAnim) helliAnim.Reset(GetComponent<platform::Animator>());
    // The helicopter counts as present from the outset, so Show has no effect until Hide has been
    // called.
    isShowing = true;
    audioSource = std::make_unique<platform::AudioChannel>("helicopter");
    audioSource->SetClip(soundFX);
    audioSource->SetLoop(true);
    // The loop starts silent; Update raises the volume by distance once the level is playing.
    audioSource->SetVolume(0);
    audioSource->Play();
}

void HellicopterFinishPoint::Start() {
    // A rig-built helicopter gets its animator when its rig wakes, which may come after this one.
    if (!helliAnim) helliAnim.Reset(GetComponent<platform::Animator>());
    if (helliAnim) helliAnim->SetBool("show", isShowing);
}

void HellicopterFinishPoint::OnDestroy() {
    // The other methods test the channel for null before using it, so they can still run after
    // this.
    audioSource.reset();
}

void HellicopterFinishPoint::Update() {
    auto* level = GameManager::Instance();
    PlayerController* player = LevelPlayer();
    // Outside play the volume keeps its last value, so the engine goes on sounding through the
    // finish until ProceedFinishLevelCo mutes it.
    if (!level || level->State != GameState::Playing || !isShowing || !player || !audioSource) return;
    const float distance = std::abs(transform()->position().x - player->transform()->position().x);
    float volume = 0;
    // At 5 units the engine plays at 0.8, at 12 units at 0.3 and at 20 not at all. The sound
    // setting is read every frame, so switching it takes effect during play.
    if (distance <= 15 && GlobalValue::isSound) volume = distance > 8 ? 0.3f : 0.8f;
    audioSource->SetVolume(volume);
}

void HellicopterFinishPoint::Show() {
    if (isShowing) return;
    isShowing = true;
    if (audioSource) {
        audioSource->Play();
        audioSource->SetVolume(GlobalValue::isSound ? 0.8f : 0.0f);
    }
    StartCoroutine(FireRocketCo());
    if (helliAnim) helliAnim->SetBool("show", true);
    SetContactArea(true);
}

void HellicopterFinishPoint::Hide() {
    if (!isShowing) return;
    isShowing = false;
    if (audioSource) audioSource->Pause(true);
    if (helliAnim) helliAnim->SetBool("show", false);
    // Boarding does not ask whether the helicopter is there, so while it is away it must be out of reach.
    SetContactArea(false);
}

void HellicopterFinishPoint::SetContactArea(bool reachable) {
    for (auto* area : GetComponents<platform::Collider2D>()) area->SetEnabled(reachable);
}

platform::Routine HellicopterFinishPoint::FireRocketCo() {
    // Both Show and the player's contact start this; the flag lets just the first of them fire the
    // three rockets, 0.2 seconds apart.
    if (isFireRocket) co_return;
    isFireRocket = true;
    for (int i = 0; i < 3; ++i) {
        if (auto* rockets = RocketManager::Instance()) rockets->FireRocket();
        co_await platform::WaitSeconds(0.2f);
    }
}

void HellicopterFinishPoint::OnTriggerEnter2D(platform::Collider2D* other) {
    platform::GameObject* entering = other ? other->gameObject() : nullptr;
    if (!entering) return;
    // The player is already aboard. Switching the escorted person off here counts as boarding and
    // ends the wait in ProceedFinishLevelCo.
    if (isWorking) {
        if (auto* person = entering->GetComponentInParent<BabeFollower>())
            person->gameObject()->SetActive(false);
        return;
    }
    PlayerController* player = LevelPlayer();
    // Anyone else arriving before the player, the escorted person included, is ignored.
    if (!player || !BelongsTo(entering, player->gameObject())) return;
    StartCoroutine(FireRocketCo());
    // Set before the finish starts, so a second collider of the player cannot start it twice.
    isWorking = true;
    if (sign) sign->SetActive(false);
    StartCoroutine(ProceedFinishLevelCo());
}

platform::Routine HellicopterFinishPoint::ProceedFinishLevelCo() {
    if (auto* level = GameManager::Instance()) {
        level->ReachExit();
        // Leaving the Playing state also stops Update from changing the volume during the
        // sequence.
        level->State = GameState::Success;
    }
    if (PlayerController* player = LevelPlayer()) player->gameObject()->SetActive(false);
    if (auto* person = platform::FindObjectOfType<BabeFollower>()) {
        person->MoveToHelicopter(
            platform::Vector2{transform()->position().x, transform()->position().y - 0.5f});
        // The wait spans many frames in which the person may be destroyed; the Ref then turns null
        // and the loop ends, where a raw pointer would dangle.
        platform::Ref<platform::GameObject> boarding(person->gameObject());
        while (boarding && boarding->activeInHierarchy()) co_await platform::NextFrame();
    }
    // Counted from boarding, the helicopter leaves after about 1 second, victory follows at 2 and
    // the engine falls silent at 3.
    co_await platform::WaitSeconds(1);
    if (helliAnim) helliAnim->SetTrigger("flyaway");
    co_await platform::WaitSeconds(1);
    if (auto* level = GameManager::Instance()) level->Victory();
    co_await platform::WaitSeconds(1);
    if (audioSource) audioSource->SetVolume(0);
}

void HellicopterFinishPoint::Describe(platform::FieldVisitor& v) {
    v.Field("helliAnim", helliAnim);
    v.Field("sign", sign);
    platform::DescribeClip(v, "soundFX", soundFX);
}
