#include "enemies/HealthBarEnemyNew.h"

#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/render/components/Camera.h"
#include "platform/render/components/SpriteRenderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "presentation/MMFade.h"

#include <algorithm>
#include <cmath>

using platform::Color;
using platform::GameObject;
using platform::Vector3;

REGISTER_COMPONENT(HealthBarEnemyNew);

namespace {

Color Transparent(Color c) {
    c.a = 0;
    return c;
}

} // namespace

// The offset serves as a world position only until the first Update adds the owner's position to
// it. The result is also null when the copy carries no HealthBarEnemyNew.
HealthBarEnemyNew* HealthBarEnemyNew::CreateFor(GameObject* owner, Vector3 offset) {
    auto loaded = platform::Resources::Load(TemplatePath);
    if (!loaded) return nullptr;
    GameObject* copy =
        platform::Instantiate(*loaded, Vector3{offset.x, offset.y, 0}, platform::Quaternion::Identity());
    auto* bar = copy ? copy->GetComponent<HealthBarEnemyNew>() : nullptr;
    if (bar) bar->Init(owner, offset);
    return bar;
}

void HealthBarEnemyNew::Init(GameObject* owner, Vector3 ownerOffset) {
    target.Reset(owner);
    offset = ownerOffset;
}

void HealthBarEnemyNew::Start() {
    Prepare();
}

// The start-up work also runs on the first update of the value, should an owner be hit before the bar's
// first frame: otherwise the bar would remember no colours and then hide the value it was just given.
void HealthBarEnemyNew::Prepare() {
    if (prepared) return;
    prepared = true;
    SetFill(1);
    // Each colour is stored before its alpha is cleared; the other way round, UpdateValue would
    // restore a transparent one.
    if (backgroundImage) {
        oriBGImage = backgroundImage->color;
        backgroundImage->color = Transparent(oriBGImage);
    }
    if (barImage) {
        oriBarImage = barImage->color;
        barImage->color = Transparent(oriBarImage);
    }
}

void HealthBarEnemyNew::Update() {
    GameObject* owner = target.Get();
    if (!owner) return;
    platform::Vector3 at = owner->transform()->position() + offset;
    // An enemy walking in at the edge of the view shows its whole bar: the bar keeps inside the view.
    if (const platform::Camera* camera = platform::Camera::main()) {
        float half = backgroundImage ? backgroundImage->bounds().extents().x : 0;
        if (half <= 0) half = 0.5f; // a sprite not drawn yet has no size; the bar's is about one unit
        const float left = camera->ViewportToWorldPoint({0, 0, 0}).x + half;
        const float right = camera->ViewportToWorldPoint({1, 0, 0}).x - half;
        if (left <= right) at.x = std::clamp(at.x, left, right);
    }
    transform()->SetPosition(at);
}

void HealthBarEnemyNew::UpdateValue(float fraction) {
    Prepare();
    // A fade left running would go on overwriting the colours restored below, and an old timer
    // would hide the bar too soon. With showTime at 1, changes at 0 and 0.8 seconds start the fade
    // at 1.8, not at 1.0.
    StopAllCoroutines(); // the fades are the bar's only routines
    CancelInvoke(&HealthBarEnemyNew::HideBar);
    if (backgroundImage) backgroundImage->color = oriBGImage;
    if (barImage) barImage->color = oriBarImage;
    // A blow beyond the last health point can give a negative fraction, which would mirror the
    // fill; -0.2 is drawn as 0.
    SetFill(std::max(fraction, 0.0f));
    if (fraction > 0)
        Invoke(&HealthBarEnemyNew::HideBar, showTime);
    else
        gameObject()->SetActive(false);
}

void HealthBarEnemyNew::HideBar() {
    if (backgroundImage)
        StartCoroutine(MMFade::FadeSpriteRenderer(backgroundImage, hideSpeed, Transparent(oriBGImage)));
    if (barImage) StartCoroutine(MMFade::FadeSpriteRenderer(barImage, hideSpeed, Transparent(oriBarImage)));
}

void HealthBarEnemyNew::MirrorWith(const platform::Transform& owner) {
    Vector3 scale = transform()->localScale();
    // Taking the magnitude first makes repeated calls give the same result: a bar scale of -2
    // becomes 2 for an owner scale above 0 and stays -2 otherwise.
    scale.x = owner.localScale().x > 0 ? std::fabs(scale.x) : -std::fabs(scale.x);
    scale.z = 0;
    transform()->SetLocalScale(scale);
}

void HealthBarEnemyNew::SetFill(float fraction) {
    GameObject* fill = healthBar.Get();
    if (!fill) return;
    Vector3 scale = fill->transform()->localScale();
    fill->transform()->SetLocalScale({fraction, scale.y, 0});
}

void HealthBarEnemyNew::Describe(platform::FieldVisitor& v) {
    v.Field("healthBar", healthBar);
    v.Field("showTime", showTime);
    v.Field("hideSpeed", hideSpeed);
    v.Field("backgroundImage", backgroundImage);
    v.Field("barImage", barImage);
}
