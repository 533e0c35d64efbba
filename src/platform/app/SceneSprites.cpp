/*
 * Finds the sprites a scene can need by following names, then has the library make their textures
 * in one go. FieldNames walks the fields of each live component and hands strings and templates to
 * a NameFollower, which looks them up as sprites, templates or animation files and searches the
 * files' JSON for more names. The follower's set of seen names is shared by the whole walk, so
 * objects that use the same template cost one visit.
 */
#include "platform/app/SceneSprites.h"

#include "platform/anim/AnimationLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/art/SpriteLibrary.h"
#include "platform/render/components/RenderSystem.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/JsonDocument.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Template.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_set>

namespace platform {
namespace {

// A name that can only be a file below a folder: no root, no climbing out.
bool IsPlainPath(std::string_view path) {
    // The test for two dots is on the text, not on path parts, so a name such as "a..b" is refused
    // as well.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    return path.find("..") == std::string_view::npos;
}

// Follows names the way the game resolves them: a sprite, a template ("Prefabs/HitFX"), or an animation
// file ("Rigs/Walker", a controller "Walker"); what a file holds is followed in turn, each file once.
class NameFollower {
public:
    explicit NameFollower(const SpriteLibrary& library) : library(library) {}

    void Follow(std::string_view name) {
        // The name is marked before its contents are followed, which ends cycles: if template A
        // names B and B names A, the second visit to A returns here. Names that lead nowhere are
        // marked too, so they are not looked up on disk again.
        if (name.empty() || !seen.emplace(name).second) return;
        // The order decides between equal names: a sprite wins over a template, and a template
        // over an animation file.
        if (const Sprite* sprite = library.Find(name)) {
            found.push_back(sprite);
            return;
        }
        if (!IsPlainPath(name)) return;
        if (Resources::Exists(name)) {
            // A template that exists but does not load ends the search for this name; it does not
            // fall through to the animations.
            if (auto loaded = Resources::Load(name)) FollowJson(loaded->Document().Root());
            return;
        }
        FollowAnimationFile(name);
    }

    // A template with a path goes through the seen names. One without a path has no name to mark,
    // so its document is walked each time it is met.
    void Follow(const TemplateRef& ref) {
        if (!ref.path().empty()) {
            Follow(ref.path());
        } else if (auto loaded = ref.Get()) {
            FollowJson(loaded->Document().Root());
        }
    }

    // Empties the follower, so this is the last call on it. The pointers refer to sprites found in
    // the library, which the caller must keep alive while using them.
    std::vector<const Sprite*> Take() { return std::move(found); }

private:
    // Tries every string value, whatever its key, because a file's layout is not known here;
    // ordinary text simply matches nothing. Iterating an object yields its values, so keys are not
    // followed.
    void FollowJson(const nlohmann::json& value) {
        if (value.is_string()) {
            Follow(value.get_ref<const std::string&>());
        } else if (value.is_array() || value.is_object()) {
            for (const auto& element : value) FollowJson(element);
        }
    }

    void FollowAnimationFile(std::string_view name) {
        const std::filesystem::path& root = AnimationLibrary::Root();
        if (root.empty()) return;
        // The name comes without its extension: "Rigs/Walker" becomes Rigs/Walker.json below the
        // root.
        std::filesystem::path file = root / (std::string(name) + ".json");
        // With an error code a path that cannot be examined counts as no file instead of throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return;
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // A broken file is reported where it is loaded for play; here it only names no sprites.
        if (auto document = JsonDocument::Parse(text.str(), file.string(), nullptr))
            FollowJson(document->Root());
    }

    const SpriteLibrary& library;
    std::unordered_set<std::string> seen;
    std::vector<const Sprite*> found;
};

// Reads a component's fields without changing them, handing every name and template on.
class FieldNames final : public FieldVisitor {
public:
    explicit FieldNames(NameFollower& follower) : follower(follower) {}

    void Field(std::string_view, bool&) override {}
    void Field(std::string_view, int&) override {}
    void Field(std::string_view, float&) override {}
    void Field(std::string_view, double&) override {}
    void Field(std::string_view, std::string& value) override { follower.Follow(value); }
    void Field(std::string_view, Vector2&) override {}
    void Field(std::string_view, Vector3&) override {}
    void Field(std::string_view, Color&) override {}
    void Field(std::string_view, LayerMask&) override {}
    void Field(std::string_view, TemplateRef& value) override { follower.Follow(value); }
    void Asset(std::string_view, std::string& value, std::string_view) override { follower.Follow(value); }
    void Enum(std::string_view, EnumAccess&) override {}
    // Elements come back to this same visitor, so names inside lists of records or lists of lists
    // are reached too.
    void List(std::string_view, ListAccess& field) override {
        for (std::size_t i = 0; i < field.Size(); ++i) field.VisitElement(*this, i);
    }
    void Record(std::string_view, RecordAccess& field) override { field.Describe(*this); }
    void Reference(std::string_view, RefAccess&) override {}

private:
    NameFollower& follower;
};

} // namespace

std::vector<const Sprite*> SpritesNamedBy(const Scene& scene, const SpriteLibrary& library,
                                          std::span<const std::string_view> alsoFollow) {
    NameFollower follower(library);
    // These names do not depend on scene objects, so they are followed even when there is no
    // current engine.
    for (std::string_view name : alsoFollow) follower.Follow(name);
    FieldNames visitor(follower);
    if (auto* engine = Engine::Current()) {
        for (GameObject* object : engine->AllObjects()) {
            // The engine's list can span several scenes, and objects waiting for destruction would
            // only add sprites that are about to go.
            if (!object || object->destroyPending() || object->scene() != &scene) continue;
            for (const auto& component : object->Components()) component->Describe(visitor);
        }
    }
    return follower.Take();
}

void BakeSceneSprites(const Scene& scene, std::span<const std::string_view> alsoFollow) {
    RenderSystem* render = RenderSystem::Current();
    SpriteLibrary* library = render ? render->Sprites() : nullptr;
    if (!library || !library->BakesOnDemand()) return;
    // The time covers both the search through the files and the making of the textures.
    const auto start = std::chrono::steady_clock::now();
    std::vector<const Sprite*> wanted = SpritesNamedBy(scene, *library, alsoFollow);
    library->MakeTextures(wanted, render->Device());
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Log::Info("scene " + scene.name() + ": " + std::to_string(wanted.size()) + " sprites baked at load in " +
              std::to_string(static_cast<int>(ms + 0.5)) + " ms");
}

} // namespace platform
