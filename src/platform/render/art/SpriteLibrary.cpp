/*
 * Turns sprite definitions into named sprites with images and textures. Loading parses files on
 * worker threads into a Loading record. The first call that needs the sprites joins those threads,
 * logs their messages and hands the definitions to Add, which drops duplicate names and either
 * bakes images or records only their sizes. Later MakeTextures bakes what is still missing and
 * Upload passes images to the device. The name index, the kept art and the set of failed sprites
 * refer to entries of one deque, so they must change together with it.
 */
#include "platform/render/art/SpriteLibrary.h"

#include "platform/core/Log.h"
#include "platform/core/Threads.h"
#include "platform/render/art/SpriteBaker.h"
#include "platform/render/art/SpriteFileParser.h"
#include "platform/render/device/RenderDevice.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <thread>

namespace platform {
namespace {

// Runs work(i) for every i below count on the given number of threads, each taking the next index.
template <class Work> void OnThreads(int threads, std::size_t count, const Work& work) {
    // The shared counter hands each index to exactly one thread, so a slow item holds up only the
    // thread that took it.
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: 8 threads for 3 items start 2 extra ones,
    // and no items start none.
    for (int t = 1; t < std::min<int>(threads, static_cast<int>(count)); ++t) pool.emplace_back(run);
    run();
    for (auto& t : pool) t.join();
}

int ThreadCount(const SpriteBakeOptions& options) {
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1 here; 16 cores
    // become 8.
    return options.threads > 0
               ? options.threads
               : static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
}

// One sprite's art to bake, at its scale.
struct BakeJob {
    // Not owned: the definition must stay in place until BakeAll returns.
    const SpriteDefinition* definition;
    float scale;
};

// Returns one image per job, in the order of jobs whatever order the work ran in, so callers can
// match them by index.
std::vector<Image> BakeAll(const std::vector<BakeJob>& jobs, int threads) {
    // Baking is pure and independent per sprite, and per band of rows within one: a big backdrop
    // alone would otherwise keep one core busy long after the others are done.
    std::vector<std::optional<SpriteBake>> bakes(jobs.size());
    std::vector<Image> images(jobs.size());
    // This pass must be complete before the next steps, which read each bake's cost and height.
    // Both vectors already have their full size, so each thread writes only its own elements.
    OnThreads(threads, jobs.size(), [&](std::size_t i) {
        bakes[i].emplace(*jobs[i].definition, jobs[i].scale);
        images[i] = bakes[i]->NewImage();
    });
    struct Band {
        std::size_t sprite;
        int firstRow, endRow;
    };
    constexpr int rowsPerBand = 64;
    std::vector<Band> bands;
    std::vector<std::size_t> order(jobs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The dearest first, so that no long picture starts last.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return bakes[a]->Cost() > bakes[b]->Cost(); });
    for (std::size_t i : order) {
        int height = bakes[i]->Height();
        // With one thread a picture is a single band. Otherwise a height of 150 gives rows 0 to
        // 64, 64 to 128 and 128 to 150, the end row excluded.
        int rows = threads > 1 ? rowsPerBand : height;
        for (int top = 0; top < height; top += rows) bands.push_back({i, top, std::min(height, top + rows)});
    }
    // Several threads may write to the same image at once, but their bands share no rows.
    OnThreads(threads, bands.size(), [&](std::size_t k) {
        const Band& band = bands[k];
        bakes[band.sprite]->BakeRows(band.firstRow, band.endRow, images[band.sprite]);
    });
    return images;
}

Image SizeOnlyImage(const SpriteDefinition& definition, float scale) {
    return Image::SizeOnly(SpriteBake::PixelWidth(definition, scale),
                           SpriteBake::PixelHeight(definition, scale));
}

} // namespace

// What the reading threads and the library share. Entry i of parsed and of messages belongs to
// files[i]; the threads fill them, and the library reads them only after joining reader.
struct SpriteLibrary::Loading {
    SpriteBakeOptions options;
    std::filesystem::path folder;
    std::vector<std::filesystem::path> files;
    SpriteStyle style;
    std::vector<std::vector<SpriteDefinition>> parsed;
    std::vector<std::vector<SpriteFileParser::Message>> messages;
    std::thread reader;
};

