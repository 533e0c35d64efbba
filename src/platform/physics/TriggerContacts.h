#pragma once

// Trigger contacts of the physics world. Engine-internal.

#include "platform/core/Object.h"
#include "platform/physics/TriggerBroadPhase.h"

#include <cstdint>
#include <vector>

class b2Fixture;

namespace platform {

class Collider2D;
class GameObject;
class PhysicsWorld;
class Rigidbody2D;

// Box2D makes no contacts between two bodies that are not dynamic, and triggers on static or kinematic
// objects are the common case here, so the pairs come from an overlap pass of our own: each trigger against
// a broad phase of every collider's box, then an exact shape test. Pairs are kept in the order of their
// colliders' creation, and so are the calls. Most colliders of a level stand still (pickups, zones, the
// level-wide strike area): a pair of two colliders that have not changed since the last step keeps that
// step's answer without a new shape test.
class TriggerContacts {
public:
    struct EndedPair {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
    };

    // One fixed step: finds the overlapping pairs and sends exits, enters and stays, in that order.
    void Run(PhysicsWorld& world);
    // Ends every pair of a collider that leaves the world; the caller sends the exits (SendExits) once the
    // collider is fully out, so the calls may touch the world again.
    void TakePairsOf(const Collider2D* collider, std::vector<EndedPair>& ended);
    static void SendExits(const std::vector<EndedPair>& ended);
    void Clear() {
        current.clear();
        ++removals;
    }
    size_t PairCount() const { return current.size(); }
    // Off: every pair is tested anew each step (the reference the kept answers are checked against).
    void SetKeepStillPairs(bool value) { keepStillPairs = value; }

private:
    enum class Kind : std::uint8_t { None, Exit, Enter, Stay }; // also the order in which a step sends them
    static constexpr std::uint32_t noQuiet = 0xFFFFFFFFu;
    struct Pair {
        std::uint64_t first = 0; // creation orders, first < second
        std::uint64_t second = 0;
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        // A side's object heard no stay at its last one, as of this many components added to it: it hears
        // none until a component is added (hooks only ever fall silent, components only ever go).
        std::uint32_t quietA = noQuiet;
        std::uint32_t quietB = noQuiet;
        bool entered = false;
        Kind due = Kind::None; // what this step still owes the pair
        bool operator<(const Pair& o) const { return first != o.first ? first < o.first : second < o.second; }
        bool SameAs(const Pair& o) const { return first == o.first && second == o.second; }
    };
    // What the pair tests read of a collider, in one place: crowds make every collider a candidate of dozens
    // of triggers.
    struct Entry {
        Collider2D* collider;
        const GameObject* object;
        const Rigidbody2D* host;
        bool trigger;
        bool circle; // a single circle, at `center` in the world
        bool still;  // one fixture, and nothing a pair test reads has changed since the last pass
        float radius;
        b2Vec2 center;
    };
    // Everything a pair test reads of a collider with one fixture, to tell whether it changed.
    struct Stamp {
        std::uint64_t order;
        b2AABB box;
        b2Transform placement;
        const Rigidbody2D* host;
        std::uint32_t builds;
        bool trigger;
        bool SameAs(const Stamp& o) const;
    };
    struct Exit {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
    };

    void Collect(PhysicsWorld& world);
    void Gather(const std::vector<Collider2D*>& byCreation);
    bool WasTouching(const Pair& key) const;
    void KeepStillPairs();
    static bool Touching(const Entry& trigger, const Entry& other);
    Pair* Find(const Pair& key);
    void SendDue(Kind kind, std::uint64_t settled);
    // True when both sides stood and no component of `self`'s object was called: all are deaf to `kind`.
    static bool Send(Kind kind, const Ref<Collider2D>& self, const Ref<Collider2D>& other);
    static bool Quiet(const Collider2D* side, std::uint32_t mark);
    static std::uint32_t QuietMark(const Collider2D* side);

    std::vector<Pair> current;        // sorted
    std::vector<Pair> found;          // sorted; until the next pass, the pairs it found
    std::vector<Pair> lastFound;      // the pass before's, while a pass runs
    std::vector<Pair> kept;           // of those, the ones between two colliders that stand still
    std::vector<std::uint32_t> moved; // the colliders of `gathered` that do not stand still
    std::vector<Pair> olderFirst;     // pairs whose first collider is not the trigger that found them
    std::vector<Pair> next;
    std::vector<Exit> exits;
    TriggerBroadPhase broadPhase;
    std::vector<Entry> gathered; // in the broad phase, by box number: oldest first
    std::vector<std::uint32_t> candidates;
    std::vector<Stamp> stamps;     // of `gathered`, in its order
    std::vector<Stamp> lastStamps; // of the last pass
    std::uint64_t removals = 0;    // grows whenever pairs leave `current` outside the merge
    bool running = false;
    bool keepStillPairs = true;
};

} // namespace platform
