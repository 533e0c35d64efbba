/*
 * Walks a template depth first: its load messages, the depth-sorting rule, then each node's
 * components, the template a node places, its children, and the templates that component fields
 * name. Walk and WalkComponent call each other, and the visited set ends cycles and keeps a shared
 * template from being walked twice. Problems and facts pile up over all calls on one walker, so
 * Skip belongs before the first walk and Facts is complete only after the last.
 */
#include "TemplateWalker.h"

#include "DirectCopies.h"
#include "ReferenceCollector.h"
#include "core/LevelWave.h"
#include "enemies/Barrel.h"
#include "enemies/Enemy.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/JsonFieldLoader.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"
#include "world/EnemyWave.h"
#include "world/LevelEnemyManager.h"
#include "world/WaveTrigger.h"

namespace levelcheck {

namespace {

// Builds a component outside any scene and fills it from the template's JSON entry, so the checks
// can read typed fields instead of raw keys. The result is null for an unknown type or a component
// without an entry, and the caller passes over it.
std::unique_ptr<platform::Component> LoadComponent(const platform::Template& owner,
                                                   const platform::TemplateComponent& described) {
    auto factory = described.factory ? described.factory : platform::ComponentRegistry::Find(described.type);
    if (!factory || !described.entry) return nullptr; // the template's own load reports unknown types
    auto component = factory();
    // Quiet: the template's load has reported its field problems already.
    platform::JsonFieldLoader loader(owner.Document(), *described.entry, described.type, nullptr, nullptr);
    // These keys describe the entry itself rather than a field of the component.
    loader.IgnoreKeys({"type", "enabled"});
    loader.Load(*component);
    return component;
}

} // namespace

// Null has two meanings here: the template did not load, which adds a problem, or its path was
// visited or skipped before, which adds none.
const platform::Template* TemplateWalker::Walk(const std::string& path) {
    // The path is marked before loading, so a template that names itself, directly or through
    // others, stops here instead of recursing forever.
    if (!visited.insert(path).second) return nullptr;
    std::shared_ptr<const platform::Template> found;
    {
        // The capture covers the load alone. Were it still open during the walk below, messages
        // from nested templates could be put down to this path.
        platform::LogCapture capture;
        found = platform::Resources::Load(path);
        for (const auto& entry : capture.Entries())
            if (entry.level != platform::LogLevel::Info) problems.push_back(path + ": " + entry.message);
    }
    if (!found) {
        problems.push_back(path + ": does not load");
        return nullptr;
    }
    // Holding the shared pointer keeps the returned raw pointer valid for as long as the walker
    // lives.
    loaded.push_back(found);
    CheckDepthSorted(*found);
    WalkTree(*found, found->Root());
    return found.get();
}

void TemplateWalker::WalkTree(const platform::Template& owner, const platform::TemplateNode& node) {
    // The components of a node that places a template only override some fields of the placed ones.
    for (const auto& described : node.components) WalkComponent(owner, described, node.placed != nullptr);
    // A placed template is walked under its own path, so its problems carry that path and appear
    // once, however many nodes place it.
    if (node.placed) Walk(node.placed->Path());
    for (const auto& child : node.children) WalkTree(owner, child);
}

// Runs the checks that belong to particular component classes first, then follows each template
// the fields name.
void TemplateWalker::WalkComponent(const platform::Template& owner,
                                   const platform::TemplateComponent& described, bool overrides) {
    auto component = LoadComponent(owner, described);
    if (!component) return;
    const std::string where = owner.Path() + ": " + described.type;
    // A trigger must have wave entries, while a level manager may go without them.
    if (auto* trigger = dynamic_cast<WaveTrigger*>(component.get()))
        CheckWave(where, trigger->enemyWave, true);
    if (auto* manager = dynamic_cast<LevelEnemyManager*>(component.get())) {
        CheckWave(where, manager->enemyWave, false);
        facts.burrowWarning = facts.burrowWarning || !manager->dunGround.empty();
    }
    // An override may leave blowFX out because the placed template supplies it, so emptiness
    // counts only on a full component.
    if (auto* barrel = dynamic_cast<Barrel*>(component.get()); barrel && !overrides && barrel->blowFX.empty())
        problems.push_back(where + ": breaks with no visual (blowFX names no effect)");
    if (auto* level = dynamic_cast<LevelWave*>(component.get()))
        facts.timed = facts.timed || level->mission.showHelicopter == SHOW_HELICOPTER::Timer;
    for (const auto& reference : ReferenceCollector::Collect(*component)) {
        const std::string field = where + "." + reference.field;
        // Stopping at a missing template keeps Walk from reporting it again as one that does not
        // load.
        if (!platform::Resources::Exists(reference.path)) {
            problems.push_back(field + " names no template '" + reference.path + "'");
            continue;
        }
        const bool fromPool = !IsCopiedDirectly(*component, reference.field);
        if (fromPool) facts.takenFromPool.insert(reference.path);
        // This check stands before Walk and does not depend on visited, so each field that takes
        // an unlisted template is reported, even when that template was walked long ago.
        if (fromPool && !preloaded.contains(reference.path))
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
    // Messages count entries from 1, so index 0 reads as "entry 1".
    for (size_t i = 0; i < wave.enemySpawns.size(); ++i) {
        const auto& entry = wave.enemySpawns[i];
        const std::string at = where + " entry " + std::to_string(i + 1);
        if (entry.enemy.empty()) problems.push_back(at + " names no enemy");
        if (entry.numberEnemy < 1) problems.push_back(at + " creates no enemy (numberEnemy < 1)");
        // Equal rates pass: 2 and 2 are accepted, 3 and 2 are reported.
        if (entry.rateMin > entry.rateMax) problems.push_back(at + " has rateMin above rateMax");
        // Counts entries, not enemies: an entry with numberEnemy 5 adds 1.
        if (entry.spawnPos == SpawnPos::Middle) ++facts.burrowingEntries;
        for (const auto& enemy : entry.enemy) {
            // A path that names no template passes silently here, since the reference pass in
            // WalkComponent reports it.
            if (enemy.path().empty())
                problems.push_back(at + " has an empty enemy template");
            else if (platform::Resources::Exists(enemy.path()) && !IsEnemyTemplate(enemy.path()))
                problems.push_back(at + ": '" + enemy.path() + "' has no Enemy component at its root");
        }
    }
}

// Whatever stands in the walking band and draws itself there is drawn by its height, or a soldier further
// down the band could vanish behind it.
void TemplateWalker::CheckDepthSorted(const platform::Template& found) {
    // Only the root is examined, for its layer as well as its components; child nodes have no say
    // in this rule.
    const platform::TemplateNode& root = found.Root();
    bool inBand = false;
    for (const char* layer : {"Player", "Enemy", "Item", "Barrel"})
        inBand = inBand || root.layer == platform::LayerMask::NameToLayer(layer);
    if (!inBand) return;
    bool draws = false;
    bool sorted = false;
    // Both flags are gathered over the whole list, so the order of the components does not matter.
    for (const auto& described : root.EffectiveComponents()) {
        draws = draws || described.type == "SpriteRenderer" || described.type == "AnimatedRig";
        sorted = sorted || described.type == "SortingOrderLayer";
    }
    if (draws && !sorted)
        problems.push_back(found.Path() +
                           ": stands in the band but is not depth-sorted (no SortingOrderLayer)");
}

bool TemplateWalker::IsEnemyTemplate(const std::string& path) {
    Walk(path); // first, so its load problems are caught
    // Loaded again because Walk returns null for a path it has already visited, which says nothing
    // about the template.
    auto found = platform::Resources::Load(path);
    if (!found) return false;
    for (const auto& described : found->Root().EffectiveComponents()) {
        auto factory =
            described.factory ? described.factory : platform::ComponentRegistry::Find(described.type);
        // A bare instance is enough, as only its class matters; the cast also accepts classes
        // derived from Enemy.
        if (factory && dynamic_cast<Enemy*>(factory().get())) return true;
    }
    return false;
}

} // namespace levelcheck
