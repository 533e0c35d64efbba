/*
 * Builds a small HUD from scene text and checks that it behaves like widgets made in code. The
 * text is parsed into a Template, TreeBuilder turns that into live objects, and Finish closes the
 * build before anything is used. A tap then travels from the input queue through the Button to the
 * hook that UiTestMenu registered under the name in the file. The last part shows the loading
 * panel and reads its slider, label and group settings from the finished layout.
 */
#include "UiTestScene.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Template.h"
#include "platform/resources/TreeBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace platform;
using platform::test::UiScene;

namespace {

// Stands for a screen controller whose operations the scene binds to controls.
class UiTestMenu : public Component {
public:
    std::string_view TypeName() const override;
    // Offers "Pause" and nothing else, so the scene's second binding, "Resume", has no taker and
    // must produce the warning.
    void Awake() override {
        RegisterHook("Pause", [this] { ++pauses; });
    }
    int pauses = 0;
};
// Makes the type available under the name the scene's "type" entry uses, and supplies the body of
// TypeName, which the class just declares.
REGISTER_COMPONENT(UiTestMenu);

// Objects refer to each other by path from the scene root, and a path may point further down the
// text, as the slider's fillRect does to its own child. Colours appear both as a hex string and as
// a list of numbers, so both notations are read.
constexpr const char* HudScene = R"({ "objects": [
  { "name": "Menu", "components": [ { "type": "UiTestMenu" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas", "sortingOrder": 2, "matchWidthOrHeight": 1 } ],
    "children": [
      { "name": "Pause", "position": [-60, -60], "components": [
          { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [80, 80] },
          { "type": "Image", "sprite": "", "color": "#ff0000" },
          { "type": "Button", "onClick": [ { "target": "/Menu", "method": "Pause" },
                                           { "target": "/Menu", "method": "Resume" } ] } ] },
      { "name": "Loading", "active": false, "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
          { "type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false } ],
        "children": [
          { "name": "Bar", "components": [
              { "type": "RectTransform", "anchorMin": [0.1, 0.1], "anchorMax": [0.9, 0.15], "sizeDelta": [0, 0] },
              { "type": "Slider", "fillRect": "/Canvas/Loading/Bar/Fill", "interactable": false } ],
            "children": [ { "name": "Fill", "components": [
              { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0] },
              { "type": "Image", "imageType": "Sliced", "color": [0, 1, 0] } ] } ] },
          { "name": "Percent", "components": [
              { "type": "Text", "text": "0%", "fontSize": 30, "alignment": "MiddleCenter", "bold": true } ] } ] } ] } ] })";

class SceneFileTest : public UiScene {};

} // namespace

TEST_F(SceneFileTest, WidgetsComeFromTheSceneFileWithTheirBindings) {
    std::string syntax;
    auto scene = Template::ParseScene(HudScene, "Hud", &syntax);
    ASSERT_TRUE(scene) << syntax;
    // The message is evaluated just when the check fails, so front() is reached with at least one
    // error in the list.
    EXPECT_TRUE(scene->Errors().empty()) << scene->Errors().front();
    TreeBuilder builder(engine.Scenes().GetActiveScene(), true);
    // The template's root is a mere container: its children are built without a parent and become
    // root objects, which is what "/Menu" and "/Canvas" need.
    for (auto& object : scene->Root().children) builder.Build(*scene, object, nullptr);
    builder.Finish();

    auto* menu = FindObjectOfType<UiTestMenu>();
    ASSERT_NE(menu, nullptr);
    GameObject* hud = nullptr;
    // The fixture has a canvas too, so the loaded one is picked out by the sorting order in its
    // file.
    for (Canvas* c : Canvas::RootCanvases())
        if (c->sortingOrder == 2) hud = c->gameObject();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->GetComponent<RectTransform>(), nullptr) << "a canvas gets its rectangle without asking";

    // A tap on the pause button, 60 units in from the top-right corner, runs the bound operation.
    LogCapture capture;
    Touch(1, {1220, 660});
    Frame();
    Lift(1, {1220, 660});
    Frame();
    // One tap runs both bindings, and the unknown one must not keep the other from running.
    EXPECT_EQ(menu->pauses, 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "control 'Pause' calls 'Resume', which no component of 'Menu' offers"));
    Transform* pause = hud->transform()->Find("Pause");
    EXPECT_EQ(pause->gameObject()->GetComponent<UiImage>()->color, Color::Red());

    // The loading panel: shown, the bar half full, the label faded with its group.
    GameObject* loading = hud->transform()->Find("Loading")->gameObject();
    loading->SetActive(true);
    auto* slider = loading->GetComponentInChildren<Slider>();
    ASSERT_NE(slider, nullptr);
    // The slider is not interactable, which bars the user's input but not a value set from code.
    slider->value = 0.5f;
    Frame();
    ui->Layout();
    auto* fill = slider->fillRect.Get();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->GetComponent<UiImage>()->imageType, ImageType::Sliced);
    // The bar spans 0.1 to 0.9 of 1280 pixels, which is 1024, and at a value of 0.5 the fill
    // covers 512.
    EXPECT_NEAR(fill->ScreenRect().width, 0.5f * 0.8f * 1280, 0.01f);
    auto* percent = loading->GetComponentInChildren<Text>();
    EXPECT_EQ(percent->alignment, TextAnchor::MiddleCenter);
    EXPECT_TRUE(percent->bold);
    // Without this flag the test would pass unnoticed if the label were missing from the draw
    // list, as the checks in the loop would not run.
    bool found = false;
    for (const UiDrawEntry& e : ui->LastLayout().Entries())
        if (e.graphic.Get() == percent) {
            found = true;
            // The label sets no alpha of its own; both values come from the CanvasGroup on its
            // parent.
            EXPECT_FLOAT_EQ(e.alpha, 0.5f);
            EXPECT_FALSE(e.blocksRaycasts);
        }
    EXPECT_TRUE(found);
}
