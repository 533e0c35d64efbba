// The render system starts each frame's sort from the order it drew the frame before. Whatever happened
// in between, what it draws must be the order a fresh sort of the drawable renderers gives.
#include "StubRenderDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/art/SpriteLibrary.h"
#include "platform/render/components/Camera.h"
#include "platform/render/components/RenderSystem.h"
#include "platform/render/components/SortingLayers.h"
#include "platform/render/components/SpriteRenderer.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

using namespace platform;

namespace {

// Keeps, of each frame, the red channel of every quad's colour: the test gives each renderer its own.
class RecordingDevice final : public rendertest::StubRenderDevice {
public:
    RecordingDevice() : StubRenderDevice({160, 90}, {160, 90}) {}

    std::vector<int> drawn;

protected:
    // Runs at the start of a frame, so the list holds the latest frame alone. This relies on the
    // scene's single camera: a clear in the middle of a frame would lose the quads before it.
    void ClearTarget(Color) override { drawn.clear(); }
    // Four vertices make a quad and its first one gives the colour. Quads are appended as they
    // arrive, so the way they are split into batches does not affect the result.
    void SubmitBatch(PageHandle, std::span<const BatchVertex> vertices, std::span<const int>) override {
        for (std::size_t i = 0; i < vertices.size(); i += 4) drawn.push_back(vertices[i].color.r);
    }
};

// Fills a scene with overlapping sprites, gives each a number carried in its colour, and works out
// separately in which order those numbers should be drawn.
class DrawOrder : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        SortingLayers::SetNames({"Back", "Default", "Front"});
        // The return value is the number of sprites loaded. Ten pixels at 10 per unit make the
        // sprite one world unit wide, so it stays well within the view.
        ASSERT_EQ(sprites.LoadFromString(R"({ "defaults": { "pixelsPerUnit": 10 }, "sprites": [
            { "name": "white", "size": [10, 10],
              "shapes": [ { "type": "rect", "rect": [0, 0, 10, 10], "fill": "#ffffff" } ] } ] })",
                                         "Sprites/test.json"),
                  1);
        render.SetSprites(&sprites);
        // Both scenes are built alike, so switching replaces every renderer with a new one of the
        // same order and layer. The builders must be registered before SwitchNow runs one.
        for (const char* name : {"First", "Second"})
            engine.Scenes().RegisterBuilder(name, [this](Scene&) {
                MakeCamera();
                // The orders repeat as -2, 0, 2, -1, 1, so creation order is far from draw order
                // and each value is shared by eight renderers. For i = 3, 21 % 5 - 2 = -1, in the
                // Front layer.
                for (int i = 0; i < 40; ++i) Add((i * 7) % 5 - 2, i % 3 == 0 ? "Front" : "Default");
                return true;
            });
        engine.Scenes().SwitchNow("First");
    }

    void TearDown() override {
        // The layer names are shared by the whole program, so they are put back for the tests that
        // follow.
        SortingLayers::LoadFromSettings();
        Log::SetQuiet(false);
    }

    void MakeCamera() {
        auto* object = GameObject::Create("Main Camera");
        object->transform()->SetPosition({0, 0, -10});
        object->AddComponent<Camera>()->orthographicSize = 4.5f;
    }

    // A renderer of its own colour, overlapping the others in the middle of the view.
    SpriteRenderer* Add(int order, const std::string& layer = "Default") {
        auto* object = GameObject::Create("sprite");
        // x runs from 0 to 0.6 in steps of 0.1, so sprites one unit wide all overlap.
        object->transform()->SetPosition({static_cast<float>(tracked.size() % 7) * 0.1f, 0});
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->sprite = "white";
        renderer->sortingOrder = order;
        renderer->sortingLayerName = layer;
        // Numbers start at 1 and keep rising through a scene switch. The test makes 84 renderers
        // in all, so each number fits the 0 to 255 range of the red channel and comes back from it
        // unchanged.
        const int id = nextId++;
        renderer->color = Color(static_cast<float>(id) / 255.0f, 1, 1, 1);
        tracked.push_back({renderer, id});
        return renderer;
    }

    // The live tracked renderers in the order they were made.
    std::vector<SpriteRenderer*> Live() const {
        // Disabled renderers are included, so a step can find by its index a renderer that an
        // earlier step switched off.
        std::vector<SpriteRenderer*> live;
        for (const auto& [renderer, id] : tracked)
            if (SpriteRenderer* r = renderer.Get()) live.push_back(r);
        return live;
    }

    // What a sort from scratch draws: every drawable renderer by layer, order and creation.
    std::vector<int> FreshOrder() const {
        // Built anew from the renderers' present state and never from the previous frame, which
        // makes it independent of the order the render system keeps.
        std::vector<std::pair<SpriteRenderer*, int>> drawable;
        for (const auto& [renderer, id] : tracked)
            if (SpriteRenderer* r = renderer.Get(); r && r->isActiveAndEnabled()) drawable.push_back({r, id});
        std::sort(drawable.begin(), drawable.end(), [](const auto& a, const auto& b) {
            auto key = [](SpriteRenderer* r) {
                // The layer's value is looked up at each comparison, so a reordered layer list
                // changes the expected order though no renderer was touched. Creation order comes
                // last and settles ties, which std::sort alone would leave in no fixed order.
                return std::make_tuple(SortingLayers::ValueOf(r->sortingLayerName), r->sortingOrder,
                                       r->creationOrder());
            };
            return key(a.first) < key(b.first);
        });
        std::vector<int> ids;
        for (const auto& entry : drawable) ids.push_back(entry.second);
        return ids;
    }

    Engine engine;
    RecordingDevice device;
    SpriteLibrary sprites;
    RenderSystem render{engine, device};
    // The references come back null once their renderer is destroyed, and both lists above skip
    // those entries.
    std::vector<std::pair<Ref<SpriteRenderer>, int>> tracked;
    int nextId = 1;
};

