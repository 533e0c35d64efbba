#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {
class Template;
struct TemplateNode;
struct TemplateComponent;
} // namespace platform

struct EnemyWave;

namespace levelcheck {

// What a walk saw that the rules of a whole level need.
struct WalkFacts {
    std::set<std::string> takenFromPool; // templates some field takes from the pool
    int burrowingEntries = 0;            // wave entries whose enemies come up inside the view
    bool burrowWarning = false;          // a LevelEnemyManager names its ground-crack warning
    bool timed = false;                  // a LevelWave whose helicopter waits for the countdown
};

// Follows a template through everything it places and names, loading each template once with the log
// captured, and notes every problem found on the way.
class TemplateWalker {
public:
    TemplateWalker(const std::set<std::string>& preloaded, std::vector<std::string>& problems)
        : preloaded(preloaded), problems(problems) {}

    // Templates taken as checked already (the scene's own).
    void Skip(const std::set<std::string>& paths) { visited.insert(paths.begin(), paths.end()); }
    const std::set<std::string>& Visited() const { return visited; }
    const WalkFacts& Facts() const { return facts; }

    // Loads and walks a template; nullptr (with a problem) when it does not load.
    const platform::Template* Walk(const std::string& path);
    void WalkTree(const platform::Template& owner, const platform::TemplateNode& node);

private:
    void WalkComponent(const platform::Template& owner, const platform::TemplateComponent& described,
                       bool overrides);
    void CheckWave(const std::string& where, const EnemyWave& wave, bool required);
    bool IsEnemyTemplate(const std::string& path);
    void CheckDepthSorted(const platform::Template& found);

    const std::set<std::string>& preloaded;
    std::vector<std::string>& problems;
    std::set<std::string> visited;
    WalkFacts facts;
    std::vector<std::shared_ptr<const platform::Template>> loaded;
};

} // namespace levelcheck
