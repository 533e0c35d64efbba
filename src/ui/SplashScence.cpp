/*
 * Leaves the logo scene once, on whichever comes first: the advert callback or the time limit.
 * Without an advert service it goes on at once.
 */
#include "ui/SplashScence.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/resources/ComponentRegistry.h"
#include "services/AdsManagerControler.h"
#include "util/SingletonBehaviour.h"

REGISTER_COMPONENT(SplashScence);

// Every object of the logo scene is awake by the first frame, the advert component included.
void SplashScence::Start() {
    PlayGame();
}

void SplashScence::PlayGame() {
    auto* ads = Korvel::DesignPattern::SingletonBehaviour<AdsManagerControler>::Instance();
    if (!ads) {
        Continue();
        return;
    }
    // Started before the advert call, so the limit is already set whenever the callback comes.
    StartCoroutine(StartUpLimitCo());
    // The callback holds a Ref and checks it, since the result may come after this component is
    // gone.
    ads->FirstShowOpenAds([self = platform::Ref<SplashScence>(this)] {
        if (auto* splash = self.Get()) splash->Continue();
    });
}

platform::Routine SplashScence::StartUpLimitCo() {
    co_await platform::WaitRealSeconds(startUpLimit);
    if (continued) co_return;
    platform::Log::Warning("Advert start-up gave no result in time; going on to the home screen");
    Continue();
}

void SplashScence::Continue() {
    // Both paths may end here; the flag keeps the second from loading the scene again.
    if (continued) return;
    continued = true;
    if (auto* scenes = platform::SceneManager::Current()) scenes->LoadScene("Game");
}
