#pragma once

#include "platform/render/art/Sprite.h"
#include "platform/render/art/SpriteDefinition.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

class RenderDevice;

struct SpriteBakeOptions {
    float scale = 1;    // bakes every sprite this much larger (and keeps world sizes)
    int threads = 0;    // 0: as many as the machine has, at most 8
    bool pixels = true; // false: sizes only, nothing baked (a run that never shows a picture)
    // Keeps each sprite's vector art and bakes it only when its texture is first asked for (MakeTextures),
    // so that memory and start-up pay only for the pictures a scene shows.
    bool onDemand = false;
};

// Every sprite of the game by name, baked from the vector files under <resources>/Sprites.
class SpriteLibrary {
public:
    static constexpr const char* StyleFileName = "style.json";

    SpriteLibrary();
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // Bakes all *.json files under <resourcesDir>/Sprites, each starting from the palette and defaults
    // of Sprites/style.json; returns the number of sprites now held.
    int LoadAll(const std::filesystem::path& resourcesDir, const SpriteBakeOptions& options = {});
    // LoadAll with the files read on threads of their own while the caller goes on (a window being
    // opened, the sounds being read): the first use of the library waits for them, then holds what
    // LoadAll would have, and logs their messages as LoadAll would have, in the files' order.
    void StartLoadingAll(const std::filesystem::path& resourcesDir, const SpriteBakeOptions& options = {});
    // The folder a load started by StartLoadingAll reads, or empty when none has started.
    const std::filesystem::path& LoadingFrom() const { return loadingFrom; }
    // Bakes the sprites of one file's text; sourceName is how messages name the file.
    int LoadFromString(std::string_view json, const std::string& sourceName,
                       const SpriteBakeOptions& options = {}, const SpriteStyle& style = {});

    // nullptr when absent.
    const Sprite* Find(std::string_view name) const;
    std::size_t Count() const {
        Settle();
        return sprites.size();
    }
    std::vector<std::string> Names() const;
    const std::deque<Sprite>& All() const {
        Settle();
        return sprites;
    }

    // Makes a texture of every baked sprite that has none yet; tall images first so atlases pack well.
    // Sprites baked on demand wait for MakeTextures.
    void CreateTextures(RenderDevice& device);
    // Bakes (side by side) and uploads those of these sprites that have no texture yet. A sprite whose
    // texture cannot be made is never tried again.
    void MakeTextures(std::span<const Sprite* const> wanted, RenderDevice& device);
    void MakeTexture(const Sprite& sprite, RenderDevice& device) {
        const Sprite* one = &sprite;
        MakeTextures({&one, 1}, device);
    }
    // Frees the textures of every sprite baked on demand; each is baked again when next asked for. For
    // a scene change: the scenes share few pictures.
    void ReleaseTextures(RenderDevice& device);
    // True when some sprites wait to be baked until first asked for (a window); false where every
    // picture was baked up front.
    bool BakesOnDemand() const {
        Settle();
        return !art.empty();
    }
    // false: a sprite's pixels go as soon as its texture is made, keeping its size (a window's renderer
    // holds the pictures itself and nothing reads them back).
    void SetKeepPixels(bool keep) { keepPixels = keep; }
    // Frees the pixels of every sprite that has its texture, keeping its size: for a device that holds
    // the pictures itself (a window), where nothing reads them back. Later sprites keep theirs until made.
    void DropUploadedPixels();

    void Clear();

private:
    struct Loading; // files being read by StartLoadingAll

    // Waits for a load started by StartLoadingAll and takes its sprites in; at once when there is none.
    void Settle() const {
        if (loading) const_cast<SpriteLibrary*>(this)->FinishLoading();
    }
    void FinishLoading();
    int Add(std::vector<SpriteDefinition> definitions, const SpriteBakeOptions& options);
    void Upload(std::vector<Sprite*>& pending, RenderDevice& device);
    void LogBake(const std::vector<Sprite*>& pending, std::size_t baked, double ms) const;

    // The art of a sprite baked on demand, kept so it can be baked again after ReleaseTextures.
    struct Art {
        SpriteDefinition definition;
        float scale = 1;
        int threads = 1;
    };

    std::deque<Sprite> sprites; // a deque keeps pointers stable as sprites are added
    // Looked up by string_view: images ask for their sprite every frame, and that must not build strings.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> byName;
    std::unordered_map<const Sprite*, Art> art;
    std::unordered_set<const Sprite*> failed;
    bool keepPixels = true;
    std::unique_ptr<Loading> loading;
    std::filesystem::path loadingFrom;
};

} // namespace platform
