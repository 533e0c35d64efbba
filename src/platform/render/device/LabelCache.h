#pragma once

#include "platform/render/Image.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/device/FontLibrary.h"
#include "platform/render/device/TexturePages.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// A cached rendering of a text, ready to draw as a quad.
struct TextLabel {
    TextureId texture = NoTexture;
    SizeInt size;
};

// The rendered texts of a render device, each kept as a texture of its own while it is drawn. A label
// not asked for during `idle frames` gives its texture back; its page is kept (within a budget) for the
// next new texts, so damage numbers and timers do not make a texture each, and its cache entry is kept
// for the next key, so a steady frame allocates nothing.
class LabelCache {
public:
    LabelCache(TexturePages& textures, FontLibrary& fonts);

    // The label of `text` in this size, face and (for several lines) alignment; rendered only on a miss,
    // which adds one to `rendered`. `frame` is the device's frame count.
    TextLabel Get(std::string_view text, int size, FontFace face, HorizontalAlign align, std::uint64_t frame,
                  int& rendered);
    // End of frame `frame`: labels idle for longer than the limit, or any idle one when the cache is over
    // its size, give their textures back.
    void Evict(std::uint64_t frame);

    void SetIdleFrames(int frames) { idleFrames = frames; }
    std::size_t CachedCount() const { return labels.size(); }
    std::size_t SparePageCount() const { return sparePages.size(); }
    // Forgets every label and spare page without touching the pages, which the caller has released.
    void Forget();

private:
    struct Cached {
        TextLabel label;
        std::uint64_t lastUsed = 0;
    };
    using Map = std::unordered_map<std::string, Cached>;

    TextureId CreateTexture(const Image& image);
    void Retire(TextureId texture);

    TexturePages& textures;
    FontLibrary& fonts;
    Map labels;
    std::vector<Map::node_type> spareNodes;           // evicted entries, whose key strings keep their memory
    std::vector<TexturePages::PageHandle> sparePages; // label pages holding no texture, ready for new texts
    std::size_t sparePixels = 0;
    Image rendering; // the text being rendered
    Image upload;    // the same with a clear row and column, for a spare page larger than the text
    std::string key;
    int idleFrames = 120;
};

} // namespace platform
