/*
 * Hands out texture ids and decides which storage page each image lands on. Create either packs a
 * bordered copy into a shared page or opens a page of the image's exact size, then AddEntry
 * records the place and builds the id, which Lookup later decodes. Pages count their textures;
 * Destroy queues a page when its count reaches zero, and FreeEmptiedPages must run once the
 * frame's batches are done to give it back to the storage. Until then the page stays alive but
 * takes no new images.
 */
#include "platform/render/device/TexturePages.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <optional>
#include <string>

namespace platform {
namespace {

// An id holds slot + 1 in its low 20 bits and the generation's low 12 bits above them. Slot 0
// gives id 1 in generation 0 and 1048577 in generation 1.
constexpr std::uint32_t SlotBits = 20;
constexpr std::uint32_t SlotMask = (1u << SlotBits) - 1;

// Surrounds an image with copies of its edge pixels, so filtering at a sprite's border never picks up a
// neighbour in the atlas and tiles repeat without seams.
Image Extruded(const Image& image, int pad) {
    int w = image.Width(), h = image.Height();
    // A 3x2 image with a pad of 2 becomes 7x6, with the original at (2, 2).
    Image out(w + 2 * pad, h + 2 * pad);
    out.Blit(image, pad, pad);
    for (int y = 0; y < h; ++y) {
        for (int k = 0; k < pad; ++k) {
            out.At(k, y + pad) = image.At(0, y);
            out.At(w + pad + k, y + pad) = image.At(w - 1, y);
        }
    }
    // Runs after the side columns are filled and copies whole rows, border included, so the
    // corners get the image's corner pixels.
    for (int k = 0; k < pad; ++k) {
        for (int x = 0; x < out.Width(); ++x) {
            out.At(x, k) = out.At(x, pad);
            out.At(x, h + pad + k) = out.At(x, h + pad - 1);
        }
    }
    return out;
}

} // namespace

// The two limits differ: with a maximum of 4096, a lone texture may reach 4096 a side while atlas
// pages stay at 2048. Neither drops below 64.
TexturePages::TexturePages(Storage& storage, int maxTextureSize)
    : storage(storage), maxTextureSide(std::max(64, maxTextureSize)),
      pageSize(std::clamp(maxTextureSize, 64, 2048)) {}

bool TexturePages::Dying(PageHandle page) const {
    return std::count(pagesToFree.begin(), pagesToFree.end(), page) > 0;
}

// Takes the lowest slot that is neither alive nor waiting to be freed, growing the list if there
// is none. When the storage refuses the page, the slot stays not alive and the next call can take
// it.
TexturePages::PageHandle TexturePages::NewPage(int width, int height, bool atlas) {
    std::size_t slot = 0;
    while (slot < pages.size() && (pages[slot].alive || Dying(static_cast<PageHandle>(slot)))) ++slot;
    if (slot == pages.size()) pages.emplace_back();
    auto handle = static_cast<PageHandle>(slot);
    if (!storage.CreatePage(handle, width, height)) return NoPage;
    Page& page = pages[slot];
    page.width = width;
    page.height = height;
    page.alive = true;
    page.atlas = atlas;
    page.textures = 0;
    page.packer = atlas ? std::make_unique<AtlasPacker>(width, height) : nullptr;
    return handle;
}

TextureId TexturePages::Create(const Image& image, bool atlas) {
    if (image.Empty()) {
        Log::Warning("cannot make a texture of an empty image");
        return NoTexture;
    }
    int w = image.Width(), h = image.Height();
    Entry entry;
    entry.width = w;
    entry.height = h;
    // An image may fill a page's width but only half its height, border included: on a 2048 page
    // that is at most 2044x1020. Anything larger gets its own page even when atlas is asked for.
    bool packed = atlas && w + 2 * AtlasPadding <= pageSize && h + 2 * AtlasPadding <= pageSize / 2;
    if (packed) {
        int pw = w + 2 * AtlasPadding, ph = h + 2 * AtlasPadding;
        std::optional<AtlasPacker::Position> spot;
        // First fit in handle order. Dying pages are passed over because FreeEmptiedPages will
        // destroy them whatever they hold by then.
        for (std::size_t i = 0; i < pages.size() && !spot; ++i) {
            Page& p = pages[i];
            if (!p.alive || !p.atlas || Dying(static_cast<PageHandle>(i))) continue;
            spot = p.packer->Insert(pw, ph);
            if (spot) entry.page = static_cast<PageHandle>(i);
        }
        if (!spot) {
            entry.page = NewPage(pageSize, pageSize, true);
            if (entry.page == NoPage) return NoTexture;
            spot = pages[static_cast<std::size_t>(entry.page)].packer->Insert(pw, ph);
        }
        // An image without pixels still reserves its place; its contents can be sent later through
        // Upload.
        if (image.HasPixels())
            storage.UploadToPage(entry.page, spot->x, spot->y, Extruded(image, AtlasPadding));
        // The entry points past the border at the image itself: a spot at (10, 20) gives (12, 22).
        entry.x = spot->x + AtlasPadding;
        entry.y = spot->y + AtlasPadding;
    } else {
        if (w > maxTextureSide || h > maxTextureSide) {
            Log::Error("cannot make a texture of " + std::to_string(w) + "x" + std::to_string(h) +
                       " pixels: the largest is " + std::to_string(maxTextureSide));
            return NoTexture;
        }
        entry.page = NewPage(w, h, false);
        if (entry.page == NoPage) return NoTexture;
        if (image.HasPixels()) storage.UploadToPage(entry.page, 0, 0, image);
    }
    return AddEntry(entry);
}

// Uploads nothing and leaves the entry at (0, 0). The page must be a live one, since its texture
// count goes up here.
TextureId TexturePages::CreateOnPage(PageHandle page, int width, int height) {
    Entry entry;
    entry.page = page;
    entry.width = width;
    entry.height = height;
    return AddEntry(entry);
}

TextureId TexturePages::AddEntry(Entry entry) {
    pages[static_cast<std::size_t>(entry.page)].textures++;
    entry.alive = true;

    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(textures.size());
        // slot + 1 has to fit in 20 bits, so the last usable slot is 1048574.
        if (slot >= SlotMask) {
            Log::Error("too many textures");
            return NoTexture;
        }
        textures.emplace_back();
    }
    // The slot's generation outlives its textures; taking the new entry's own 0 instead would make
    // old ids valid again.
    entry.generation = textures[slot].generation;
    textures[slot] = entry;
    return ((entry.generation & 0xfff) << SlotBits) | (slot + 1);
}

