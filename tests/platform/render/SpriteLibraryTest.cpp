/*
 * Takes sprites from JSON text or a resource folder through loading, baking into images and
 * turning into textures, and checks what the library holds at each stage. Textures are made on a
 * headless device, which lets the tests ask for texture sizes and page counts without a window.
 * Some tests use small texts or files written for the purpose, others the game's own art. Several
 * load the same art twice with different options and compare the two libraries index by index,
 * which relies on both holding their sprites in the same order.
 */
#include "platform/render/art/SpriteLibrary.h"

#include "platform/core/Log.h"
#include "platform/render/device/HeadlessRenderDevice.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace platform;

namespace {

// Counts pixels that are more than half opaque, so soft edges and faint glass don't pass for solid
// drawing.
int VisiblePixels(const Image& image) {
    int count = 0;
    for (const Rgba8& p : image.Pixels()) count += p.a > 128 ? 1 : 0;
    return count;
}

// Gives each test an empty resource folder named after that test, so tests of this fixture with
// different names don't see each other's files.
class TempResources : public ::testing::Test {
protected:
    std::filesystem::path root;

    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("lastevac_sprites_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run may have left behind if it ended before TearDown, since stray
        // files would be loaded as well.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Sprites" / "nested");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    void Write(const std::string& relative, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before anything loads it. It creates no folders, so a path may use only Sprites
        // itself or nested.
        std::ofstream(root / "Sprites" / relative) << text;
    }
};

} // namespace

TEST(SpriteLibrary, StarterArtBakesCleanlyAndCompletely) {
    LogCapture capture;
    SpriteLibrary library;
    int count = library.LoadAll(LASTEVAC_SOURCE_RESOURCES);
    // Turns each captured message into a failure of its own, so one run lists all the problems in
    // the art, warnings included.
    for (const auto& e : capture.Entries()) ADD_FAILURE() << e.message;
    const char* required[] = {"soldier_head",
                              "soldier_torso",
                              "soldier_upper_arm",
                              "soldier_forearm",
                              "soldier_hand",
                              "soldier_thigh",
                              "soldier_shin",
                              "soldier_boot",
                              "pistol",
                              "rifle",
                              "walker_head",
                              "walker_torso",
                              "walker_upper_arm",
                              "walker_forearm",
                              "walker_hand",
                              "walker_thigh",
                              "walker_shin",
                              "walker_foot",
                              "coin",
                              "heart",
                              "ammo_box",
                              "barrel",
                              "helicopter",
                              "fence",
                              "ground_tile",
                              "sky",
                              "hills_far",
                              "hills_near",
                              "button_rounded",
                              "button_round",
                              "panel",
                              "icon_pause",
                              "icon_grenade",
                              "icon_rocket",
                              "icon_swap",
                              "icon_melee",
                              "icon_shoot"};
    // The number returned by the load and the number held must agree, which would not be so if a
    // sprite were counted and then turned away.
    EXPECT_EQ(count, static_cast<int>(library.Count()));
    for (const char* name : required) {
        const Sprite* sprite = library.Find(name);
        // Stops here when a name isn't found, because the lines below read through the pointer.
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->name, name);
        // Something real was drawn: at least a tenth of the image is solid.
        EXPECT_GT(VisiblePixels(sprite->image), sprite->image.Width() * sprite->image.Height() / 10) << name;
    }
}

