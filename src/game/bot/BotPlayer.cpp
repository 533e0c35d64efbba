#include "game/bot/BotPlayer.h"

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "enemies/Enemy.h"
#include "game/bot/BotPad.h"
#include "game/bot/BotRun.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/components/Camera.h"
#include "player/GrenadeBtn.h"
#include "player/GunManager.h"
#include "player/GunTypeID.h"
#include "player/PlayerController.h"
#include "player/PlayerMeleeWeapon.h"
#include "player/RocketBtn.h"
#include "player/ShootingMethob.h"
#include "ui/MenuManager.h"
#include "world/AffectZone.h"
#include "world/AffectZoneButton.h"
#include "world/AffectZoneManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace game {
namespace {

using platform::Vector2;
using Button = BotPad::Button;

constexpr int startDelayFrames = 60;
constexpr double stallSeconds = 600;
constexpr float approachBeyond = 6.5f; // closer than this, it stands and shoots
constexpr float meleeReach = 1.3f;     // nearer than this, the blade is quicker than the gun
constexpr int gunTurnFrames = 300;     // shooting time with one gun before taking the next
constexpr float groupReach = 7;        // a grenade flies about this far
constexpr double grenadeGap = 2.5, rocketGap = 5, zoneGap = 4;
constexpr std::int64_t fingerId = 7100; // far from the window layer's finger ids
constexpr float itemReach = 8;          // pickups further than this are not worth the walk
constexpr int errandPatienceFrames = 90;
constexpr float hurtFraction = 0.35f; // below this much health a heart nearby beats any foe
constexpr float heartReach = 10;
constexpr int toughHealth = 900;
constexpr float foeSwitchMargin = 2;
constexpr float kiteDistance = 2.6f; // the longest blow of a ground enemy reaches about 2
constexpr float bossKiteDistance = 4.5f;
constexpr float retreatLength = 3;
constexpr int retreatFramesEach = 15;
constexpr float edgeRoom = 3; // enemies walk in at the edges of the view

BotPad& Pad() {
    return BotRun::Current()->pad();
}

float Sign(float value) {
    return value < 0 ? -1.0f : 1.0f;
}

Vector2 ClampLength(Vector2 value) {
    const float length = value.Magnitude();
    return length > 1 ? value * (1 / length) : value;
}

// Every carried gun is empty: only the blade is left.
bool OutOfAmmunition(const BotSight& sight) {
    GunManager* armoury = GunManager::Instance();
    if (!armoury || !sight.player) return false;
    for (const auto& carried : armoury->listGunPicked)
        if (const GunTypeID* gun = carried.Get(); gun && gun->bullet() > 0) return false;
    return !armoury->listGunPicked.empty();
}

// A dual gun fired a moment ago has its second volley on the way; taking the blade now would call it off.
bool SecondVolleyDue(const PlayerController& player) {
    const GunTypeID* gun = player.gunTypeID.Get();
    if (!gun || !gun->dualShot || player.weaponState != WEAPON_STATE::GUN) return false;
    return platform::Time::time < player.lastTimeShooting + gun->fireSecondGunDelay + 1.0 / 60;
}

// A boss: worth every grenade, rocket and zone at hand, to its last breath.
bool Tough(const BotSight::Foe& foe) {
    return foe.enemy->health >= toughHealth;
}

bool ToughFoeInView(const BotSight& sight) {
    return std::any_of(sight.foes.begin(), sight.foes.end(), Tough);
}

// A player pressed against the fence cannot walk away from it again.
bool NearFence(const BotSight& sight, Vector2 at) {
    if (!sight.wardBlocks) return false;
    platform::Bounds around = sight.wardBounds;
    around.Expand(1.0f);
    return around.Contains(at);
}

// Input coordinates (window units, top-left origin, y down) of a world point.
Vector2 InputPointOf(Vector2 world) {
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return {};
    const platform::Vector3 screen = camera->WorldToScreenPoint(platform::Vector3{world.x, world.y, 0});
    // The input-to-screen map is affine; invert it from two points.
    const platform::Vector3 origin = platform::Camera::InputToScreenPoint(Vector2{0, 0});
    const platform::Vector3 unit = platform::Camera::InputToScreenPoint(Vector2{1, 1});
    const float sx = unit.x - origin.x, sy = unit.y - origin.y;
    if (sx == 0 || sy == 0) return {};
    return Vector2{(screen.x - origin.x) / sx, (screen.y - origin.y) / sy};
}

int CountNear(const BotSight& sight, Vector2 at, float reachX, float reachY) {
    int count = 0;
    for (const auto& foe : sight.foes)
        if (std::fabs(foe.centre.x - at.x) <= reachX && std::fabs(foe.centre.y - at.y) <= reachY) ++count;
    return count;
}

} // namespace

