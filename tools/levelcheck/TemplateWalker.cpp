/*
 * Checks templates depth first: a template's components are rebuilt from its document, their
 * references collected, and each existing target walked in turn. `visited` is shared by the whole
 * walk, so templates that name each other end the recursion instead of looping. Problems go to the
 * caller's list, prefixed with the template and, where known, the component and field they came
 * from.
 */
#include "TemplateWalker.h"

#include "DirectCopies.h"
#include "ReferenceCollector.h"
#include "enemies/Enemy.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/JsonFieldLoader.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "world/EnemyWave.h"
#include "world/LevelEnemyManager.h"
#include "world/WaveTrigger.h"

namespace levelcheck {

namespace {

// Builds a detached component just to read its fields. The factory held by the description wins
// over a registry lookup by type name.
std::unique_ptr<platform::Component> LoadComponent(const platform::Template& owner,
                                                   const platform::TemplateComponent& described) {
    auto factory = described.factory ? described.factory : platform::ComponentRegistry::Find(described.type);
    if (!factory || !described.entry) return nullptr; // the template's own load reports unknown types
    auto component = factory();
    // Quiet: the template's load has reported its field problems already.
    platform::JsonFieldLoader loader(owner.Document(), *described.entry, described.type, nullptr, nullptr);
    loader.IgnoreKeys({"type", "enabled"});
    loader.Load(*component);
    return component;
}

} // namespace

// Also returns nullptr, with no new problem, for a path already visited or skipped, so a null
// result alone doesn't mean a failed load.
const platform::Template* TemplateWalker::Walk(const std::string& path) {
    // Marked before loading, so a template that reaches itself through its own contents stops
    // here.
    if (!visited.insert(path).second) return nullptr;
    std::shared_ptr<const platform::Template> found;
    {
        // The capture ends with this block, before the tree is walked, so messages from templates
        // loaded further down are not put under this path.
        platform::LogCapture capture;
        found = platform::Resources::Load(path);
        for (const auto& entry : capture.Entries())
            if (entry.level != platform::LogLevel::Info) problems.push_back(path + ": " + entry.message);
    }
    if (!found) {
        problems.push_back(path + ": does not load");
        return nullptr;
    }
    // Holds the template for the walker's lifetime, which keeps the returned raw pointer valid.
    loaded.push_back(found);
    WalkTree(*found, found->Root());
    return found.get();
}

void TemplateWalker::WalkTree(const platform::Template& owner, const platform::TemplateNode& node) {
    for (const auto& described : node.components) WalkComponent(owner, described);
    if (node.placed) Walk(node.placed->Path());
    for (const auto& child : node.children) WalkTree(owner, child);
}

void TemplateWalker::WalkComponent(const platform::Template& owner,
                                   const platform::TemplateComponent& described) {
    auto component = LoadComponent(owner, described);
    if (!component) return;
    const std::string where = owner.Path() + ": " + described.type;
    if (auto* trigger = dynamic_cast<WaveTrigger*>(component.get()))
        CheckWave(where, trigger->enemyWave, true);
    // A trigger must have a wave, while a level manager may leave its own empty.
    if (auto* manager = dynamic_cast<LevelEnemyManager*>(component.get()))
        CheckWave(where, manager->enemyWave, false);
    for (const auto& reference : ReferenceCollector::Collect(*component)) {
        const std::string field = where + "." + reference.field;
        if (!platform::Resources::Exists(reference.path)) {
            problems.push_back(field + " names no template '" + reference.path + "'");
            // A missing template is reported once here and not walked, which would add a second
            // problem for it.
            continue;
        }
        // Fields that are copied directly need no pool, so only the others must be in the
        // preloaded set. The target is walked either way.
        if (!IsCopiedDirectly(*component, reference.field) && !preloaded.contains(reference.path))
            problems.push_back(field + " takes '" + reference.path +
                               "' from the pool, but the level scene does not preload it");
        Walk(reference.path);
    }
}

void TemplateWalker::CheckWave(const std::string& where, const EnemyWave& wave, bool required) {
    if (wave.enemySpawns.empty()) {
        if (required) problems.push_back(where + ": the wave has no entries");
        return;
    }
    for (size_t i = 0; i < wave.enemySpawns.size(); ++i) {
        const auto& entry = wave.enemySpawns[i];
        // Entries are counted from 1 in messages.
        const std::string at = where + " entry " + std::to_string(i + 1);
        if (entry.enemy.empty()) problems.push_back(at + " names no enemy");
        if (entry.numberEnemy < 1) problems.push_back(at + " creates no enemy (numberEnemy < 1)");
        if (entry.rateMin > entry.rateMax) problems.push_back(at + " has rateMin above rateMax");
        for (const auto& enemy : entry.enemy) {
            // The collector leaves out empty paths, so they are reported here. A path that names
            // no template is left to the reference loop in WalkComponent, which avoids reporting
            // it twice.
            if (enemy.path().empty())
                problems.push_back(at + " has an empty enemy template");
            else if (platform::Resources::Exists(enemy.path()) && !IsEnemyTemplate(enemy.path()))
                problems.push_back(at + ": '" + enemy.path() + "' has no Enemy component at its root");
        }
    }
}

// Looks at the root's effective components only, so an Enemy on a child doesn't count. The cast
// also accepts classes derived from Enemy.
bool TemplateWalker::IsEnemyTemplate(const std::string& path) {
    Walk(path); // first, so its load problems are caught
    // Loaded again because Walk gives nullptr for a template it has visited before.
    auto found = platform::Resources::Load(path);
    if (!found) return false;
    for (const auto& described : found->Root().EffectiveComponents()) {
        auto factory =
            described.factory ? described.factory : platform::ComponentRegistry::Find(described.type);
        if (factory && dynamic_cast<Enemy*>(factory().get())) return true;
    }
    return false;
}

} // namespace levelcheck