TEST(SpriteLibrary, WorldSizeIsPixelsOverPixelsPerUnitAtAnyBakeScale) {
    // The rectangle fills just the left half of the image, so one pixel on either side of the
    // middle shows whether the shape landed where it should. At 20 pixels per unit, 40 by 20
    // pixels make 2 by 1 units.
    const char* text =
        R"({ "name": "box", "size": [40, 20], "pixelsPerUnit": 20, "pivot": [0.25, 0], "border": [4, 2, 4, 2],
        "shapes": [ { "type": "rect", "rect": [0, 0, 20, 20], "fill": "#ff0000" } ] })";
    SpriteLibrary normal;
    ASSERT_EQ(normal.LoadFromString(text, "Sprites/box.json"), 1);
    const Sprite* box = normal.Find("box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->PixelSize(), (Vector2{40, 20}));
    EXPECT_EQ(box->WorldSize(), (Vector2{2, 1}));
    EXPECT_EQ(box->pivot, (Vector2{0.25f, 0}));
    EXPECT_EQ(box->image.At(10, 10), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(box->image.At(30, 10).a, 0);

    SpriteLibrary sharp;
    SpriteBakeOptions twice;
    // Twice the scale gives twice the pixels and twice the border, while the size in the world
    // stays 2 by 1. The edge of the rectangle moves from column 20 to column 40, so column 39 must
    // be red and column 41 clear.
    twice.scale = 2;
    sharp.LoadFromString(text, "Sprites/box.json", twice);
    const Sprite* big = sharp.Find("box");
    EXPECT_EQ(big->PixelSize(), (Vector2{80, 40}));
    EXPECT_EQ(big->WorldSize(), (Vector2{2, 1}));
    EXPECT_EQ(big->border, (std::array<int, 4>{8, 4, 8, 4}));
    EXPECT_EQ(big->image.At(39, 20), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(big->image.At(41, 20).a, 0);
}

TEST(SpriteLibrary, DuplicateNamesKeepTheFirst) {
    SpriteLibrary library;
    LogCapture capture;
    // The widths tell the candidates apart: x is 1 wide here and 2 in the second load, y is 3 wide
    // and then 4. Finding 1 and 3 at the end proves that the first of each was kept. The warning
    // names the file when both copies come from the same load and otherwise speaks of an earlier
    // load.
    library.LoadFromString(R"({ "name": "x", "size": [1, 1], "shapes": [] })", "Sprites/a.json");
    library.LoadFromString(R"({ "sprites": [ { "name": "x", "size": [2, 2] }, { "name": "y", "size": [3, 3] },
                                             { "name": "y", "size": [4, 4] } ] })",
                           "Sprites/b.json");
    EXPECT_TRUE(capture.Contains(
        LogLevel::Warning,
        R"(Sprites/b.json: sprite "x": duplicate name, the one in an earlier load is kept)"));
    EXPECT_TRUE(
        capture.Contains(LogLevel::Warning,
                         R"(Sprites/b.json: sprite "y": duplicate name, the one in Sprites/b.json is kept)"));
    EXPECT_EQ(library.Count(), 2u);
    EXPECT_EQ(library.Find("x")->image.Width(), 1);
    EXPECT_EQ(library.Find("y")->image.Width(), 3);
    EXPECT_EQ(library.Find("z"), nullptr);
}

// Names are looked up by view, without building a string: a view into a longer text must match exactly
// the characters it spans, never what follows them.
TEST(SpriteLibrary, FindByViewMatchesOnlyTheViewedCharacters) {
    SpriteLibrary library;
    library.LoadFromString(
        R"({ "sprites": [ { "name": "box", "size": [1, 1] }, { "name": "box_big", "size": [2, 2] } ] })",
        "Sprites/a.json");
    const std::string text = "box_big_tail";
    const std::string_view view = text;
    // The first three characters spell "box" and the first seven "box_big", both cut from a longer
    // text with no terminator after them. A lookup that read on to the end of the text would find
    // neither.
    ASSERT_NE(library.Find(view.substr(0, 3)), nullptr);
    EXPECT_EQ(library.Find(view.substr(0, 3))->image.Width(), 1);
    ASSERT_NE(library.Find(view.substr(0, 7)), nullptr);
    EXPECT_EQ(library.Find(view.substr(0, 7))->image.Width(), 2);
    EXPECT_EQ(library.Find(view.substr(0, 2)), nullptr);
    EXPECT_EQ(library.Find(view), nullptr);
    // A default view has a null data pointer and no length, and the lookup must cope with that
    // too.
    EXPECT_EQ(library.Find(std::string_view{}), nullptr);
}