void BotPlayer::ISuccess() {
    if (BotRun* run = BotRun::Current(); run && !run->OutcomeTaken()) {
        run->LevelEnded(true, platform::Time::time);
        outcomeFrame = frames;
    }
}

void BotPlayer::IGameOver() {
    if (BotRun* run = BotRun::Current(); run && !run->OutcomeTaken()) {
        run->LevelEnded(false, platform::Time::time);
        outcomeFrame = frames;
    }
}

void BotPlayer::OnDestroy() {
    LiftFinger();
    if (BotRun::Current()) Pad().ReleaseAll();
}

void BotPlayer::Update() {
    BotRun* run = BotRun::Current();
    if (!run) return;
    ++frames;
    run->WatchCoins(GlobalValue::SavedCoins());
    if (outcomeFrame >= 0) {
        if (frames == outcomeFrame + 1) {
            LiftFinger();
            Pad().ReleaseAll();
            run->AfterOutcome();
        }
        return;
    }
    if (frames == 1) levelStart = platform::Time::time;
    // A run over every level must not hang on one that the bot cannot finish.
    if (run->settings().allLevels && platform::Time::time - levelStart > stallSeconds) {
        run->LevelStalled();
        outcomeFrame = frames;
        return;
    }
    StartWhenReady();
    auto* level = GameManager::Instance();
    if (!run->settings().play) return;
    if (!level || level->State != GameState::Playing) {
        Pad().ReleaseAll();
        return;
    }
    LiftFinger();
    // Pickups lie still: a look every few frames is enough.
    const bool freshItems = frames % 10 == 0 || !sawItems;
    BotSight sight = LookAtLevel(freshItems);
    if (freshItems)
        sawItems = true;
    else
        sight.items = lastItems;
    Play(sight);
    lastItems = std::move(sight.items);
    Pad().Send();
}

void BotPlayer::StartWhenReady() {
    if (begun || frames < startDelayFrames) return;
    auto* level = GameManager::Instance();
    MenuManager* menu = MenuManager::Instance();
    if (!level || !menu || level->State != GameState::Menu) return;
    begun = true;
    menu->BeginGame();
}

void BotPlayer::Play(const BotSight& sight) {
    if (!sight.player) {
        Pad().SetStick({});
        return;
    }
    Vector2 stick;
    Vector2 goal;
    Pad().Hold(Button::Shoot, false);
    if (const BotSight::Foe* foe = ChooseFoe(sight)) {
        const bool calm = CountNear(sight, sight.playerAt, 6, 3) == 0 &&
                          (!sight.hasWard || CountNear(sight, sight.wardAt, 6, 3) == 0);
        if (HeartErrand(sight, goal) || ((calm || OutOfAmmunition(sight)) && Errand(sight, true, goal))) {
            stick = Towards(sight, goal);
            WatchErrand(sight, goal);
        } else {
            stick = Fight(sight, *foe);
            UseSupport(sight);
            UseEffectZone(sight);
        }
    } else if (Errand(sight, false, goal)) {
        stick = Towards(sight, goal);
        WatchErrand(sight, goal);
    }
    Pad().SetStick(Unstick(sight, KeepOffFence(sight, stick)));
}

