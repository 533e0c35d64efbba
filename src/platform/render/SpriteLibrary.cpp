/*
 * Turns the sprite files of a resources folder into baked images that are looked up by name.
 * Loading gathers definitions, from the folder or from one text, and hands them to Add, which
 * drops repeated names, bakes the rest on several threads and stores the results in a deque with a
 * name-to-index map beside it. Textures are a separate step: CreateTextures has to run again after
 * a later load to cover the sprites that load added.
 */
#include "platform/render/SpriteLibrary.h"

#include "platform/core/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SpriteBaker.h"
#include "platform/render/SpriteFileParser.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace platform {
namespace {

std::vector<Image> BakeAll(const std::vector<SpriteDefinition>& definitions,
                           const SpriteBakeOptions& options) {
    // Sized up front, so each thread writes only its own elements and the vector never reallocates
    // under them.
    std::vector<Image> images(definitions.size());
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1; 12 cores
    // give 8. An explicit options.threads is not held to 8.
    int threads = options.threads > 0
                      ? options.threads
                      : static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
    threads = std::min<int>(threads, static_cast<int>(definitions.size()));
    // Baking is pure and independent per sprite; spreading it over cores keeps start-up short.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // next++ hands each index to exactly one thread, and a slow sprite delays only the thread
        // that drew it.
        for (std::size_t i = next++; i < definitions.size(); i = next++)
            images[i] = BakeSprite(definitions[i], options.scale);
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too: 4 threads means 3 in the pool.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    return images;
}

} // namespace

int SpriteLibrary::LoadAll(const std::filesystem::path& resourcesDir, const SpriteBakeOptions& options) {
    std::filesystem::path folder = resourcesDir / "Sprites";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::Error("no sprite folder at " + folder.string());
        return static_cast<int>(Count());
    }
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end()); // the same order on every machine, so duplicates resolve alike
    SpriteStyle style;
    std::filesystem::path stylePath = folder / StyleFileName;
    if (std::filesystem::is_regular_file(stylePath, ec))
        style = SpriteFileParser::ParseStyleFile(stylePath, std::string("Sprites/") + StyleFileName);
    std::vector<SpriteDefinition> definitions;
    for (const auto& file : files) {
        // Only the style file directly under Sprites is left out here; its contents reach the
        // other files through style.
        if (file == stylePath) continue;
        std::string name = "Sprites/" + std::filesystem::relative(file, folder, ec).generic_string();
        auto parsed = SpriteFileParser::ParseFile(file, name, style);
        definitions.insert(definitions.end(), std::make_move_iterator(parsed.begin()),
                           std::make_move_iterator(parsed.end()));
    }
    // One Add for all files, so names repeated across files are caught and baking is spread over
    // the whole set.
    Add(std::move(definitions), options);
    return static_cast<int>(Count());
}

int SpriteLibrary::LoadFromString(std::string_view json, const std::string& sourceName,
                                  const SpriteBakeOptions& options, const SpriteStyle& style) {
    return Add(SpriteFileParser::Parse(json, sourceName, style), options);
}

int SpriteLibrary::Add(std::vector<SpriteDefinition> definitions, const SpriteBakeOptions& options) {
    // Drop duplicates before baking so no time goes into art that is thrown away.
    std::vector<SpriteDefinition> unique;
    std::unordered_map<std::string, std::string> seen;
    for (auto& d : definitions) {
        // byName holds the names of earlier calls, seen those accepted during this one.
        auto held = byName.find(d.name);
        std::string firstSource = held != byName.end() ? "an earlier load" : "";
        auto it = seen.find(d.name);
        if (it != seen.end()) firstSource = it->second;
        if (!firstSource.empty()) {
            Log::Warning(d.source + ": sprite \"" + d.name + "\": duplicate name, the one in " + firstSource +
                         " is kept");
            continue;
        }
        seen.emplace(d.name, d.source);
        unique.push_back(std::move(d));
    }
    std::vector<Image> images = BakeAll(unique, options);
    for (std::size_t i = 0; i < unique.size(); ++i) {
        Sprite sprite;
        sprite.name = unique[i].name;
        sprite.image = std::move(images[i]);
        sprite.pivot = unique[i].pivot;
        // Grows with the image so the world size stays: 64 pixels at 32 per unit and 128 pixels at
        // 64 per unit both span 2 units.
        sprite.pixelsPerUnit = unique[i].pixelsPerUnit * options.scale;
        for (std::size_t k = 0; k < 4; ++k)
            sprite.border[k] = static_cast<int>(std::lround(unique[i].border[k] * options.scale));
        // Must come before the push, while size() is still the index the new sprite will get.
        byName.emplace(sprite.name, sprites.size());
        sprites.push_back(std::move(sprite));
    }
    return static_cast<int>(unique.size());
}

// The pointer survives later loads, since adding at the end of a deque moves no element, but it
// does not survive Clear.
const Sprite* SpriteLibrary::Find(std::string_view name) const {
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : &sprites[it->second];
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> names;
    for (const Sprite& s : sprites) names.push_back(s.name);
    return names;
}

void SpriteLibrary::CreateTextures(RenderDevice& device) {
    std::vector<Sprite*> pending;
    for (Sprite& s : sprites) {
        if (s.texture == NoTexture) pending.push_back(&s);
    }
    // Stable, so images of equal height keep their load order and textures are requested in a
    // repeatable order.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Sprite* a, const Sprite* b) { return a->image.Height() > b->image.Height(); });
    for (Sprite* s : pending) s->texture = device.CreateTexture(s->image);
}

void SpriteLibrary::Clear() {
    sprites.clear();
    byName.clear();
}

} // namespace platform