// Defined here, where Loading is complete, because the unique_ptr member needs the full type to
// destroy it.
SpriteLibrary::SpriteLibrary() = default;

// Destroying a thread that is still joinable ends the program, and the threads write into Loading,
// so they must finish before the members go.
SpriteLibrary::~SpriteLibrary() {
    if (loading && loading->reader.joinable()) loading->reader.join();
}

int SpriteLibrary::LoadAll(const std::filesystem::path& resourcesDir, const SpriteBakeOptions& options) {
    StartLoadingAll(resourcesDir, options);
    // Count settles the load just started, which makes this call wait for it. The result includes
    // sprites from earlier loads.
    return static_cast<int>(Count());
}

void SpriteLibrary::StartLoadingAll(const std::filesystem::path& resourcesDir,
                                    const SpriteBakeOptions& options) {
    Settle(); // one load at a time, in the order they were asked for
    loadingFrom = resourcesDir;
    std::filesystem::path folder = resourcesDir / "Sprites";
    std::error_code ec;
    // Without the folder nothing is started, and sprites already held stay.
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::Error("no sprite folder at " + folder.string());
        return;
    }
    std::vector<std::filesystem::path> files;
    // The error_code forms do not throw for file system errors; a failed step ends the walk with
    // the files found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end()); // the same order on every machine, so duplicates resolve alike
    SpriteStyle style;
    std::filesystem::path stylePath = folder / StyleFileName;
    if (std::filesystem::is_regular_file(stylePath, ec))
        style = SpriteFileParser::ParseStyleFile(stylePath, std::string("Sprites/") + StyleFileName);
    // The style file also ends in .json, so the walk found it; it must not be parsed as a sprite
    // file.
    std::erase(files, stylePath);
    // Files parse side by side; their messages are logged afterwards in the files' order, as if read one
    // after the other.
    loading = std::make_unique<Loading>();
    Loading& load = *loading;
    load.options = options;
    load.folder = folder;
    load.files = std::move(files);
    load.style = std::move(style);
    // Sized before any thread starts, as growing these vectors during the reading would move
    // elements being written.
    load.parsed.resize(load.files.size());
    load.messages.resize(load.files.size());
    // The largest files first, so that no long one starts last: the home screen's scenery alone takes
    // as long as a third of the others together.
    std::vector<std::size_t> order(load.files.size());
    std::vector<std::uintmax_t> sizes(load.files.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
        std::error_code sizeError;
        // On failure file_size returns the largest possible value, so such a file is read first.
        // The order affects only timing, since results are stored by file index.
        sizes[i] = std::filesystem::file_size(load.files[i], sizeError);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
    // The reference stays valid when FinishLoading moves the unique_ptr, because the Loading
    // object itself does not move.
    auto read = [&load, order = std::move(order)] {
        OnThreads(ThreadCount(load.options), order.size(), [&](std::size_t k) {
            const std::size_t i = order[k];
            std::error_code relativeError;
            std::string name =
                "Sprites/" +
                std::filesystem::relative(load.files[i], load.folder, relativeError).generic_string();
            load.parsed[i] =
                SpriteFileParser::ParseFileQuietly(load.files[i], name, load.style, load.messages[i]);
        });
    };
    // Without threads (a browser build without shared memory) the files are read here and now; their
    // messages still wait for the first use.
    if constexpr (ThreadsAvailable)
        load.reader = std::thread(std::move(read));
    else
        read();
}

void SpriteLibrary::FinishLoading() {
    // Taking the pointer out first leaves loading empty, so Settle does not enter here again. The
    // record lives until the end of this call.
    std::unique_ptr<Loading> load = std::move(loading);
    if (load->reader.joinable()) load->reader.join();
    std::vector<SpriteDefinition> definitions;
    // Going by file index rather than reading order decides which of two equal names comes first,
    // and so which one Add keeps.
    for (std::size_t i = 0; i < load->files.size(); ++i) {
        for (const auto& message : load->messages[i]) Log::Write(message.level, message.text);
        definitions.insert(definitions.end(), std::make_move_iterator(load->parsed[i].begin()),
                           std::make_move_iterator(load->parsed[i].end()));
    }
    Add(std::move(definitions), load->options);
}

