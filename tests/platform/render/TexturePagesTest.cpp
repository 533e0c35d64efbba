/*
 * Follows textures from creation to removal on their pages, with a recording storage standing
 * where a graphics device would be. Create either packs an image into a shared atlas page or gives
 * it a page of its own, and Lookup turns the id into a page and position. Destroy retires the id
 * at once but leaves an emptied page in storage until FreeEmptiedPages, while Release hands the
 * page over to the caller. The tests compare the bookkeeping of the pages with what the storage
 * was really told to do.
 */
#include "platform/render/device/TexturePages.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace platform {
namespace {

// Page storage that remembers what the pages were asked to hold.
class RecordingStorage final : public TexturePages::Storage {
public:
    struct Upload {
        TexturePages::PageHandle page;
        int x, y;
        Image image;
    };
    // Reports success for every page, so a refused texture in these tests was turned down before
    // the storage was asked.
    bool CreatePage(TexturePages::PageHandle page, int width, int height) override {
        live[page] = {width, height};
        ++created;
        return true;
    }
    void UploadToPage(TexturePages::PageHandle page, int x, int y, const Image& image) override {
        uploads.push_back({page, x, y, image});
    }
    // Leaves the created count alone: that counts pages ever made, while the live map holds those
    // that exist now.
    void DestroyPage(TexturePages::PageHandle page) override { live.erase(page); }

    std::map<TexturePages::PageHandle, SizeInt> live;
    std::vector<Upload> uploads;
    int created = 0;
};

// Each pixel's colour tells its position, so a shifted or swapped copy shows up. Colours repeat
// beyond 25 pixels, as 26 * 10 = 260 wraps to 4, but the images whose pixels are compared are far
// smaller.
Image Checker(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.At(x, y) =
                Rgba8{static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 10), 0, 255};
    return image;
}

class TexturePagesTest : public ::testing::Test {
protected:
    RecordingStorage storage;
    // Must stay below the storage it is built on, since members are constructed in order of
    // declaration. The 256 limits the page size: an image 200 high is accepted and one 300 wide is
    // refused.
    TexturePages pages{storage, 256};
};

TEST_F(TexturePagesTest, SmallImagesShareAnAtlasPageWithEdgePixelsAroundEach) {
    const Image sprite = Checker(8, 6);
    TextureId a = pages.Create(sprite, true);
    TextureId b = pages.Create(sprite, true);
    ASSERT_NE(a, NoTexture);
    ASSERT_NE(b, NoTexture);
    EXPECT_EQ(storage.created, 1) << "one atlas page for both";
    EXPECT_EQ(pages.Lookup(a)->page, pages.Lookup(b)->page);
    EXPECT_TRUE(pages.PageAt(pages.Lookup(a)->page).atlas);
    EXPECT_EQ(pages.PageAt(pages.Lookup(a)->page).textures, 2);

    // Uploaded with a border of its own edge pixels, and placed inside that border.
    const auto& upload = storage.uploads.front();
    const int pad = TexturePages::AtlasPadding;
    ASSERT_EQ(upload.image.Width(), 8 + 2 * pad);
    ASSERT_EQ(upload.image.Height(), 6 + 2 * pad);
    EXPECT_EQ(upload.image.At(0, 0), sprite.At(0, 0));
    // The last column of the upload must repeat the sprite's last column, x = 7. With a padding of
    // 2 that is column 11 of 12, and row 3 + pad is the sprite's own row 3.
    EXPECT_EQ(upload.image.At(8 + 2 * pad - 1, 3 + pad), sprite.At(7, 3));
    EXPECT_EQ(upload.image.At(pad + 2, 6 + 2 * pad - 1), sprite.At(2, 5));
    // Lookup gives the place of the sprite itself, so the border is left out when the texture is
    // drawn at its own size.
    EXPECT_EQ(pages.Lookup(a)->x, upload.x + pad);
    EXPECT_EQ(pages.Lookup(a)->y, upload.y + pad);
}