const BotSight::Foe* BotPlayer::ChooseFoe(const BotSight& sight) {
    const BotSight::Foe* best = nullptr;
    const BotSight::Foe* held = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    float heldScore = bestScore;
    for (const auto& foe : sight.foes) {
        const float fromPlayer =
            std::fabs(foe.centre.x - sight.playerAt.x) + 1.5f * std::fabs(foe.centre.y - sight.playerAt.y);
        // The one nearest to what must be guarded comes first, unless another is at the player's throat.
        float score = fromPlayer;
        if (sight.hasWard) score = std::min(std::fabs(foe.centre.x - sight.wardAt.x), fromPlayer + 2);
        if (foe.enemy == currentFoe.Get()) {
            held = &foe;
            heldScore = score;
        }
        if (score < bestScore) {
            bestScore = score;
            best = &foe;
        }
    }
    // Switching between two foes on either side every frame would only turn the player round and round.
    if (held && heldScore < bestScore + foeSwitchMargin) best = held;
    currentFoe.Reset(best ? best->enemy : nullptr);
    return best;
}

Vector2 BotPlayer::Fight(const BotSight& sight, const BotSight::Foe& foe) {
    PlayerController& player = *sight.player;
    Vector2 stick;
    const float muzzleY = sight.playerAt.y + sight.muzzleOffset.y;
    const float wantY = platform::Mathf::Clamp(foe.centre.y - sight.muzzleOffset.y, player.limitBelowPos,
                                               player.limitAbovePos);
    const float dy = wantY - sight.playerAt.y;
    // Gently: the pad's word reaches the player a frame late, and a hard push overshoots the lane.
    if (std::fabs(dy) > 0.05f) stick.y = platform::Mathf::Clamp(dy * 2.5f, -1, 1);

    const float dx = foe.centre.x - sight.playerAt.x;
    const float side = Sign(dx);
    const float distance = std::fabs(dx);
    // Face to face, either way round will do: turning on the spot would only spin the player.
    const bool facing = player.isFacingRight() == (side > 0) || distance < 0.5f;
    // Towards it, but not up to the edge of the view, where the next ones come in.
    const float roomAhead = side > 0 ? player.limitRight - edgeRoom - sight.playerAt.x
                                     : sight.playerAt.x - (player.limitLeft + edgeRoom);
    if (distance > approachBeyond && roomAhead > 0) stick.x = side;
    if (!facing) {
        // Nobody turns at the edge of the view, only away from it: a step back first.
        const bool atEdge = side > 0 ? sight.playerAt.x >= player.limitRight - 0.05f
                                     : sight.playerAt.x <= player.limitLeft + 0.05f;
        stick.x = atEdge ? -side : side * 0.25f;
    }

    if (retreatFrames > 0) {
        --retreatFrames;
        stick.x = -retreatSide;
        return stick;
    }
    // Out of the reach of a blow, then turn and shoot again: the player is quicker than any of them.
    // Not in front of a fence, which would be left to the blows, nor with no room behind; a rescued
    // person follows the player's steps back.
    const float behind = sight.playerAt.x - side * retreatLength;
    const bool roomBehind = behind > player.limitLeft + 1 && behind < player.limitRight - 1 &&
                            CountNear(sight, {behind, sight.playerAt.y}, retreatLength, 1.5f) == 0;
    const bool bladeOnly = OutOfAmmunition(sight);
    // A boss reaches further than the rest, with its arms and with what it fires close up.
    const float keepOff = Tough(foe) ? bossKiteDistance : kiteDistance;
    if (!sight.wardBlocks && !bladeOnly && distance < keepOff && roomBehind) {
        retreatFrames = retreatFramesEach;
        retreatSide = side;
        stick.x = -side;
        return stick;
    }

    const float feetGap = std::fabs(foe.enemy->transform()->position().y - sight.playerAt.y);
    const PlayerMeleeWeapon* blade = player.playerMeleeWeapon.Get();
    const float reach = blade ? std::max(meleeReach, blade->radiusCheck + 0.4f) : 0;
    // Once the blade is out it stays out while the foe is near: every change of weapon costs a moment.
    const bool bladeOut = player.weaponState == WEAPON_STATE::MELEE;
    const bool lined = std::fabs(muzzleY - foe.centre.y) < std::max(0.25f, foe.halfHeight * 0.8f);
    const bool inReach = distance < reach && (feetGap < 0.8f || lined);
    // A loaded dual gun in hand outdoes the blade even close up: its second volley is lost to a blade.
    const GunTypeID* inHand = player.gunTypeID.Get();
    const bool dualLoaded = !bladeOut && inHand && inHand->dualShot && inHand->bullet() > 0 && lined;
    if (blade && !dualLoaded && (inReach || bladeOnly || (bladeOut && distance < reach + 1.5f))) {
        if (bladeOnly && !inReach && facing) stick.x = side; // nothing else left: go in with the blade
        if (facing && (inReach || !bladeOut) && !SecondVolleyDue(player)) Pad().Tap(Button::Melee);
        if (!inReach && facing) stick.x = side * 0.6f; // one step more and the blade reaches
        return stick;
    }
    if (facing && (lined || distance < 2)) Shoot(sight);
    return stick;
}

