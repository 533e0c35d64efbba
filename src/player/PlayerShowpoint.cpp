/*
 * Moves the player to this object's position from a coroutine begun in Start; without a level or a
 * registered player it quietly does nothing.
 */
#include "player/PlayerShowpoint.h"

#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "player/FrameWait.h"
#include "player/PlayerController.h"

REGISTER_COMPONENT(PlayerShowpoint);

void PlayerShowpoint::Start() {
    StartCoroutine(PlacePlayerCo());
}

platform::Routine PlayerShowpoint::PlacePlayerCo() {
    co_await WaitForNextFrameCo();
    auto* level = GameManager::Instance();
    if (PlayerController* player = level ? level->Player.Get() : nullptr)
        player->transform()->SetPosition(transform()->position());
}
