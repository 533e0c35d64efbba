/*
 * Emits, moves and draws short-lived sprites from one component. Each Update runs Simulate, which
 * advances the live particles, removes expired ones, emits new ones, tells receivers about floor
 * touches and finally copies the particles onto sprite objects. Those objects form a pool:
 * renderer i shows particle i for the current frame only, since removals shift the indices. Play
 * and Stop only set flags that the next Simulate acts on, while particles already alive keep
 * moving whatever the flags say.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleCollisionReceiver.h"
#include "platform/particles/SpriteNameList.h"
#include "platform/render/components/SpriteRenderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

REGISTER_COMPONENT(ParticleSystem);

namespace {

// Accepts the two ends in either order: (3, 1) draws from the same range as (1, 3).
float RandomIn(Vector2 range) {
    return CosmeticRandom::Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

// Below this falling speed a particle that touches the floor stays there instead of bouncing on the spot.
constexpr float RestingSpeed = 0.2f;

// Equal to the bit, signed zeros included: a value that would be set again as it is can be left alone.
bool SameBits(Vector3 a, Vector3 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

// Does nothing while emission runs. A one-shot system that has finished emitting can be started
// again while its old particles are still alive; they stay. The burst comes in the next Simulate,
// not here.
void ParticleSystem::Play() {
    if (playing && emitting) return;
    playing = true;
    emitting = true;
    burstDue = true;
    cycleTime = 0;
    emissionDebt = 0;
}

// Without clear, live particles play out their lifetime, although playing turns false at once.
void ParticleSystem::Stop(bool clear) {
    emitting = false;
    burstDue = false;
    playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles.clear();
    HideRenderersFrom(0);
}

// Particles beyond maxParticles are dropped, not owed for later.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    Transform* t = transform();
    Vector3 origin = t->position();
    Particle p;
    if (shapeRadius > 0) {
        // The square root spreads points evenly over the disc instead of crowding the centre. A
        // draw of 0.25 gives half the radius, and the inner half holds just a quarter of the area.
        float radius = shapeRadius * std::sqrt(CosmeticRandom::Range(0.0f, 1.0f));
        float turn = CosmeticRandom::Range(0.0f, 360.0f) * Mathf::Deg2Rad;
        origin.x += radius * std::cos(turn);
        origin.y += radius * std::sin(turn);
    }
    p.position = {origin.x, origin.y};
    // coneAngle is the full width: direction 90 with a cone of 30 gives angles from 75 to 105
    // degrees.
    float angle = (direction + CosmeticRandom::Range(-coneAngle * 0.5f, coneAngle * 0.5f)) * Mathf::Deg2Rad;
    Vector3 heading = t->TransformDirection({std::cos(angle), std::sin(angle), 0});
    Vector3 scale = t->lossyScale();
    // A negative scale mirrors the heading, so a flipped owner throws its particles to the other
    // side.
    if (scale.x < 0) heading.x = -heading.x;
    if (scale.y < 0) heading.y = -heading.y;
    // Dropping z can shorten the heading, so it is normalised again to keep the drawn start speed.
    Vector2 flat = Vector2{heading.x, heading.y}.Normalized();
    p.velocity = flat * RandomIn(startSpeed);
    p.rotation = RandomIn(startRotation);
    p.angularVelocity = RandomIn(angularVelocity);
    if (alignToVelocity && p.velocity.SqrMagnitude() > 0)
        p.rotation = std::atan2(p.velocity.y, p.velocity.x) * Mathf::Rad2Deg;
    p.startSize = p.size = RandomIn(startSize);
    p.lifetime = std::max(RandomIn(lifetime), 0.0f);
    // The floor is fixed at birth, relative to the spawn point with its shape offset; moving the
    // owner later doesn't move it.
    p.floorY = p.position.y - floorDepth;
    p.spriteIndex = sprites.size() > 1 ? CosmeticRandom::Range(0, static_cast<int>(sprites.size())) : 0;
    p.color = startColor;
    particles.push_back(p);
}

// Moves one particle by one step and returns true if it touched the floor in it. Velocity changes
// before position, so the new speed already counts for this step.
bool ParticleSystem::Advance(Particle& p, float dt) {
    p.age += dt;
    if (!p.grounded) p.velocity.y -= gravity * dt;
    // The clamp keeps strong drag from reversing the motion: drag 5 with dt 0.3 gives 1 - 1.5,
    // which becomes 0.
    if (drag > 0) p.velocity *= std::max(0.0f, 1 - drag * dt);
    p.position += p.velocity * dt;
    if (alignToVelocity && p.velocity.SqrMagnitude() > 0)
        p.rotation = std::atan2(p.velocity.y, p.velocity.x) * Mathf::Rad2Deg;
    else
        p.rotation += p.angularVelocity * dt;

    bool touched = false;
    // Only a falling particle can touch, so one that has just bounced isn't counted again on its
    // way up.
    if (collideWithFloor && !p.grounded && p.position.y <= p.floorY && p.velocity.y < 0) {
        touched = true;
        p.collided = true;
        p.position.y = p.floorY;
        p.velocity.y = -p.velocity.y * bounce;
        p.velocity.x *= friction;
        p.angularVelocity *= friction;
        // The test uses the rebound speed: falling at 0.3 with bounce 0.5 gives 0.15, below 0.2,
        // so the particle comes to rest. From then on gravity and floor checks are skipped, but it
        // can still slide sideways.
        if (p.velocity.y < RestingSpeed) {
            p.velocity.y = 0;
            p.grounded = true;
        }
    }

    float t = Mathf::Clamp01(p.NormalizedAge());
    // With endSizeScale 3 a particle halfway through its life is drawn at twice its start size.
    p.size = p.startSize * (1 + (endSizeScale - 1) * t);
    p.color = Color::Lerp(startColor, endColor, t);
    if (fadeOut) p.color.a *= 1 - t;
    return touched;
}

void ParticleSystem::Simulate(float dt) {
    dt = std::max(dt, 0.0f);
    std::vector<Particle> touched;
    // Copies are kept because the erase, emission and receivers below can all change the particle
    // list. A particle that touches the floor and expires in the same step is still reported.
    for (Particle& p : particles)
        if (Advance(p, dt)) touched.push_back(p);
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

    // Emission follows the advance, so new particles are first drawn at their birth position with
    // age 0.
    if (emitting) {
        if (burstDue) {
            burstDue = false;
            Emit(burstCount);
        }
        if (emissionRate > 0) {
            // Fractions carry over between steps: a rate of 25 with dt 0.02 owes 0.5 a step, so
            // one particle appears every second step.
            emissionDebt += emissionRate * dt;
            int owed = static_cast<int>(emissionDebt);
            emissionDebt -= static_cast<float>(owed);
            Emit(owed);
        }
        cycleTime += dt;
        if (cycleTime >= duration) {
            if (looping) {
                // Keeps the overshoot so cycles don't drift: 2.1 with duration 2 continues at 0.1.
                // However many cycles one long step covers, a single burst becomes due, fired in
                // the next Simulate.
                cycleTime = duration > 0 ? std::fmod(cycleTime, duration) : 0;
                burstDue = true;
            } else {
                emitting = false;
            }
        }
    }
    // A one-shot system counts as playing until its last particle is gone.
    if (playing && !emitting && particles.empty()) playing = false;

    if (!touched.empty()) Notify(touched);
    SyncRenderers();
}

void ParticleSystem::Notify(const std::vector<Particle>& touched) {
    // Receivers may stop, clear or switch off this system; they hear about the touches after the step.
    Ref<ParticleSystem> self(this);
    // The check below runs before each call because one receiver can disable the system for the
    // next.
    for (const Particle& p : touched) {
        for (auto* receiver : gameObject()->GetComponents<ParticleCollisionReceiver>()) {
            if (!self || !isActiveAndEnabled()) return;
            receiver->OnParticleCollision(*this, p);
        }
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime);
}

// Creates the sprite object for a slot on first use, and again if the earlier one no longer
// exists. The object isn't parented to the owner here, which is why OnDisable and OnDestroy have
// to deal with it themselves.
SpriteRenderer* ParticleSystem::RendererAt(size_t index) {
    if (index >= renderers.size()) renderers.resize(index + 1);
    if (SpriteRenderer* existing = renderers[index].Get()) return existing;
    std::string label = gameObject()->Name() + " particle";
    Scene* scene = gameObject()->scene();
    GameObject* holder = scene ? scene->CreateGameObject(label) : GameObject::Create(label);
    holder->SetLayer(gameObject()->layer());
    auto* renderer = holder->AddComponent<SpriteRenderer>();
    renderers[index].Reset(renderer);
    return renderer;
}

// Slots from shownRenderers on are already hidden, so the loop stops there: with 10 shown and
// index 4 it visits 4 to 9 and leaves 4 shown.
void ParticleSystem::HideRenderersFrom(size_t index) {
    const size_t end = std::min(shownRenderers, renderers.size());
    for (size_t i = index; i < end; ++i)
        if (SpriteRenderer* r = renderers[i].Get(); r && r->gameObject()->activeSelf())
            r->gameObject()->SetActive(false);
    shownRenderers = std::min(shownRenderers, index);
}

void ParticleSystem::SyncRenderers() {
    if (!isActiveAndEnabled()) return;
    if (particles.empty()) {
        HideRenderersFrom(0);
        return;
    }
    const float z = transform()->position().z;
    // Raised before the loop so that the final hide still covers slots left from a frame with more
    // particles.
    shownRenderers = std::max(shownRenderers, particles.size());
    for (size_t i = 0; i < particles.size(); ++i) {
        const Particle& p = particles[i];
        SpriteRenderer* r = RendererAt(i);
        GameObject* holder = r->gameObject();
        Transform* t = holder->transform();
        t->SetPosition({p.position.x, p.position.y, z});
        // Many particles neither spin nor grow: their turn and size stay as they were.
        if (const Vector3 turn{0, 0, p.rotation}; !SameBits(t->localEulerAngles(), turn))
            t->SetLocalEulerAngles(turn);
        if (const Vector3 scale{p.size, p.size, 1}; !SameBits(t->localScale(), scale))
            t->SetLocalScale(scale);
        const size_t spriteIndex = static_cast<size_t>(std::max(p.spriteIndex, 0));
        r->sprite = spriteIndex < sprites.size() ? sprites[spriteIndex] : std::string();
        r->color = p.color;
        r->sortingLayerName = sortingLayerName;
        r->sortingOrder = sortingOrder;
        // Activated last, once position, sprite and colour belong to the new particle.
        if (!holder->activeSelf()) holder->SetActive(true);
    }
    HideRenderersFrom(particles.size());
}

// Can return fewer renderers than there are particles, because particles emitted since the last
// sync may not have one yet.
std::vector<SpriteRenderer*> ParticleSystem::ParticleRenderers() const {
    std::vector<SpriteRenderer*> out;
    for (size_t i = 0; i < particles.size() && i < renderers.size(); ++i)
        if (SpriteRenderer* r = renderers[i].Get()) out.push_back(r);
    return out;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

// Clear has to hide the sprites here because SyncRenderers returns early on a disabled system.
void ParticleSystem::OnDisable() {
    playing = emitting = burstDue = false;
    Clear();
}

void ParticleSystem::OnDestroy() {
    for (auto& r : renderers)
        if (SpriteRenderer* renderer = r.Get()) GameObject::Destroy(renderer->gameObject());
    renderers.clear();
}

// Lists the settings only; running state such as the particles and cycleTime is left out.
void ParticleSystem::Describe(FieldVisitor& v) {
    v.Field("playOnAwake", playOnAwake);
    v.Field("looping", looping);
    v.Field("duration", duration);
    v.Field("burstCount", burstCount);
    v.Field("emissionRate", emissionRate);
    v.Field("maxParticles", maxParticles);
    v.Field("shapeRadius", shapeRadius);
    v.Field("lifetime", lifetime);
    v.Field("startSpeed", startSpeed);
    v.Field("direction", direction);
    v.Field("coneAngle", coneAngle);
    v.Field("startSize", startSize);
    v.Field("startRotation", startRotation);
    v.Field("angularVelocity", angularVelocity);
    v.Field("alignToVelocity", alignToVelocity);
    v.Field("gravity", gravity);
    v.Field("drag", drag);
    v.Field("endSizeScale", endSizeScale);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("fadeOut", fadeOut);
    v.Field("collideWithFloor", collideWithFloor);
    v.Field("floorDepth", floorDepth);
    v.Field("bounce", bounce);
    v.Field("friction", friction);
    DescribeSpriteNames(v, "sprites", sprites);
    v.Field("sortingLayerName", sortingLayerName);
    v.Field("sortingOrder", sortingOrder);
}

} // namespace platform