TEST_F(TexturePagesTest, LargeOrSoloImagesGetAPageOfTheirOwnAndOversizedOnesNone) {
    TextureId solo = pages.Create(Checker(8, 8), false);
    TextureId tall = pages.Create(Checker(16, 200), true); // over half a page high: not packed
    ASSERT_NE(solo, NoTexture);
    ASSERT_NE(tall, NoTexture);
    EXPECT_FALSE(pages.PageAt(pages.Lookup(solo)->page).atlas);
    EXPECT_FALSE(pages.PageAt(pages.Lookup(tall)->page).atlas);
    // A page of its own is exactly as large as the image, with no padding around it.
    EXPECT_EQ(storage.live.at(pages.Lookup(tall)->page), (SizeInt{16, 200}));
    EXPECT_EQ(pages.PageCount(), 2);

    // Quiet just around the two creations that must fail, and switched back so that later tests
    // log as usual.
    Log::SetQuiet(true);
    EXPECT_EQ(pages.Create(Checker(300, 10), false), NoTexture) << "larger than the largest texture";
    EXPECT_EQ(pages.Create(Image(), true), NoTexture);
    Log::SetQuiet(false);
    // A refused image must leave no page behind.
    EXPECT_EQ(pages.PageCount(), 2);
}

TEST_F(TexturePagesTest, ADestroyedTexturesIdNeverReachesTheNextOneAndItsPageGoesAtTheFrameEnd) {
    TextureId first = pages.Create(Checker(8, 8), false);
    const TexturePages::PageHandle page = pages.Lookup(first)->page;
    pages.Destroy(first);
    EXPECT_EQ(pages.Lookup(first), nullptr);
    EXPECT_EQ(pages.PageCount(), 0) << "counted as gone at once";
    EXPECT_EQ(storage.live.count(page), 1u) << "but kept for the frame's batches";

    // The next texture takes the freed slot, not the dying page; the old id still names nothing.
    TextureId second = pages.Create(Checker(8, 8), false);
    EXPECT_NE(second, first);
    EXPECT_EQ(pages.Lookup(first), nullptr);
    EXPECT_NE(pages.Lookup(second)->page, page);

    // Stands for the end of the frame, when no batch needs the emptied page any more. The second
    // texture's page is in use and has to survive.
    pages.FreeEmptiedPages();
    EXPECT_EQ(storage.live.count(page), 0u);
    EXPECT_NE(pages.Lookup(second), nullptr);
    EXPECT_EQ(pages.PageCount(), 1);
}

TEST_F(TexturePagesTest, AReleasedPageStaysForReuseAndReleaseAllEmptiesTheStorage) {
    TextureId label = pages.Create(Checker(30, 12), false);
    // Unlike Destroy, this does not mark the page for freeing. The id dies, but the page stays for
    // the caller to fill again.
    const TexturePages::PageHandle page = pages.Release(label);
    EXPECT_EQ(pages.Lookup(label), nullptr);
    pages.FreeEmptiedPages();
    ASSERT_EQ(storage.live.count(page), 1u) << "a released page is the caller's to keep";
    // The new 20x10 texture is smaller than the 30x12 page and starts at its corner.
    TextureId reused = pages.CreateOnPage(page, 20, 10);
    EXPECT_EQ(pages.Lookup(reused)->page, page);
    EXPECT_EQ(pages.Lookup(reused)->x, 0);
    EXPECT_EQ(pages.PageAt(page).textures, 1);

    // Adds an atlas page beside the reused one, so ReleaseAll has to clear both kinds.
    pages.Create(Checker(4, 4), true);
    pages.ReleaseAll();
    EXPECT_TRUE(storage.live.empty());
    EXPECT_EQ(pages.Lookup(reused), nullptr);
    EXPECT_EQ(pages.PageCount(), 0);
}

} // namespace
} // namespace platform