void BotPlayer::Shoot(const BotSight& sight) {
    PlayerController& player = *sight.player;
    if (player.weaponState == WEAPON_STATE::MELEE) {
        Pad().Tap(Button::Shoot); // back to the gun
        return;
    }
    const GunTypeID* gun = player.gunTypeID.Get();
    if (!gun) return;
    GunManager* armoury = GunManager::Instance();
    if (armoury && armoury->listGunPicked.size() > 1 && player.GunState == GunHandlerState::AVAILABLE &&
        ++shootingFrames >= gunTurnFrames) {
        shootingFrames = 0;
        Pad().Tap(Button::NextGun);
        return;
    }
    if (gun->shootingMethob == ShootingMethob::AutoShoot)
        Pad().Hold(Button::Shoot, true);
    else
        Pad().Tap(Button::Shoot);
}

void BotPlayer::UseSupport(const BotSight& sight) {
    const double now = platform::Time::time;
    const int coins = GlobalValue::SavedCoins();
    PlayerController& player = *sight.player;
    const float facing = player.isFacingRight() ? 1.0f : -1.0f;
    if (now - lastGrenade > grenadeGap) {
        const GrenadeBtn* button = sight.grenadeButton;
        const Vector2 ahead{sight.playerAt.x + facing * groupReach * 0.5f, sight.playerAt.y};
        const int grouped = CountNear(sight, ahead, groupReach * 0.5f, 1.5f);
        if (button && coins >= button->price && (grouped >= 2 || (grouped >= 1 && ToughFoeInView(sight)))) {
            Pad().Tap(Button::Grenade);
            lastGrenade = now;
            return;
        }
    }
    if (now - lastRocket > rocketGap) {
        const RocketBtn* button = sight.rocketButton;
        const bool wardInDanger =
            sight.hasWard && sight.wardHealthFraction < 0.6f && CountNear(sight, sight.wardAt, 4, 3) >= 2;
        if (button && coins >= button->price &&
            (sight.foes.size() >= 3 || wardInDanger || ToughFoeInView(sight) ||
             (sight.healthFraction < 0.5f && !sight.foes.empty()))) {
            Pad().Tap(Button::Rocket);
            lastRocket = now;
        }
    }
}

