/*
 * Checks level templates by loading and walking them, without playing. The constructor reads the
 * preload list of the level scene, walks everything all levels share, and remembers what it
 * visited and what was taken from the pool. CheckLevel then walks one level against that list,
 * skips the shared templates and adds the level's own pool use. UntakenPooled compares the list
 * with all the use gathered so far, so it belongs after the last CheckLevel. CheckLevel is const,
 * yet it changes takenFromPool and clears the resource cache, so calls must not overlap.
 */
#include "LevelAudit.h"

#include "TemplateWalker.h"
#include "core/LevelWave.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/JsonFieldLoader.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "player/GunTemplates.h"
#include "world/SpawnSystemHelper.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace levelcheck {

namespace {

// Searches depth first, a node's own components before its children, and returns the first match.
// The pointer leads into the template, so it is valid only while that template lives.
const platform::TemplateComponent* FindComponent(const platform::TemplateNode& node, std::string_view type) {
    for (const auto& described : node.components)
        if (described.type == type) return &described;
    for (const auto& child : node.children)
        if (auto* found = FindComponent(child, type)) return found;
    return nullptr;
}

// Looks at this node alone, not at its children. Each component is built from its factory just to
// test its real type, which also finds derived classes that a comparison of type names would miss.
bool HasComponent(const platform::TemplateNode& node, bool (*accepts)(platform::Component&)) {
    for (const auto& described : node.EffectiveComponents()) {
        auto factory =
            described.factory ? described.factory : platform::ComponentRegistry::Find(described.type);
        if (factory && accepts(*factory())) return true;
    }
    return false;
}

// The countdown of a timed level is the MissionManager's text, shown through its holder; both must be
// named and the text must be the holder or inside it. Empty when the scene has such a countdown.
std::string CountdownProblem(const platform::TemplateNode& sceneRoot) {
    const auto* missions = FindComponent(sceneRoot, "MissionManager");
    if (!missions || !missions->entry) return "the level scene has no MissionManager to run the countdown";
    // A field that is absent or not a string reads as an empty path, so both cases end in the same
    // message below.
    auto path = [&](const char* field) {
        const auto found = missions->entry->find(field);
        return found != missions->entry->end() && found->is_string() ? found->get<std::string>()
                                                                     : std::string();
    };
    const std::string text = path("timerTxt");
    const std::string holder = path("TimerObj");
    if (text.empty()) return "MissionManager.timerTxt names no countdown text";
    if (holder.empty()) return "MissionManager.TimerObj names no holder to show the countdown with";
    // The slash keeps siblings with a common prefix out: for the holder "UI/Timer",
    // "UI/Timer/Text" is inside but "UI/TimerText" is not.
    if (text != holder && !text.starts_with(holder + "/"))
        return "MissionManager.timerTxt '" + text + "' is outside the holder '" + holder + "' that is shown";
    return {};
}

} // namespace