int SpriteLibrary::LoadFromString(std::string_view json, const std::string& sourceName,
                                  const SpriteBakeOptions& options, const SpriteStyle& style) {
    // Sprites of a pending load must be in before these, so that their names win over equal ones
    // here.
    Settle();
    return Add(SpriteFileParser::Parse(json, sourceName, style), options);
}

// Returns how many sprites were added, without the duplicates.
int SpriteLibrary::Add(std::vector<SpriteDefinition> definitions, const SpriteBakeOptions& options) {
    // Drop duplicates before baking so no time goes into art that is thrown away.
    std::vector<SpriteDefinition> unique;
    std::unordered_map<std::string, std::string> seen;
    for (auto& d : definitions) {
        // byName knows the names from earlier loads, seen those from this batch. If two files of
        // one load both define "tree", the first is kept and the warning names its source.
        auto held = byName.find(d.name);
        std::string firstSource = held != byName.end() ? "an earlier load" : "";
        auto it = seen.find(d.name);
        if (it != seen.end()) firstSource = it->second;
        if (!firstSource.empty()) {
            Log::Warning(d.source + ": sprite \"" + d.name + "\": duplicate name, the one in " + firstSource +
                         " is kept");
            continue;
        }
        // Must come before the move on the next line, which may leave the name and source empty.
        seen.emplace(d.name, d.source);
        unique.push_back(std::move(d));
    }
    // A sprite baked on demand holds only its size until its texture is first asked for.
    std::vector<Image> images;
    if (options.pixels && !options.onDemand) {
        std::vector<BakeJob> jobs;
        // The jobs point into unique, which no longer grows and is moved from only after the bake.
        for (const auto& d : unique) jobs.push_back({&d, options.scale});
        images = BakeAll(jobs, ThreadCount(options));
    } else {
        for (const auto& d : unique) images.push_back(SizeOnlyImage(d, options.scale));
    }
    for (std::size_t i = 0; i < unique.size(); ++i) {
        Sprite sprite;
        sprite.name = unique[i].name;
        sprite.image = std::move(images[i]);
        sprite.pivot = unique[i].pivot;
        // Scaling both keeps the world size: 100 pixels wide at 100 per unit is 1 unit, and at
        // scale 2 it is 200 at 200.
        sprite.pixelsPerUnit = unique[i].pixelsPerUnit * options.scale;
        // Borders are whole pixels of the scaled image: 3 at scale 1.5 is 4.5, which rounds to 5.
        for (std::size_t k = 0; k < 4; ++k)
            sprite.border[k] = static_cast<int>(std::lround(unique[i].border[k] * options.scale));
        // The size before the push is the index the new sprite gets.
        byName.emplace(sprite.name, sprites.size());
        sprites.push_back(std::move(sprite));
        if (options.pixels && options.onDemand) {
            // Moves the definition away, so it comes after the last read of unique[i]. The key is
            // the sprite's address in the deque, which later pushes do not change.
            art.emplace(&sprites.back(), Art{std::move(unique[i]), options.scale, ThreadCount(options)});
        }
    }
    return static_cast<int>(unique.size());
}

// The pointer stays valid while more sprites are added, until Clear or the end of the library.
const Sprite* SpriteLibrary::Find(std::string_view name) const {
    Settle();
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : &sprites[it->second];
}

std::vector<std::string> SpriteLibrary::Names() const {
    Settle();
    std::vector<std::string> names;
    for (const Sprite& s : sprites) names.push_back(s.name);
    return names;
}

void SpriteLibrary::CreateTextures(RenderDevice& device) {
    Settle();
    std::vector<Sprite*> pending;
    for (Sprite& s : sprites) {
        if (s.texture == NoTexture && !art.contains(&s) && !failed.contains(&s)) pending.push_back(&s);
    }
    Upload(pending, device);
}