// Null for slot number 0, a slot past the end, a released slot or an id from another generation.
const TexturePages::Entry* TexturePages::Lookup(TextureId texture) const {
    std::uint32_t slot = (texture & SlotMask);
    if (slot == 0 || slot > textures.size()) return nullptr;
    const Entry& entry = textures[slot - 1];
    if (!entry.alive || (entry.generation & 0xfff) != (texture >> SlotBits)) return nullptr;
    return &entry;
}

int TexturePages::PageCount() const {
    return static_cast<int>(
               std::count_if(pages.begin(), pages.end(), [](const Page& p) { return p.alive; })) -
           static_cast<int>(pagesToFree.size());
}

// Leaves the page alone even when its count falls to zero; Destroy adds the queueing. The packer
// is not told either, so a texture's atlas space returns only when the whole page goes.
TexturePages::PageHandle TexturePages::Release(TextureId texture) {
    if (!Lookup(texture)) return NoPage;
    std::uint32_t slot = (texture & SlotMask) - 1;
    Entry& entry = textures[slot];
    entry.alive = false;
    entry.generation++;
    freeSlots.push_back(slot);
    pages[static_cast<std::size_t>(entry.page)].textures--;
    return entry.page;
}

void TexturePages::Destroy(TextureId texture) {
    PageHandle page = Release(texture);
    if (page != NoPage && pages[static_cast<std::size_t>(page)].textures == 0) pagesToFree.push_back(page);
}

void TexturePages::FreeEmptiedPages() {
    for (PageHandle handle : pagesToFree) {
        Page& page = pages[static_cast<std::size_t>(handle)];
        if (!page.alive) continue;
        storage.DestroyPage(handle);
        // Drops the packer and clears alive, which lets NewPage reuse the handle.
        page = Page{};
    }
    pagesToFree.clear();
}

// Pages waiting to be freed are still alive, so this loop covers them too. Generations are lost
// with the slots, so ids from before this call must not be used after it.
void TexturePages::ReleaseAll() {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].alive) storage.DestroyPage(static_cast<PageHandle>(i));
    }
    pages.clear();
    pagesToFree.clear();
    textures.clear();
    freeSlots.clear();
}

} // namespace platform