LevelAudit::LevelAudit(std::string levelScene) : sceneName(std::move(levelScene)) {
    // An already cached scene could load without repeating its warnings, and the capture below
    // would miss them.
    platform::Resources::ClearCache();
    const std::string where = "Scenes/" + sceneName;
    std::shared_ptr<const platform::Template> scene;
    {
        platform::LogCapture capture;
        scene = platform::Resources::LoadScene(sceneName);
        for (const auto& entry : capture.Entries())
            if (entry.level != platform::LogLevel::Info)
                sceneProblems.push_back(where + ": " + entry.message);
    }
    if (!scene) {
        sceneProblems.push_back(where + ": does not load");
        // The preload list and the visited set stay empty here, so CheckLevel still works but
        // compares against an empty pool.
        return;
    }
    const auto* pool = FindComponent(scene->Root(), "SpawnSystemHelper");
    if (!pool || !pool->entry) {
        sceneProblems.push_back(where + ": has no SpawnSystemHelper, so nothing can be taken from a pool");
    } else {
        // A real helper is filled from the scene's JSON, so the list is read by the game's own
        // field rules instead of a second parser.
        SpawnSystemHelper helper;
        platform::JsonFieldLoader loader(scene->Document(), *pool->entry, pool->type, nullptr, nullptr);
        loader.IgnoreKeys({"type", "enabled"});
        loader.Load(helper);
        if (helper.objectsToPreloadTimes.size() < helper.objectsToPreload.size())
            sceneProblems.push_back(where +
                                    ": objectsToPreloadTimes has fewer entries than objectsToPreload");
        // Entries without a matching count were reported once above; the bound on i keeps the loop
        // from reading past the shorter list. A repeated path is found by insert refusing it.
        for (size_t i = 0; i < helper.objectsToPreload.size(); ++i) {
            const std::string& path = helper.objectsToPreload[i].path();
            if (i < helper.objectsToPreloadTimes.size() && helper.objectsToPreloadTimes[i] < 1)
                sceneProblems.push_back(where + ": '" + path + "' is preloaded with no copies");
            if (!preloaded.insert(path).second)
                sceneProblems.push_back(where + ": '" + path + "' is in the preload list twice");
        }
    }
    // The walker gets the preload list, so the list must be complete before the first walk.
    TemplateWalker walker(preloaded, sceneProblems);
    walker.WalkTree(*scene, scene->Root());
    for (const auto& path : preloaded) walker.Walk(path);
    for (const auto& gun : GunTemplateNames()) walker.Walk(gun);
    // Taken after the scene, the pooled templates and the guns have all been walked, so that
    // CheckLevel can skip every one of them.
    sceneTemplates = walker.Visited();
    takenFromPool = walker.Facts().takenFromPool;
    countdownProblem = CountdownProblem(scene->Root());
}

std::vector<std::string> LevelAudit::CheckLevel(int number) const {
    const std::string path = "Levels/Level " + std::to_string(number);
    std::vector<std::string> problems;
    if (!platform::Resources::Exists(path)) {
        problems.push_back(path + ": no such template");
        return problems;
    }
    // Fresh loads, so each level reports every problem it reaches, not only those no earlier level had.
    platform::Resources::ClearCache();
    TemplateWalker walker(preloaded, problems);
    // Problems in shared templates were already reported with the scene and would otherwise come
    // back under each level that uses them.
    walker.Skip(sceneTemplates);
    const platform::Template* level = walker.Walk(path);
    if (level && !HasComponent(level->Root(), [](platform::Component& c) {
            return dynamic_cast<LevelWave*>(&c) != nullptr;
        }))
        problems.push_back(path + ": its root has no LevelWave, so the level has no mission");
    const WalkFacts& facts = walker.Facts();
    // The set grows over all the calls; UntakenPooled reads the sum.
    takenFromPool.insert(facts.takenFromPool.begin(), facts.takenFromPool.end());
    if (facts.burrowingEntries > 0 && !facts.burrowWarning)
        problems.push_back(
            path + ": " + std::to_string(facts.burrowingEntries) +
            " burrowing wave entries come up with no ground warning (LevelEnemyManager.dunGround)");
    // The scene's countdown fault was found once in the constructor, but it matters only to levels
    // that are timed.
    if (facts.timed && !countdownProblem.empty())
        problems.push_back(path + ": a timed level with no countdown on screen: " + countdownProblem);
    return problems;
}

std::vector<std::string> LevelAudit::UntakenPooled() const {
    std::vector<std::string> problems;
    for (const auto& path : preloaded)
        if (!takenFromPool.contains(path))
            problems.push_back("Scenes/" + sceneName + ": '" + path +
                               "' is preloaded, but nothing takes it from the pool");
    return problems;
}

// A folder that cannot be opened gives an empty list, because the error code form of the iterator
// then starts at its end.
std::vector<int> LevelAudit::LevelNumbers() {
    std::vector<int> numbers;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(platform::Resources::Root() / "Levels", ec)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() != ".json" || !stem.starts_with("Level ")) continue;
        int number = 0;
        const char* first = stem.data() + 6;
        const char* last = stem.data() + stem.size();
        auto [end, error] = std::from_chars(first, last, number);
        // The whole rest of the name must be a positive number without a leading zero, so that
        // CheckLevel builds the same file name back from it. "Level 12" gives 12, while "Level
        // 07", "Level 3b" and "Level 0" are passed over.
        if (error == std::errc() && end == last && number > 0 && stem[6] != '0') numbers.push_back(number);
    }
    // Directory order is unspecified, and main relies on ascending numbers for its search and for
    // the last level.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace levelcheck