void BotPlayer::UseEffectZone(const BotSight& sight) {
    AffectZoneManager* zones = AffectZoneManager::Instance();
    if (!zones || zones->affectZoneList.empty()) return;
    if (zones->isChecking) {
        TapZone(sight);
        return;
    }
    if (zones->isAffectZoneWorking || (sight.foes.size() < 4 && !ToughFoeInView(sight)) ||
        platform::Time::time - lastZone < zoneGap)
        return;
    // Take the effects in turn, as far as their cool-downs allow.
    AffectZoneButton* pick = nullptr;
    for (AffectZoneButton* button : platform::FindObjectsOfType<AffectZoneButton>())
        if (button->allowWork && button->canUse && (!pick || button->coolDownCounter < pick->coolDownCounter))
            pick = button;
    if (!pick) return;
    pick->OnBtnClick(); // what its on-screen button does when pressed
    lastZone = platform::Time::time;
    zoneWaitFrames = 0;
}

void BotPlayer::TapZone(const BotSight& sight) {
    AffectZoneManager* zones = AffectZoneManager::Instance();
    Vector2 crowd = sight.playerAt;
    if (!sight.foes.empty()) {
        crowd = {};
        for (const auto& foe : sight.foes) crowd += foe.centre;
        crowd = crowd * (1.0f / static_cast<float>(sight.foes.size()));
    }
    // Nearest the crowd first; when a tap finds nothing there, the next attempt tries the next zone.
    std::vector<std::pair<float, const AffectZone*>> ranked;
    for (const auto& listed : zones->affectZoneList) {
        const AffectZone* zone = listed.Get();
        if (zone && zone->gameObject()->activeInHierarchy())
            ranked.emplace_back((zone->transform()->position().XY() - crowd).Magnitude(), zone);
    }
    if (ranked.empty()) return;
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const AffectZone* zone = ranked[static_cast<std::size_t>(zoneWaitFrames++ / 2) % ranked.size()].second;
    Vector2 at = zone->transform()->position().XY();
    if (const auto* collider = zone->GetComponent<platform::Collider2D>()) at = collider->bounds().center;
    fingerAt = InputPointOf(at);
    platform::Input::QueueEvent(platform::InputEvent::FingerPressed(fingerId, fingerAt));
    fingerDown = true;
}

void BotPlayer::LiftFinger() {
    if (!fingerDown) return;
    platform::Input::QueueEvent(platform::InputEvent::FingerReleased(fingerId, fingerAt));
    fingerDown = false;
}

bool BotPlayer::Errand(const BotSight& sight, bool itemsOnly, Vector2& goal) const {
    // Health first when hurt, then whatever lies close by.
    float bestDistance = OutOfAmmunition(sight) ? itemReach * 3 : itemReach;
    const bool calm = CountNear(sight, sight.playerAt, 6, 3) == 0;
    bool found = false;
    for (const auto& item : sight.items) {
        if (item.at.x < sight.player->limitLeft || item.at.x > sight.player->limitRight) continue;
        if (NearFence(sight, item.at)) continue;
        if (std::any_of(givenUp.begin(), givenUp.end(),
                        [&](Vector2 spot) { return (spot - item.at).Magnitude() < 0.3f; }))
            continue;
        float distance = (item.at - sight.playerAt).Magnitude();
        if (item.heals) distance *= sight.healthFraction < 0.6f ? 0.3f : 2.0f;
        if (item.arms && OutOfAmmunition(sight)) distance *= 0.1f; // worth a long walk
        if (!item.arms && OutOfAmmunition(sight) && !calm) continue;
        if (distance < bestDistance) {
            bestDistance = distance;
            goal = item.at;
            found = true;
        }
    }
    if (found || itemsOnly) return found;
    const PlayerController& player = *sight.player;
    const float farLeft = player.limitLeft + edgeRoom, farRight = player.limitRight - edgeRoom;
    if (sight.helicopterShowing) {
        goal = sight.helicopterAt;
        // While the view is held it does not reach the helicopter: wait inside it, not at its edge.
        if (goal.x > player.limitRight) goal = {farRight, sight.playerAt.y};
        if (goal.x < player.limitLeft) goal = {farLeft, sight.playerAt.y};
        return true;
    }
    if (sight.hasWard && sight.wardAt.x < sight.playerAt.x - 12) {
        goal = sight.wardAt; // never leave what must be guarded far behind
        return true;
    }
    if (sight.helicopterExists) {
        goal = {platform::Mathf::Clamp(sight.helicopterAt.x, farLeft, farRight), sight.playerAt.y};
        return std::fabs(goal.x - sight.playerAt.x) > 1;
    }
    return false;
}

