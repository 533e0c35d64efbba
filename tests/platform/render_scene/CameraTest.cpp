/*
 * Checks the camera's conversions between world, screen, viewport and input positions on windows
 * of several shapes, then on a screen with more pixels than window units, and last which camera
 * counts as the main one. InputToScreenPoint is static and takes no camera, yet its results follow
 * the size of the device in use. The dense-screen test builds its own engine, device and render
 * system because it needs a different device from the fixture's.
 */
#include "SceneRenderFixture.h"
#include "StubRenderDevice.h"

using namespace platform;

namespace {

// The description is added to each message because a failure is reported from inside this helper,
// which would not tell which case was being checked.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// A window on a dense screen: twice as many drawable pixels as window units.
class DenseScreenDevice final : public rendertest::StubRenderDevice {
public:
    // The window size comes first and the drawable size second; input arrives in the first and
    // screen points are given in the second.
    DenseScreenDevice() : StubRenderDevice({640, 360}, {1280, 720}) {}
};

} // namespace

TEST_F(SceneRender, CameraConversionsFollowTheWindowAtEveryShape) {
    struct Case {
        const char* name;
        int width, height;
    } cases[] = {{"16:9", 1280, 720}, {"4:3", 1024, 768}, {"21:9", 2520, 1080}, {"tall 9:16", 720, 1280}};
    cameraObject->transform()->SetPosition({3, -2, -10});
    // This is half the view's height, so with the camera at y = -2 the view reaches from -7 to 3
    // at every window shape.
    camera->orthographicSize = 5;
    for (const Case& c : cases) {
        // No frame runs between the resize and the checks, so the camera has to answer with the
        // new size at once.
        device.Resize(c.width, c.height);
        float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        // The width follows the window's shape: 1280x720 gives 5 * 1280 / 720 = 8.89, while
        // 720x1280 gives 2.81.
        float halfWidth = 5 * w / h;
        EXPECT_EQ(camera->pixelWidth(), c.width) << c.name;
        EXPECT_EQ(camera->pixelHeight(), c.height) << c.name;
        EXPECT_NEAR(camera->aspect(), w / h, 1e-6f) << c.name;
        Bounds view = camera->ViewBounds();
        ExpectNear(view.min(), {3 - halfWidth, -7, 0}, std::string(c.name) + " view min");
        ExpectNear(view.max(), {3 + halfWidth, 3, 0}, std::string(c.name) + " view max");

        // Known points: the camera's own position is mid-screen, 10 units in front of it; the view's
        // corners are the screen's.
        ExpectNear(camera->WorldToScreenPoint({3, -2, 0}), {w / 2, h / 2, 10}, c.name);
        ExpectNear(camera->WorldToScreenPoint({3 + halfWidth, 3, 0}), {w, h, 10}, c.name);
        // x and y become fractions of the view, but z stays a distance of 10 world units from the
        // camera.
        ExpectNear(camera->WorldToViewportPoint({3 - halfWidth, -7, 0}), {0, 0, 10}, c.name);
        ExpectNear(camera->ViewportToWorldPoint({1, 1, 10}), {3 + halfWidth, 3, 0}, c.name);
        ExpectNear(camera->ScreenToViewportPoint({w / 4, h, 0}), {0.25f, 1, 0}, c.name);
        ExpectNear(camera->ViewportToScreenPoint({0.25f, 1, 0}), {w / 4, h, 0}, c.name);
        // Input comes with y down from the top-left corner.
        ExpectNear(Camera::InputToScreenPoint({0, 0}), {0, h, 0}, c.name);
        // The y axis is flipped: input y = h is the bottom edge, which is 0 on the screen.
        ExpectNear(Camera::InputToScreenPoint({w / 4, h}), {w / 4, 0, 0}, c.name);
        // A screen z of 0 is no distance from the camera, so the point lies on the camera's own
        // plane at z = -10.
        ExpectNear(camera->ScreenToWorldPoint(Camera::InputToScreenPoint({w / 2, 0})), {3, 3, -10}, c.name);

        // The last two points lie outside every one of these views and off the z = 0 plane, so the
        // round trips fail if a conversion clamps or drops the depth.
        for (Vector3 p : {Vector3{0, 0, 0}, Vector3{-11.5f, 7.25f, 2}, Vector3{40, -3, -1}}) {
            ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p, c.name);
            ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(p)), p, c.name);
            Vector3 screen = camera->WorldToScreenPoint(p);
            ExpectNear(camera->ScreenToViewportPoint(screen), camera->WorldToViewportPoint(p), c.name);
        }
    }
}

TEST(CameraInput, PointsOnADenseScreenAreScaledToDrawablePixels) {
    Engine engine;
    DenseScreenDevice dense;
    RenderSystem render(engine, dense);
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    EXPECT_EQ(camera->pixelWidth(), 1280);
    EXPECT_EQ(camera->pixelHeight(), 720);
    ExpectNear(Camera::InputToScreenPoint({0, 0}), {0, 720, 0}, "top-left");
    // Scaled by two, (320, 90) is (640, 180) from the top, and 720 - 180 = 540 from the bottom.
    ExpectNear(Camera::InputToScreenPoint({320, 90}), {640, 540, 0}, "inside");
    ExpectNear(Camera::InputToScreenPoint({640, 360}), {1280, 0, 0}, "bottom-right");
}

TEST_F(SceneRender, MainCameraIsTheTaggedOneElseTheFirstEnabled) {
    auto* first = GameObject::Create("first")->AddComponent<Camera>();
    auto* second = GameObject::Create("second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera) << "tagged, though made after none of the others";
    cameraObject->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), camera) << "first created";
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    second->gameObject()->SetTag(Camera::MainCameraTag);
    // The tag wins over age: the first camera is older and still enabled.
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    first->gameObject()->SetActive(false);
    // The fixture's camera is still disabled from above, so switching off the other two objects
    // leaves none.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());
}
