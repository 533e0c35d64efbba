#pragma once

#include "core/GameState.h"
#include "core/IListener.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneInstance.h"

#include <cstddef>
#include <string_view>
#include <vector>

class PlayerController;

// The spine of one level being played: its state, its player and the receivers of its events. Every
// level scene holds one; a reload of the scene makes a new one.
class GameManager : public platform::Component {
public:
    // The manager of the current level scene; null when no level is loaded.
    static GameManager* Instance() { return instance.Get(); }
    // The level is being played. Only then do the controls of play act or charge: moving, firing, the
    // blade, swapping guns, grenades, rockets, boosts and effect zones, from the screen, keys or pads.
    static bool IsPlaying() { return instance && instance->State == GameState::Playing; }

    GameState State = GameState::Menu;
    // Stars earned by this level's win (LevelStars), taken when the player reaches the exit; 0 until then.
    int levelStarGot = 0;
    // The level's tally for the victory screen: enemies killed and coins picked up since the scene began.
    int kills = 0;
    int coinsCollected = 0;
    // Receivers in broadcast order. Entries are references, not owners: a destroyed receiver is skipped
    // and forgotten. Appending directly is allowed (projectiles do); remove only through RemoveListener,
    // which keeps a broadcast under way in step with the list.
    std::vector<platform::Ref<IListener>> listeners;
    platform::Ref<PlayerController> Player;

    // Every active component that implements IListener is appended without a duplicate check, so a
    // receiver that registered itself before the start hears every later event twice.
    void StartGame();
    void Gamepause();
    void UnPause();
    // A second call only forces the time scale and mutes the music again.
    void GameOver();
    // No guard: a second call repeats everything, the broadcast included.
    void Victory();
    // The player has reached the helicopter: the stars and the playing time are taken now, while the
    // health left is still what the player fought with. Victory takes them too when nothing did before.
    void ReachExit();
    // Game time from the start of play to the exit (or to now while the level runs); 0 before the start.
    float PlayedSeconds() const;
    void AddListener(IListener* listener);
    // Removes the first occurrence only.
    void RemoveListener(IListener* listener);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    // A broadcast under way: the next entry to reach and the end of the entries it was sent to.
    struct Walk {
        std::size_t next;
        std::size_t end;
    };

    void Broadcast(void (IListener::*event)());
    void ForgetDestroyedListeners();
    void ReadDevelopmentKeys();

    static inline platform::SceneInstance<GameManager> instance;
    double playStartTime = -1;
    double exitTime = -1;
    std::vector<Walk*> walks; // innermost last; a receiver may start another broadcast
};
