#pragma once

#include <set>
#include <string>
#include <vector>

namespace levelcheck {

// The checks that need no play: every level template and every template it reaches loads without a
// warning or an error, every template asked of the pool is in the level scene's preload list, and every
// wave entry names enemy templates. Works on the resources folder set with platform::Resources::SetRoot.
class LevelAudit {
public:
    // Reads the level scene's preload list and checks the scene's own objects, the pooled templates and
    // every gun (the weapon choice can put any of them in the player's hands).
    explicit LevelAudit(std::string levelScene = "Playing");

    const std::vector<std::string>& SceneProblems() const { return sceneProblems; }
    const std::set<std::string>& Preloaded() const { return preloaded; }

    // Problems of "Levels/Level <number>", one line each; empty when the level is sound.
    std::vector<std::string> CheckLevel(int number) const;

    // Preloaded templates that nothing seen so far takes from the pool: the scene's own objects, the
    // pooled templates, the guns and every level checked. Meaningful once every level has been checked.
    std::vector<std::string> UntakenPooled() const;

    // Numbers of the level templates under Levels/, ascending.
    static std::vector<int> LevelNumbers();

private:
    std::string sceneName;
    std::set<std::string> preloaded;
    std::set<std::string> sceneTemplates; // already checked with the scene
    std::vector<std::string> sceneProblems;
    std::string countdownProblem; // why a timed level would show no countdown
    mutable std::set<std::string> takenFromPool;
};

} // namespace levelcheck