// Collects the sprites that need a texture, bakes those without pixels in one go, then uploads
// them together.
void SpriteLibrary::MakeTextures(std::span<const Sprite* const> wanted, RenderDevice& device) {
    Settle();
    std::vector<Sprite*> pending;
    std::vector<BakeJob> jobs;
    int threads = 1;
    for (const Sprite* s : wanted) {
        if (!s || s->texture != NoTexture || failed.contains(s)) continue;
        // The lookup by name also leads from the caller's const pointer to the library's own
        // changeable sprite.
        auto it = byName.find(s->name);
        if (it == byName.end() || &sprites[it->second] != s) continue; // not one of ours
        Sprite* sprite = &sprites[it->second];
        // A sprite listed twice would otherwise be baked and uploaded twice.
        if (std::find(pending.begin(), pending.end(), sprite) != pending.end()) continue;
        auto source = art.find(sprite);
        // A sprite that still has its pixels, as after ReleaseTextures with keepPixels on, is only
        // uploaded again.
        if (source != art.end() && !sprite->image.HasPixels()) {
            jobs.push_back({&source->second.definition, source->second.scale});
            threads = std::max(threads, source->second.threads);
        }
        pending.push_back(sprite);
    }
    if (pending.empty()) return;
    // Those to bake come first in pending, in the order of jobs.
    std::stable_partition(pending.begin(), pending.end(), [&](const Sprite* s) {
        auto source = art.find(s);
        return source != art.end() && !s->image.HasPixels();
    });
    const auto start = std::chrono::steady_clock::now();
    std::vector<Image> images = BakeAll(jobs, threads);
    // Must happen before Upload, which sorts pending and so breaks the match with images.
    for (std::size_t i = 0; i < images.size(); ++i) pending[i]->image = std::move(images[i]);
    const std::size_t baked = images.size();
    Upload(pending, device);
    // A bake in play is a frame that waits: the log names those long enough to see.
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (baked > 0 && ms >= 0.5) LogBake(pending, baked, ms);
}

// Names at most four sprites: with six baked, four names are followed by "and 2 more".
void SpriteLibrary::LogBake(const std::vector<Sprite*>& pending, std::size_t baked, double ms) const {
    char took[32];
    std::snprintf(took, sizeof took, "%.1f ms", ms);
    std::string names;
    constexpr std::size_t shown = 4;
    std::size_t listed = 0;
    for (const Sprite* s : pending) {
        if (!art.contains(s) || listed == shown) continue;
        names += (listed++ ? ", " : "") + s->name;
    }
    if (baked > listed) names += " and " + std::to_string(baked - listed) + " more";
    Log::Info(std::to_string(baked) + " sprites baked in " + took + ": " + names);
}

// Reorders the caller's vector.
void SpriteLibrary::Upload(std::vector<Sprite*>& pending, RenderDevice& device) {
    // Tall images first, so atlases pack well.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Sprite* a, const Sprite* b) { return a->image.Height() > b->image.Height(); });
    for (Sprite* s : pending) {
        s->texture = device.CreateTexture(s->image);
        if (s->texture == NoTexture) {
            failed.insert(s); // logged once; never baked or tried again
            continue;
        }
        // The size stays readable after the pixels are gone. A sprite whose texture failed has
        // already been skipped and keeps its image.
        if (!keepPixels && s->image.HasPixels())
            s->image = Image::SizeOnly(s->image.Width(), s->image.Height());
    }
}

// Walks only the kept art, so textures of sprites baked up front stay.
void SpriteLibrary::ReleaseTextures(RenderDevice& device) {
    Settle();
    for (auto& [sprite, source] : art) {
        // The keys of art are const pointers, so the changeable sprite is found through its name.
        Sprite& s = sprites[byName.at(sprite->name)];
        if (s.texture == NoTexture) continue;
        device.DestroyTexture(s.texture);
        s.texture = NoTexture;
        if (!keepPixels) s.image = Image::SizeOnly(s.image.Width(), s.image.Height());
    }
}

// Sprites without a texture keep their pixels, which a later upload still needs.
void SpriteLibrary::DropUploadedPixels() {
    Settle();
    for (Sprite& s : sprites)
        if (s.texture != NoTexture && s.image.HasPixels())
            s.image = Image::SizeOnly(s.image.Width(), s.image.Height());
}

void SpriteLibrary::Clear() {
    Settle();
    // art and failed are keyed by sprite addresses, so they must be emptied along with sprites: a
    // later sprite could get an old address and be taken for one that failed.
    art.clear();
    failed.clear();
    sprites.clear();
    byName.clear();
}

} // namespace platform
