#pragma once

#include "platform/render/Image.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/device/AtlasPacker.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// The textures of a render device and the pages that hold them. A small image shares an atlas page with
// others (with a border of its own edge pixels, so filtering never picks up a neighbour); a large one, or
// one asked for alone, gets a page of its own. A texture id names a slot and its generation, so the id of
// a destroyed texture never reaches the next texture in that slot. A page whose last texture goes is
// freed at the end of the frame, whose batches may still draw from it.
class TexturePages {
public:
    using PageHandle = int;
    static constexpr PageHandle NoPage = -1;
    static constexpr int AtlasPadding = 2;

    // Where the pages live: the device's back end. Handles are small indices chosen here and reused
    // after DestroyPage.
    class Storage {
    public:
        virtual ~Storage() = default;
        virtual bool CreatePage(PageHandle page, int width, int height) = 0;
        virtual void UploadToPage(PageHandle page, int x, int y, const Image& image) = 0;
        virtual void DestroyPage(PageHandle page) = 0;
    };

    struct Page {
        int width = 0;
        int height = 0;
        bool alive = false;
        bool atlas = false;
        int textures = 0;
        std::unique_ptr<AtlasPacker> packer;
    };
    struct Entry {
        PageHandle page = NoPage;
        int x = 0, y = 0, width = 0, height = 0;
        std::uint32_t generation = 0;
        bool alive = false;
    };

    TexturePages(Storage& storage, int maxTextureSize);

    // atlas: the image may share a page with others. NoTexture for an empty or oversized image.
    TextureId Create(const Image& image, bool atlas);
    // A texture over the top-left corner of a page that holds nothing else (a reused label page).
    TextureId CreateOnPage(PageHandle page, int width, int height);
    void Destroy(TextureId texture);
    // Frees the texture's slot and returns its page, which the caller frees or keeps.
    PageHandle Release(TextureId texture);

    const Entry* Lookup(TextureId texture) const;
    const Page& PageAt(PageHandle page) const { return pages[static_cast<std::size_t>(page)]; }
    void Upload(PageHandle page, int x, int y, const Image& image) {
        storage.UploadToPage(page, x, y, image);
    }
    // Live pages, atlases included, less those waiting to be freed.
    int PageCount() const;

    // End of frame: the pages that lost their last texture go.
    void FreeEmptiedPages();
    // Every page goes, now (the device is shutting down).
    void ReleaseAll();

private:
    PageHandle NewPage(int width, int height, bool atlas);
    TextureId AddEntry(Entry entry);
    bool Dying(PageHandle page) const;

    Storage& storage;
    int maxTextureSide;
    int pageSize;
    std::vector<Page> pages;
    std::vector<PageHandle> pagesToFree; // freed after the frame, whose batches may still use them
    std::vector<Entry> textures;
    std::vector<std::uint32_t> freeSlots;
};

} // namespace platform
