#include "platform/render/device/LabelCache.h"

#include <algorithm>
#include <iterator>

namespace platform {
namespace {

constexpr std::size_t MaxCachedLabels = 4096;
// Spare label pages are kept up to this many, and this many pixels in all (4 MB).
constexpr std::size_t MaxSparePages = 256;
constexpr std::size_t MaxSparePixels = 1 << 20;
// A spare page is used for a text covering at least a quarter of it, so big pages stay for big texts.
constexpr int MaxSpareWaste = 4;
// Entries made up front, with room for keys this long: a level's first screens and first hits make a few
// dozen texts before any label is evicted, and those (the first damage numbers among them) find an entry
// ready, as later ones find an evicted one.
constexpr std::size_t ReadyEntries = 64;
constexpr std::size_t ReadyKeyLength = 48;

} // namespace

LabelCache::LabelCache(TexturePages& textures, FontLibrary& fonts) : textures(textures), fonts(fonts) {
    // Reserved so that retiring labels never allocates.
    spareNodes.reserve(MaxSparePages);
    sparePages.reserve(MaxSparePages);
    key.reserve(ReadyKeyLength);
    Map making;
    for (std::size_t i = 0; i < ReadyEntries; ++i) {
        std::string room(ReadyKeyLength, ' ');
        room += std::to_string(i);
        spareNodes.push_back(making.extract(making.emplace(std::move(room), Cached{}).first));
        spareNodes.back().key().clear();
    }
}

TextLabel LabelCache::Get(std::string_view text, int size, FontFace face, HorizontalAlign align,
                          std::uint64_t frame, int& rendered) {
    // Built in a member so a cached label costs no allocation.
    key.clear();
    key += std::to_string(size);
    key += face == FontFace::Bold ? 'b' : 'r';
    // Alignment only changes how several lines sit against each other.
    if (text.find('\n') != std::string_view::npos) key += static_cast<char>('0' + static_cast<int>(align));
    key += '|';
    key += text;
    auto it = labels.find(key);
    if (it != labels.end()) {
        it->second.lastUsed = frame;
        return it->second.label;
    }
    TextLabel label;
    if (fonts.Render(text, size, face, align, rendering)) {
        label.size = {rendering.Width(), rendering.Height()};
        label.texture = CreateTexture(rendering);
        rendered++;
    } else {
        label.size = fonts.Measure(text, size, face);
    }
    if (spareNodes.empty()) {
        labels.emplace(key, Cached{label, frame});
    } else {
        Map::node_type node = std::move(spareNodes.back());
        spareNodes.pop_back();
        node.key() = key;
        node.mapped() = Cached{label, frame};
        labels.insert(std::move(node));
    }
    return label;
}

TextureId LabelCache::CreateTexture(const Image& image) {
    int w = image.Width(), h = image.Height();
    std::size_t best = sparePages.size();
    long bestArea = 0;
    for (std::size_t i = 0; i < sparePages.size(); ++i) {
        const TexturePages::Page& p = textures.PageAt(sparePages[i]);
        long area = static_cast<long>(p.width) * p.height;
        if (p.width < w || p.height < h || area > static_cast<long>(w) * h * MaxSpareWaste) continue;
        if (best == sparePages.size() || area < bestArea) {
            best = i;
            bestArea = area;
        }
    }
    if (best == sparePages.size()) return textures.Create(image, false);

    TexturePages::PageHandle handle = sparePages[best];
    sparePages[best] = sparePages.back();
    sparePages.pop_back();
    sparePixels -= static_cast<std::size_t>(bestArea);
    const TexturePages::Page& page = textures.PageAt(handle);
    // The text goes in the corner with a clear row and column beside it, so filtering at its edge
    // blends into nothing rather than into what the page held before.
    upload.Reshape(std::min(w + 1, page.width), std::min(h + 1, page.height));
    upload.Blit(image, 0, 0);
    textures.Upload(handle, 0, 0, upload);
    return textures.CreateOnPage(handle, w, h);
}

void LabelCache::Retire(TextureId texture) {
    const TexturePages::Entry* entry = textures.Lookup(texture);
    if (!entry) return;
    const TexturePages::Page& page = textures.PageAt(entry->page);
    auto area = static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height);
    bool keep = !page.atlas && page.textures == 1 && sparePages.size() < MaxSparePages &&
                sparePixels + area <= MaxSparePixels;
    if (!keep) {
        textures.Destroy(texture);
        return;
    }
    sparePages.push_back(textures.Release(texture));
    sparePixels += area;
}

void LabelCache::Evict(std::uint64_t frame) {
    bool overFull = labels.size() > MaxCachedLabels;
    for (auto it = labels.begin(); it != labels.end();) {
        std::uint64_t idle = frame - it->second.lastUsed;
        if (idle > static_cast<std::uint64_t>(idleFrames) || (overFull && idle > 0)) {
            Retire(it->second.label.texture);
            auto next = std::next(it);
            if (spareNodes.size() < MaxSparePages)
                spareNodes.push_back(labels.extract(it));
            else
                labels.erase(it);
            it = next;
        } else {
            ++it;
        }
    }
}

void LabelCache::Forget() {
    labels.clear();
    spareNodes.clear();
    sparePages.clear();
    sparePixels = 0;
}

} // namespace platform
