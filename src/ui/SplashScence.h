#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <string_view>

// The logo scene's start-up: waits for the advert service's start-up pass, then replaces the logo scene
// with the home scene "Game".
class SplashScence : public platform::Component {
public:
    // The advert start-up normally ends on its first result; past this many real seconds the game goes
    // on without it, so a service that never answers cannot hold the player at the logo.
    static constexpr float startUpLimit = 10;

    void PlayGame();
    bool Continued() const { return continued; }

    void Start() override;
    std::string_view TypeName() const override;

private:
    void Continue();
    platform::Routine StartUpLimitCo();

    bool continued = false;
};