bool BotPlayer::HeartErrand(const BotSight& sight, Vector2& goal) const {
    if (sight.healthFraction >= hurtFraction) return false;
    float bestDistance = heartReach;
    bool found = false;
    for (const auto& item : sight.items) {
        if (!item.heals || item.at.x < sight.player->limitLeft || item.at.x > sight.player->limitRight ||
            NearFence(sight, item.at))
            continue;
        if (std::any_of(givenUp.begin(), givenUp.end(),
                        [&](Vector2 spot) { return (spot - item.at).Magnitude() < 0.3f; }))
            continue;
        const float distance = (item.at - sight.playerAt).Magnitude();
        if (distance < bestDistance) {
            bestDistance = distance;
            goal = item.at;
            found = true;
        }
    }
    return found;
}

void BotPlayer::WatchErrand(const BotSight& sight, Vector2 goal) {
    const float distance = (goal - sight.playerAt).Magnitude();
    if ((goal - errandGoal).Magnitude() > 0.3f || distance < errandBest - 0.1f) {
        errandGoal = goal;
        errandBest = distance;
        errandFrames = 0;
    } else if (++errandFrames > errandPatienceFrames) {
        // Behind a fence or out of the band: not reachable from here.
        givenUp.push_back(goal);
        errandFrames = 0;
    }
}

Vector2 BotPlayer::Towards(const BotSight& sight, Vector2 goal) const {
    Vector2 delta = goal - sight.playerAt;
    const float y = platform::Mathf::Clamp(goal.y, sight.player->limitBelowPos, sight.player->limitAbovePos) -
                    sight.playerAt.y;
    delta.y = std::fabs(y) > 0.05f ? y : 0;
    if (std::fabs(delta.x) < 0.05f) delta.x = 0;
    return ClampLength(delta * 3);
}

Vector2 BotPlayer::KeepOffFence(const BotSight& sight, Vector2 stick) const {
    if (!sight.wardBlocks) return stick;
    const Vector2 next = sight.playerAt + stick * 0.25f;
    if (!NearFence(sight, next)) return stick;
    if (NearFence(sight, {next.x, sight.playerAt.y})) stick.x = 0;
    if (NearFence(sight, {sight.playerAt.x, next.y})) stick.y = 0;
    return stick;
}

Vector2 BotPlayer::Unstick(const BotSight& sight, Vector2 stick) {
    if (sidestepFrames > 0) {
        --sidestepFrames;
        stick = sidestep;
    } else if (stick.Magnitude() > 0.5f && (sight.playerAt - lastAt).Magnitude() < 0.005f) {
        // Walking into something: try up, down, back, in turn, for a moment each.
        if (++stuckFrames > 20) {
            stuckFrames = 0;
            sidestepFrames = 30;
            const PlayerController& player = *sight.player;
            const float towardsMiddle =
                sight.playerAt.y > (player.limitAbovePos + player.limitBelowPos) / 2 ? -1.0f : 1.0f;
            const Vector2 ways[] = {{0, towardsMiddle},
                                    {0, -towardsMiddle},
                                    {-Sign(stick.x), 0},
                                    {-Sign(stick.x), towardsMiddle}};
            sidestep = ways[sidesteps++ % 4];
        }
    } else {
        stuckFrames = 0;
    }
    lastAt = sight.playerAt;
    return stick;
}

} // namespace game