TEST_F(DrawOrder, TheKeptOrderIsAlwaysTheOrderOfAFreshSort) {
    // A destroyed object is still drawn in the frame it was destroyed in; a step that destroys is
    // checked a frame later, when it is gone.
    struct Step {
        const char* what;
        std::function<void()> change;
        // Asks for one extra frame before the check.
        bool destroys = false;
    };
    // The list is rebuilt for each call, so an index counts the renderers alive at that moment and
    // can mean another one after a step that destroys.
    auto at = [this](std::size_t i) { return Live().at(i); };
    const std::vector<Step> steps = {
        {"first frame", [] {}},
        {"nothing changed", [] {}},
        {"one renderer raised over all", [&] { at(3)->sortingOrder = 10; }},
        {"one renderer lowered under all", [&] { at(20)->sortingOrder = -10; }},
        {"ties broken by creation after a change", [&] { at(30)->sortingOrder = at(5)->sortingOrder; }},
        {"renderers added between others",
         [&] {
             // These are the newest renderers, yet they belong among or before the older ones, so
             // adding them at the end of the kept order is not enough.
             Add(0);
             Add(-1, "Front");
             Add(2, "Back");
         }},
        {"renderers destroyed",
         [&] {
             GameObject::Destroy(at(0)->gameObject());
             GameObject::Destroy(at(17)->gameObject());
         },
         true},
        {"a renderer disabled", [&] { at(8)->SetEnabled(false); }},
        {"an object switched off", [&] { at(12)->gameObject()->SetActive(false); }},
        {"both back on, one with a new order",
         [&] {
             at(8)->SetEnabled(true);
             at(8)->sortingOrder = 1;
             at(12)->gameObject()->SetActive(true);
         }},
        {"layer changes",
         [&] {
             at(1)->sortingLayerName = "Back";
             // Sets the layer by value where the line above sets it by name. The expected order
             // reads the name, so the two must stay in step.
             at(2)->SetSortingLayer(SortingLayers::ValueOf("Front"));
         }},
        {"the layer list reordered",
         [] {
             // No renderer changes here, yet Front now draws first and Back last.
             SortingLayers::SetNames({"Front", "Default", "Back"});
         }},
        {"every order reversed",
         [&] {
             int order = 0;
             // Orders fall as 0, -1, -2, so within a layer the newest renderer is now drawn first.
             for (SpriteRenderer* r : Live()) r->sortingOrder = order--;
         }},
        {"removed and added in one frame",
         [&] {
             GameObject::Destroy(at(4)->gameObject());
             // Goes off here and on again below before a frame is drawn, so it must appear exactly
             // once in the result.
             at(6)->SetEnabled(false);
             Add(-1);
             at(6)->SetEnabled(true);
         },
         true},
        {"the scene switched",
         [&] {
             // Cleared before the switch because the scene's builder adds the new renderers to
             // this list; clearing afterwards would lose them.
             tracked.clear();
             engine.Scenes().SwitchNow("Second");
         }},
        {"after the switch, a change", [&] { at(10)->sortingOrder = -5; }},
    };
    for (const Step& step : steps) {
        step.change();
        // The destroyed renderers are still drawn in this frame, so the frame after it is the one
        // compared.
        if (step.destroys) engine.Frame(1.0f / 60.0f);
        engine.Frame(1.0f / 60.0f);
        const std::vector<int> fresh = FreshOrder();
        // Two empty lists would be equal, so a step that left nothing to draw would pass unnoticed
        // without this.
        ASSERT_FALSE(fresh.empty()) << step.what;
        EXPECT_EQ(device.drawn, fresh) << step.what;
    }
}

} // namespace
