#pragma once

#include "core/IListener.h"
#include "game/bot/BotSenses.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <string_view>
#include <vector>

class Enemy;

namespace game {

// The built-in player of headless runs. It works the level through the same pad, buttons and taps a
// person uses: it starts the level, walks on, fights with every weapon it carries, guards the fence or
// the rescued person, picks things up when they are close and boards the helicopter. It is a general
// player: it reads the level in front of it and knows no level by heart.
class BotPlayer : public platform::Component, public IListener {
public:
    void ISuccess() override;
    void IGameOver() override;

    void Update() override;
    void OnDestroy() override;
    std::string_view TypeName() const override { return "BotPlayer"; }

private:
    // The mission panel waits for its start button; a person takes a moment to read it.
    void StartWhenReady();
    void Play(const BotSight& sight);
    const BotSight::Foe* ChooseFoe(const BotSight& sight);
    platform::Vector2 Fight(const BotSight& sight, const BotSight::Foe& foe);
    void Shoot(const BotSight& sight);
    void UseSupport(const BotSight& sight);
    void UseEffectZone(const BotSight& sight);
    void TapZone(const BotSight& sight);
    // Somewhere to go when nothing needs shooting (with itemsOnly, only a pickup close by); false when
    // there is nowhere better to be.
    bool Errand(const BotSight& sight, bool itemsOnly, platform::Vector2& goal) const;
    // A badly hurt player breaks off the fight for a heart close by; false when there is none.
    bool HeartErrand(const BotSight& sight, platform::Vector2& goal) const;
    // Gives up a goal that it stops getting closer to.
    void WatchErrand(const BotSight& sight, platform::Vector2 goal);
    platform::Vector2 Towards(const BotSight& sight, platform::Vector2 goal) const;
    platform::Vector2 KeepOffFence(const BotSight& sight, platform::Vector2 stick) const;
    platform::Vector2 Unstick(const BotSight& sight, platform::Vector2 stick);
    void LiftFinger();

    int frames = 0;
    double levelStart = 0;
    bool begun = false;
    int outcomeFrame = -1;
    int shootingFrames = 0;
    int retreatFrames = 0;
    float retreatSide = 1;
    double lastGrenade = -100;
    double lastRocket = -100;
    double lastZone = -100;
    int zoneWaitFrames = 0;
    bool fingerDown = false;
    platform::Vector2 fingerAt;
    platform::Vector2 lastAt;
    int stuckFrames = 0;
    int sidestepFrames = 0;
    platform::Vector2 sidestep;
    int sidesteps = 0;
    bool sawItems = false;
    std::vector<BotSight::Item> lastItems;
    platform::Ref<Enemy> currentFoe;
    platform::Vector2 errandGoal;
    float errandBest = 0;
    int errandFrames = 0;
    std::vector<platform::Vector2> givenUp;
};

} // namespace game
