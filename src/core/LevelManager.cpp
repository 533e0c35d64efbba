#include "core/LevelManager.h"

#include "core/GlobalValue.h"
#include "core/LevelWave.h"
#include "core/RunMode.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"

#include <string>

REGISTER_COMPONENT(LevelManager);

namespace {

// A scene file activates its objects one after another, so a level further down the file may not be
// awake yet: look at every object of the scene, switched on or not.
bool SceneHoldsALevel(const platform::GameObject& manager) {
    if (LevelWave::Instance()) return true;
    auto* engine = platform::Engine::Current();
    if (!engine) return false;
    for (auto* object : engine->AllObjects())
        if (object && !object->destroyPending() && object->scene() == manager.scene() &&
            object->GetComponent<LevelWave>())
            return true;
    return false;
}

} // namespace

void LevelManager::Awake() {
    instance.Claim(*this);
    // A level built straight into the scene wins over the chosen one, so a level can be tried out as is.
    if (SceneHoldsALevel(*gameObject())) {
        platform::Log::Error("Notice: There are a Level on this scene!");
        return;
    }
    int level = testLevelMap;
    if (RunMode::Current().LaunchedThroughLogo()) {
        level = GlobalValue::levelPlaying;
    } else {
        platform::Log::Error("PLAY GAME CORRECTLY FROM THE LOGO SCENE");
    }
    const std::string name = "Level " + std::to_string(level);
    auto levelTemplate = platform::Resources::Load("Levels/" + name);
    if (!levelTemplate) {
        platform::Log::Error("NO LEVEL IN RESOURCE: " + name);
        return;
    }
    platform::Instantiate(*levelTemplate, platform::Vector3{0, 0, 0}, platform::Quaternion::Identity());
}

void LevelManager::Describe(platform::FieldVisitor& v) {
    v.Field("testLevelMap", testLevelMap);
}