TEST_F(TempResources, FilesShareTheStylePaletteAndSubFoldersAreRead) {
    // The style file lends its palette and defaults to the other files but is no sprite, so the
    // count below stays at two. The text file is passed over without a message.
    Write("style.json", R"({ "palette": { "brand": "#00ff00" }, "defaults": { "pixelsPerUnit": 10 } })");
    Write("nested/leaf.json", R"({ "name": "leaf", "size": [4, 4],
        "shapes": [ { "type": "rect", "rect": [0, 0, 4, 4], "fill": "brand" } ] })");
    // The same colour name is defined again here, and the file's own meaning must win over the
    // shared one: blue for this sprite, green for the leaf.
    Write("own.json", R"({ "palette": { "brand": "#0000ff" }, "name": "own", "size": [4, 4],
        "shapes": [ { "type": "rect", "rect": [0, 0, 4, 4], "fill": "brand" } ] })");
    Write("notes.txt", "not a sprite");
    LogCapture capture;
    SpriteLibrary library;
    EXPECT_EQ(library.LoadAll(root), 2);
    EXPECT_TRUE(capture.Entries().empty());
    ASSERT_NE(library.Find("leaf"), nullptr);
    EXPECT_EQ(library.Find("leaf")->image.At(1, 1), (Rgba8{0, 255, 0, 255}));
    EXPECT_FLOAT_EQ(library.Find("leaf")->pixelsPerUnit, 10);
    EXPECT_EQ(library.Find("own")->image.At(1, 1), (Rgba8{0, 0, 255, 255}));
}

