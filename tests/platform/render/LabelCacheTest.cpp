/*
 * Drives the label cache against page storage that only keeps records in memory. A request goes
 * through the fixture to the cache, and rendered text reaches the storage by way of the texture
 * pages, so tests can see which pages live, what was uploaded and how many were created. Time is a
 * frame counter that moves only when a test ends a frame, which lets each test decide when a label
 * falls idle.
 */
#include "platform/render/device/LabelCache.h"

#include "platform/render/device/FontLibrary.h"
#include "platform/render/device/TexturePages.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace platform {
namespace {

// Pages leave the live set when destroyed, but the created count never goes down. A page used
// again therefore shows as an unchanged count, and a new one as a step of one.
class CountingStorage final : public TexturePages::Storage {
public:
    bool CreatePage(TexturePages::PageHandle page, int, int) override {
        live.insert(page);
        ++created;
        return true;
    }
    void UploadToPage(TexturePages::PageHandle, int, int, const Image& image) override {
        uploads.push_back(image);
    }
    void DestroyPage(TexturePages::PageHandle page) override { live.erase(page); }

    std::set<TexturePages::PageHandle> live;
    std::vector<Image> uploads;
    int created = 0;
};

class LabelCacheTest : public ::testing::Test {
protected:
    TextLabel Get(std::string_view text, int size, FontFace face = FontFace::Regular,
                  HorizontalAlign align = HorizontalAlign::Left) {
        return cache.Get(text, size, face, align, frame, rendered);
    }
    // The counter moves on before the eviction: a label last asked for in frame 0 is first judged
    // in frame 1.
    void EndFrame() { cache.Evict(++frame); }

    CountingStorage storage;
    // Members are built in this order: storage before the pages that use it, pages and fonts
    // before the cache that uses both.
    TexturePages pages{storage, 2048};
    FontLibrary fonts;
    LabelCache cache{pages, fonts};
    std::uint64_t frame = 0;
    int rendered = 0;
};

TEST_F(LabelCacheTest, OneLabelPerTextSizeAndFaceAndAlignmentOnlyForSeveralLines) {
    TextLabel coins = Get("Coins 5", 18);
    ASSERT_NE(coins.texture, NoTexture);
    EXPECT_GT(coins.size.width, 0);
    EXPECT_EQ(Get("Coins 5", 18).texture, coins.texture);
    EXPECT_EQ(Get("Coins 5", 18, FontFace::Regular, HorizontalAlign::Right).texture, coins.texture)
        << "one line sits the same whatever the alignment";
    EXPECT_NE(Get("Coins 5", 24).texture, coins.texture);
    EXPECT_NE(Get("Coins 5", 18, FontFace::Bold).texture, coins.texture);
    TextLabel left = Get("Level\n12", 18);
    EXPECT_NE(Get("Level\n12", 18, FontFace::Regular, HorizontalAlign::Center).texture, left.texture);
    // The five are size 18, size 24, bold, and the two alignments of the two-line text. The
    // repeated request and the right-aligned single line add none.
    EXPECT_EQ(rendered, 5);
    EXPECT_EQ(cache.CachedCount(), 5u);
    EXPECT_FALSE(pages.PageAt(pages.Lookup(coins.texture)->page).atlas) << "labels never share a page";
    EXPECT_EQ(Get("", 18).texture, NoTexture) << "nothing to draw";
}

TEST_F(LabelCacheTest, AnIdleLabelsPageCarriesTheNextTextThatFitsWithAClearEdge) {
    cache.SetIdleFrames(1);
    TextLabel wide = Get("88888888", 30);
    const TexturePages::PageHandle page = pages.Lookup(wide.texture)->page;
    // The label was last used in frame 0 and frames 1 to 3 pass without it, beyond the idle limit
    // of 1.
    for (int i = 0; i < 3; ++i) EndFrame();
    ASSERT_EQ(cache.CachedCount(), 0u);
    ASSERT_EQ(cache.SparePageCount(), 1u);
    EXPECT_EQ(pages.Lookup(wide.texture), nullptr);
    pages.FreeEmptiedPages();
    EXPECT_EQ(storage.live.count(page), 1u) << "the page waits for the next text";

    const int pagesBefore = storage.created;
    TextLabel shorter = Get("1888", 30);
    EXPECT_EQ(storage.created, pagesBefore) << "no new page";
    EXPECT_EQ(pages.Lookup(shorter.texture)->page, page);
    EXPECT_EQ(cache.SparePageCount(), 0u);
    // The text went in with a clear column beside it (and a clear row, where the page is taller), so
    // filtering at its edge picks up nothing of the eights.
    const Image& upload = storage.uploads.back();
    const TexturePages::Page& spare = pages.PageAt(page);
    ASSERT_EQ(upload.Width(), shorter.size.width + 1);
    ASSERT_EQ(upload.Height(), std::min(shorter.size.height + 1, spare.height));
    for (int y = 0; y < upload.Height(); ++y) EXPECT_EQ(upload.At(upload.Width() - 1, y).a, 0) << y;
    if (upload.Height() > shorter.size.height) {
        for (int x = 0; x < upload.Width(); ++x) EXPECT_EQ(upload.At(x, upload.Height() - 1).a, 0) << x;
    }

    // A far smaller text leaves a big spare for a big text and takes a page of its own.
    for (int i = 0; i < 3; ++i) EndFrame();
    ASSERT_EQ(cache.SparePageCount(), 1u);
    Get("1", 10);
    EXPECT_EQ(storage.created, pagesBefore + 1);
    EXPECT_EQ(cache.SparePageCount(), 1u);
}

TEST_F(LabelCacheTest, ForgetDropsEveryLabelAndSparePage) {
    cache.SetIdleFrames(1);
    Get("A", 20);
    Get("B", 20);
    EndFrame();
    EndFrame();
    EndFrame();
    Get("C", 20);
    ASSERT_GT(cache.CachedCount() + cache.SparePageCount(), 0u);
    // The pages go first, which leaves the cache holding textures that no longer exist. Forget
    // must then clear labels and spares alike, or the next request for "C" would get a dead
    // texture.
    pages.ReleaseAll();
    cache.Forget();
    EXPECT_EQ(cache.CachedCount(), 0u);
    EXPECT_EQ(cache.SparePageCount(), 0u);
    TextLabel again = Get("C", 20);
    EXPECT_NE(pages.Lookup(again.texture), nullptr) << "rendered afresh, not the released texture";
}

} // namespace
} // namespace platform
