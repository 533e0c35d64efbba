#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"
#include "platform/particles/Particle.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;
class SpriteRenderer;

// Bursts of sprite particles: blood, sparks, smoke, ejected shells. Particles live in world space, so an
// effect that moves after emitting leaves its particles behind. The system steps in its own Update with
// the frame's scaled time (a paused game freezes it) and draws each live particle through a sprite
// renderer of its own; those renderers sit on hidden objects that the system makes as it first needs
// them and reuses afterwards, so a pooled effect stops creating objects after its first play.
//
// The emission direction is local: it turns with the object's rotation and mirrors with it, so a
// muzzle flash of a character facing left sprays to the left.
class ParticleSystem : public Component {
public:
    // Emission.
    bool playOnAwake = true; // plays each time the object is switched on (pooled effects)
    bool looping = false;
    float duration = 1;     // length of one emission cycle in seconds
    int burstCount = 10;    // particles at the start of each cycle
    float emissionRate = 0; // further particles per second during the cycle
    int maxParticles = 50;
    float shapeRadius = 0; // particles start at random inside this circle around the object

    // Each particle at birth (ranges are [min, max]).
    Vector2 lifetime{0.5f, 1};
    Vector2 startSpeed{1, 3};
    float direction = 90; // degrees, local, 0 points along the object's right
    float coneAngle = 30; // full width of the cone around `direction`
    Vector2 startSize{1, 1};
    Vector2 startRotation{0, 0};
    Vector2 angularVelocity{0, 0}; // degrees per second
    bool alignToVelocity = false;  // turns each particle along its flight (tracers, streaks)

    // Over each particle's life.
    float gravity = 0;      // world units per second squared, downwards
    float drag = 0;         // share of the speed lost per second
    float endSizeScale = 1; // size at the end of life as a share of the start size
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool fadeOut = true; // alpha runs down to 0 over the life, on top of the colours

    // A floor some way below the point each particle was born at (the ground under a character in a
    // side view). Particles that reach it bounce, lose speed, and tell the receivers on this object.
    bool collideWithFloor = false;
    float floorDepth = 0.5f;
    float bounce = 0.3f;   // share of the falling speed kept
    float friction = 0.5f; // share of the sideways speed kept at each touch

    // Drawing: one of the sprites at random for each particle.
    std::vector<std::string> sprites;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    ParticleSystem();
    ~ParticleSystem() override;

    // Starts emitting; the first burst leaves at the next step, from where the object is then, so a caller
    // may switch an effect on and place it right after. No effect while already playing.
    void Play();
    // Stops emitting; live particles run out their life unless `clear`.
    void Stop(bool clear = false);
    // Removes every live particle at once.
    void Clear();
    // Emits `count` particles now, whether playing or not.
    void Emit(int count);
    // One step of `deltaSeconds`, as Update does with the frame's scaled time.
    void Simulate(float deltaSeconds);

    // From Play until stopped or, for a one-shot, until its last particle has died.
    bool isPlaying() const { return playing; }
    bool isEmitting() const { return emitting; }
    // Emitting or with live particles.
    bool IsAlive() const { return emitting || !particles.empty(); }
    int particleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    // The renderers drawing the live particles, in the order of Particles().
    std::vector<SpriteRenderer*> ParticleRenderers() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void Describe(FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    void EmitOne();
    // Moves one particle; true when it touched the floor in this step.
    bool Advance(Particle& particle, float deltaSeconds);
    void Notify(const std::vector<Particle>& touched);
    void SyncRenderers();
    SpriteRenderer* RendererAt(size_t index);
    void HideRenderersFrom(size_t index);

    std::vector<Particle> particles;
    std::vector<Ref<SpriteRenderer>> renderers; // one per particle slot, made on demand
    // Renderers from this index on are hidden (this system is the only one that shows them), so an idle
    // system does not visit its hidden renderers every step.
    size_t shownRenderers = 0;
    float cycleTime = 0;
    float emissionDebt = 0; // fractional particles owed by emissionRate
    bool playing = false;
    bool emitting = false;
    bool burstDue = false;
};

} // namespace platform