// Loaded at once, or started ahead (as the game does while its window opens) and waited for at the first
// use, the library holds the same sprites and says the same, in the same order.
TEST_F(TempResources, ABrokenFileLeavesTheOthersLoaded) {
    Write("a.json", R"({ "name": "a", "size": [2, 2], "shapes": [] })");
    Write("b.json", R"({ "name": "b", "size": [2, 2], )");
    // The largest file, read first: its messages still come after the others'.
    Write("c.json", R"({ "name": "c", "size": [2, 2], "shapes": [], "colour": 1, "_note": "the largest" })");
    // Both ways of loading have to satisfy the same list of messages further down, so the capture
    // and the library are made anew for each.
    for (bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "started ahead" : "loaded at once");
        LogCapture capture;
        SpriteLibrary library;
        if (ahead) {
            library.StartLoadingAll(root);
            EXPECT_TRUE(capture.Entries().empty()); // nothing is said before the library is used
            EXPECT_EQ(library.LoadingFrom(), root);
            // This lookup is the first use. It has to wait for the readers and release their
            // messages, which the checks after the branch then find in the capture.
            EXPECT_NE(library.Find("a"), nullptr);
            EXPECT_EQ(library.Count(), 2u);
        } else {
            EXPECT_EQ(library.LoadAll(root), 2);
            EXPECT_NE(library.Find("a"), nullptr);
        }
        // Files are read side by side, yet their messages come in the files' order.
        const char* starts[] = {
            "Sprites/a.json:1:42: sprite \"a\": has no shapes",
            "Sprites/b.json:1:32: syntax error while parsing object key - unexpected end of input",
            "Sprites/c.json:1:56: sprite \"c\": unknown field", "Sprites/c.json:1:42: sprite \"c\": has no"};
        // Must hold before the loop, which reads one captured entry for each expected start.
        ASSERT_EQ(capture.Entries().size(), std::size(starts));
        for (std::size_t i = 0; i < std::size(starts); ++i)
            EXPECT_EQ(capture.Entries()[i].message.rfind(starts[i], 0), 0u) << capture.Entries()[i].message;
    }
    // A library dropped before its first use waits for its readers and says nothing.
    LogCapture capture;
    {
        // The inner scope ends the library's life before the capture is checked, so anything its
        // destructor logged would be caught.
        SpriteLibrary dropped;
        dropped.StartLoadingAll(root);
    }
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(SpriteLibraryFolder, MissingFolderIsAnErrorNotACrash) {
    LogCapture capture;
    SpriteLibrary library;
    // The load reports the folder it looked for, the given path with Sprites added, and returns 0
    // for no sprites.
    EXPECT_EQ(library.LoadAll("/nonexistent-resources"), 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no sprite folder at /nonexistent-resources/Sprites"));
}

TEST(SpriteLibrary, TexturesAreMadeOnceAndShareAnAtlas) {
    SpriteLibrary library;
    library.LoadAll(LASTEVAC_SOURCE_RESOURCES);
    HeadlessRenderDevice device;
    library.CreateTextures(device);
    for (const Sprite& s : library.All()) {
        ASSERT_TRUE(device.IsTexture(s.texture)) << s.name;
        // Sprites share pages, yet each texture must report the size of its own image and not that
        // of the page.
        EXPECT_EQ(device.TextureSize(s.texture), (SizeInt{s.image.Width(), s.image.Height()})) << s.name;
    }
    // The starter set fits on very few pages, which keeps draw calls down.
    EXPECT_LE(device.PageCount(), 3);
    TextureId first = library.All().front().texture;
    // A second call has to leave sprites that already have a texture as they are, so the id noted
    // before must still be there.
    library.CreateTextures(device);
    EXPECT_EQ(library.All().front().texture, first);
}

// A headless run of the game shows no picture: it bakes no pixels and its device keeps none, yet every
// sprite has the size, texture and atlas place it has where it is drawn.
TEST(SpriteLibrary, WithoutPixelsEverySpriteKeepsItsSizeAndPlace) {
    SpriteLibrary drawn, sized;
    drawn.LoadAll(LASTEVAC_SOURCE_RESOURCES);
    SpriteBakeOptions sizesOnly;
    sizesOnly.pixels = false;
    sized.LoadAll(LASTEVAC_SOURCE_RESOURCES, sizesOnly);
    HeadlessRenderDevice withPixels, withoutPixels;
    // Both halves are switched off here: the library bakes no pixels and the device stores none.
    // Sizes alone must then lead to the same layout.
    withoutPixels.SetKeepPixels(false);
    drawn.CreateTextures(withPixels);
    sized.CreateTextures(withoutPixels);
    ASSERT_EQ(drawn.Count(), sized.Count());
    for (std::size_t i = 0; i < drawn.Count(); ++i) {
        const Sprite& a = drawn.All()[i];
        const Sprite& b = sized.All()[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.PixelSize(), b.PixelSize()) << a.name;
        EXPECT_FALSE(b.image.HasPixels()) << a.name;
        // Equal ids and page counts show that the two devices were handed the same textures in the
        // same order, so a run without pictures can stand for one with them.
        EXPECT_EQ(a.texture, b.texture) << a.name;
        EXPECT_EQ(withPixels.TextureSize(a.texture), withoutPixels.TextureSize(b.texture)) << a.name;
    }
    EXPECT_EQ(withPixels.PageCount(), withoutPixels.PageCount());
}

// A window bakes each sprite when it is first drawn: until then a sprite holds only its size, and once
// asked for it has exactly the pixels baking at load gives, also when baked again after a scene change.
TEST(SpriteLibrary, OnDemandBakesExactlyThePicturesAskedFor) {
    SpriteLibrary eager, lazy;
    eager.LoadAll(LASTEVAC_SOURCE_RESOURCES);
    SpriteBakeOptions onDemand;
    onDemand.onDemand = true;
    lazy.LoadAll(LASTEVAC_SOURCE_RESOURCES, onDemand);
    ASSERT_EQ(eager.Count(), lazy.Count());
    HeadlessRenderDevice device;
    // With baking on demand this call makes nothing, as the page count of 0 confirms.
    lazy.CreateTextures(device);
    EXPECT_EQ(device.PageCount(), 0);
    std::vector<const Sprite*> wanted;
    // Every seventh sprite is asked for, leaving the ones between as proof that nothing else gets
    // baked. The pointers stay good because the library loads nothing more.
    for (std::size_t i = 0; i < lazy.Count(); i += 7) wanted.push_back(&lazy.All()[i]);
    lazy.MakeTextures(wanted, device);
    for (std::size_t i = 0; i < lazy.Count(); ++i) {
        const Sprite& a = eager.All()[i];
        const Sprite& b = lazy.All()[i];
        ASSERT_EQ(a.PixelSize(), b.PixelSize()) << a.name;
        if (i % 7 != 0) {
            EXPECT_FALSE(b.image.HasPixels()) << b.name;
            EXPECT_EQ(b.texture, NoTexture) << b.name;
            continue;
        }
        ASSERT_TRUE(device.IsTexture(b.texture)) << b.name;
        // The picture must be identical to the one baked at load, not just of the same size.
        EXPECT_EQ(a.image.Pixels(), b.image.Pixels()) << b.name;
    }

    // A window keeps no copy; after a scene change the pages go and the art is baked anew on first use.
    lazy.SetKeepPixels(false);
    // The page count is read after a whole frame has run, so the pages may go at any point up to
    // the end of Present.
    lazy.ReleaseTextures(device);
    device.BeginFrame(Color::Black());
    device.Present();
    EXPECT_EQ(device.PageCount(), 0);
    const Sprite& again = *wanted.back();
    EXPECT_FALSE(again.image.HasPixels());
    // Keeping pixels is turned on for this one sprite so that its second baking can be compared
    // with the first library's picture.
    lazy.SetKeepPixels(true);
    lazy.MakeTexture(again, device);
    ASSERT_TRUE(device.IsTexture(again.texture));
    EXPECT_EQ(again.image.Pixels(), eager.Find(again.name)->image.Pixels());
    lazy.SetKeepPixels(false);
    // Index 1 is not a multiple of 7, so this sprite has not been baked before. With keeping
    // turned off it must end up with a texture but no pixels of its own.
    const Sprite& dropped = lazy.All()[1];
    lazy.MakeTexture(dropped, device);
    EXPECT_TRUE(device.IsTexture(dropped.texture));
    EXPECT_FALSE(dropped.image.HasPixels());
}

// A sprite that cannot become a texture is reported once, not baked and refused again every frame.
TEST(SpriteLibrary, ASpriteWithoutTextureIsTriedOnce) {
    LogCapture capture;
    SpriteLibrary library;
    SpriteBakeOptions onDemand;
    onDemand.onDemand = true;
    // 4000 pixels pass the limit for a sprite's size in the file, but three times that is 12000,
    // above the 8192 checked below.
    onDemand.scale = 3; // wider than any texture
    ASSERT_EQ(
        library.LoadFromString(R"({ "name": "huge", "size": [4000, 1] })", "Sprites/huge.json", onDemand), 1);
    HeadlessRenderDevice device;
    const Sprite& huge = *library.Find("huge");
    // Guards the premise of the test: were the image small enough for a texture, the rest would
    // prove nothing.
    ASSERT_GT(huge.image.Width(), 8192);
    for (int frame = 0; frame < 3; ++frame) library.MakeTexture(huge, device);
    EXPECT_EQ(huge.texture, NoTexture);
    int errors = 0;
    // Counts errors alone, so other messages about this sprite without shapes don't disturb the
    // result. Three tries must add up to one.
    for (const auto& e : capture.Entries()) errors += e.level == LogLevel::Error ? 1 : 0;
    EXPECT_EQ(errors, 1);
}
