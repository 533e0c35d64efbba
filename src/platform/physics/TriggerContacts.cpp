#include "platform/physics/TriggerContacts.h"

#include "platform/core/BitCast.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeQueries.h"

#include <algorithm>

namespace platform {
namespace {

// Boxes are widened by this before the broad phase and the box test: two circles a hair apart along an axis
// still count as touching in the exact test, and their boxes must not rule that out first.
constexpr float slack = 0.02f;

// As the broad phase compares boxes.
bool BoxesTouch(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound.x <= b.upperBound.x && b.lowerBound.x <= a.upperBound.x &&
           a.lowerBound.y <= b.upperBound.y && b.lowerBound.y <= a.upperBound.y;
}

bool Near(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound.x - slack <= b.upperBound.x && b.lowerBound.x - slack <= a.upperBound.x &&
           a.lowerBound.y - slack <= b.upperBound.y && b.lowerBound.y - slack <= a.upperBound.y;
}

// Bit for bit: a test of the same numbers gives the same answer, and -0 is not 0 to every formula.
bool Same(float a, float b) {
    return BitCast<std::uint32_t>(a) == BitCast<std::uint32_t>(b);
}
bool Same(b2Vec2 a, b2Vec2 b) {
    return Same(a.x, b.x) && Same(a.y, b.y);
}

} // namespace

bool TriggerContacts::Stamp::SameAs(const Stamp& o) const {
    return order == o.order && builds == o.builds && host == o.host && trigger == o.trigger &&
           Same(box.lowerBound, o.box.lowerBound) && Same(box.upperBound, o.box.upperBound) &&
           Same(placement.p, o.placement.p) && Same(placement.q.s, o.placement.q.s) &&
           Same(placement.q.c, o.placement.q.c);
}

bool TriggerContacts::Touching(const Entry& trigger, const Entry& other) {
    if (trigger.circle && other.circle)
        return ShapeQueries::CirclesOverlap(trigger.center, trigger.radius, other.center, other.radius);
    const auto& fa = trigger.collider->fixtures;
    const auto& fb = other.collider->fixtures;
    if (fa.size() == 1 && fb.size() == 1) // their boxes met in the broad phase
        return ShapeQueries::Overlaps(*fa[0], *fb[0]);
    for (const b2Fixture* f : fa)
        for (const b2Fixture* g : fb)
            if (Near(f->GetAABB(0), g->GetAABB(0)) && ShapeQueries::Overlaps(*f, *g)) return true;
    return false;
}

// Every collider that Box2D holds in its broad phase (fixtures built, body enabled), oldest first. A collider
// of one fixture whose stamp equals the last pass's stands still: its shape, place, box and pairing rules
// are what they were. (Several fixtures' boxes each decide a test; such colliders are always tested.)
void TriggerContacts::Gather(const std::vector<Collider2D*>& byCreation) {
    broadPhase.Clear();
    gathered.clear();
    stamps.clear();
    size_t last = 0; // lastStamps is oldest first too: one walk pairs up the stamps of a collider
    b2Vec2 widen(slack, slack);
    for (Collider2D* c : byCreation) {
        if (c->fixtures.empty()) continue;
        const b2Fixture* front = c->fixtures.front();
        const b2Body* body = front->GetBody();
        if (!body->IsEnabled()) continue;
        b2AABB box = front->GetAABB(0);
        for (size_t k = 1; k < c->fixtures.size(); ++k) box.Combine(c->fixtures[k]->GetAABB(0));
        box.lowerBound -= widen;
        box.upperBound += widen;
        broadPhase.Add(box, c->isTrigger());
        Stamp stamp{c->creationOrder(), box, body->GetTransform(), c->host, c->builds, c->isTrigger()};
        while (last < lastStamps.size() && lastStamps[last].order < stamp.order) ++last;
        bool still = keepStillPairs && c->fixtures.size() == 1 && last < lastStamps.size() &&
                     stamp.SameAs(lastStamps[last]);
        stamps.push_back(stamp);
        Entry entry{c, c->gameObject(), c->host, c->isTrigger(), false, still, 0, {}};
        if (c->fixtures.size() == 1 && front->GetType() == b2Shape::e_circle) {
            const auto* circle = static_cast<const b2CircleShape*>(front->GetShape());
            entry.circle = true;
            entry.radius = circle->m_radius;
            entry.center = b2Mul(body->GetTransform(), circle->m_p);
        }
        gathered.push_back(entry);
    }
}

bool TriggerContacts::WasTouching(const Pair& key) const {
    auto it = std::lower_bound(lastFound.begin(), lastFound.end(), key);
    return it != lastFound.end() && it->SameAs(key);
}

// The pairs of the last pass between two colliders that stand still, which hold as they were.
void TriggerContacts::KeepStillPairs() {
    kept.clear();
    auto stillAt = [&](std::uint64_t order) {
        auto it = std::lower_bound(stamps.begin(), stamps.end(), order,
                                   [](const Stamp& s, std::uint64_t o) { return s.order < o; });
        return it != stamps.end() && it->order == order &&
               gathered[static_cast<size_t>(it - stamps.begin())].still;
    };
    for (const Pair& p : lastFound)
        if (stillAt(p.first) && stillAt(p.second)) kept.push_back(p);
}

void TriggerContacts::Collect(PhysicsWorld& world) {
    lastFound.swap(found);
    found.clear();
    olderFirst.clear();
    Gather(world.CollidersByCreation());
    moved.clear();
    for (std::uint32_t i = 0; i < gathered.size(); ++i)
        if (!gathered[i].still) moved.push_back(i);
    // Where few colliders moved (a quiet stretch of a level), a trigger that stands still looks at those
    // alone and its other pairs are kept as a whole; in a crowd on the move every trigger asks the broad
    // phase, and a pair of two still colliders takes its last answer.
    const bool fewMoved = 4 * moved.size() <= gathered.size();
    if (fewMoved) KeepStillPairs();
    broadPhase.Build();

    // Triggers oldest first, each with its partners oldest first: the pairs whose first collider is the
    // trigger come out sorted. A partner older than the trigger is never a trigger (the broad phase leaves
    // those out: the older trigger reports such a pair), and those few pairs are sorted apart and merged in.
    for (std::uint32_t i = 0; i < gathered.size(); ++i) {
        const Entry& t = gathered[i];
        if (!t.trigger) continue;
        if (fewMoved && t.still) {
            candidates.clear();
            for (std::uint32_t j : moved)
                if (!(j < i && gathered[j].trigger) && BoxesTouch(stamps[i].box, stamps[j].box))
                    candidates.push_back(j);
        } else {
            broadPhase.Query(i, candidates);
        }
        for (std::uint32_t j : candidates) {
            if (j == i) continue;
            const Entry& c = gathered[j];
            // Colliders of one object, or hanging on one body, move as one and never touch each other.
            if (t.object == c.object || (t.host && t.host == c.host) || (fewMoved && t.still && c.still))
                continue;
            Pair pair;
            pair.a = j < i ? c.collider : t.collider;
            pair.b = j < i ? t.collider : c.collider;
            pair.first = pair.a->creationOrder();
            pair.second = pair.b->creationOrder();
            if (!(t.still && c.still ? WasTouching(pair) : Touching(t, c))) continue;
            (j < i ? olderFirst : found).push_back(pair);
        }
    }
    lastStamps.swap(stamps);
    if (!olderFirst.empty()) {
        std::sort(olderFirst.begin(), olderFirst.end());
        next.clear();
        std::merge(found.begin(), found.end(), olderFirst.begin(), olderFirst.end(),
                   std::back_inserter(next));
        found.swap(next);
    }
    if (fewMoved && !kept.empty()) {
        next.clear();
        std::merge(found.begin(), found.end(), kept.begin(), kept.end(), std::back_inserter(next));
        found.swap(next);
    }
}

void TriggerContacts::Run(PhysicsWorld& world) {
    if (running) return; // a trigger call that steps the world again waits for the next step
    running = true;
    Collect(world);

    // Merge the sorted old and new pair lists: ended pairs that had entered owe an exit, new ones an enter,
    // lasting ones that had entered a stay.
    next.clear();
    exits.clear();
    size_t i = 0, j = 0;
    while (i < current.size() || j < found.size()) {
        if (j == found.size() || (i < current.size() && current[i] < found[j])) {
            if (current[i].entered)
                exits.push_back({Ref<Collider2D>(current[i].a), Ref<Collider2D>(current[i].b)});
            ++i;
        } else if (i == current.size() || found[j] < current[i]) {
            next.push_back(found[j]);
            next.back().due = Kind::Enter;
            ++j;
        } else {
            next.push_back(current[i]);
            next.back().due = current[i].entered ? Kind::Stay : Kind::None;
            ++i;
            ++j;
        }
    }
    current.swap(next);
    std::uint64_t settled = removals;

    // Exits first, then enters, then stays, each kind in pair order.
    for (const Exit& e : exits) {
        Send(Kind::Exit, e.a, e.b);
        Send(Kind::Exit, e.b, e.a);
    }
    SendDue(Kind::Enter, settled);
    SendDue(Kind::Stay, settled);
    running = false;
}

// Calls may switch objects off (their exits go out at once and their pairs end) or destroy them: before each
// side is told, the pair must still stand. Pairs only ever leave `current` while calls go out, in order, so
// after a removal the walk picks up again right after the last pair it saw.
void TriggerContacts::SendDue(Kind kind, std::uint64_t settled) {
    size_t i = 0;
    while (i < current.size()) {
        Pair& pair = current[i];
        if (pair.due != kind) {
            ++i;
            continue;
        }
        pair.due = Kind::None;
        if (kind == Kind::Enter) pair.entered = true;
        // Stays go on every step to every pair, mostly to objects that have nothing to do with them.
        bool skipA = kind == Kind::Stay && Quiet(pair.a, pair.quietA);
        bool skipB = kind == Kind::Stay && Quiet(pair.b, pair.quietB);
        if (skipA && skipB) {
            ++i;
            continue;
        }
        Pair key = pair;
        Ref<Collider2D> a(pair.a), b(pair.b);
        // A side that was called nothing changed nothing: `pair` still stands where it stood.
        if (!skipA && Send(kind, a, b) && kind == Kind::Stay) pair.quietA = QuietMark(key.a);
        if (!skipB && (removals == settled || Find(key)) && Send(kind, b, a) && kind == Kind::Stay &&
            removals == settled)
            pair.quietB = QuietMark(key.b);
        if (removals == settled) {
            ++i;
            continue;
        }
        settled = removals;
        i = static_cast<size_t>(std::upper_bound(current.begin(), current.end(), key) - current.begin());
    }
}

TriggerContacts::Pair* TriggerContacts::Find(const Pair& key) {
    auto it = std::lower_bound(current.begin(), current.end(), key);
    return it != current.end() && it->SameAs(key) ? &*it : nullptr;
}

void TriggerContacts::TakePairsOf(const Collider2D* collider, std::vector<EndedPair>& ended) {
    auto keep = std::remove_if(current.begin(), current.end(), [&](const Pair& p) {
        if (p.a != collider && p.b != collider) return false;
        if (p.entered) ended.push_back({Ref<Collider2D>(p.a), Ref<Collider2D>(p.b)});
        return true;
    });
    if (keep != current.end()) ++removals;
    current.erase(keep, current.end());
}

void TriggerContacts::SendExits(const std::vector<EndedPair>& ended) {
    for (const EndedPair& p : ended) {
        Send(Kind::Exit, p.a, p.b);
        Send(Kind::Exit, p.b, p.a);
    }
}

bool TriggerContacts::Quiet(const Collider2D* side, std::uint32_t mark) {
    return mark == side->gameObject()->componentsAdded();
}

std::uint32_t TriggerContacts::QuietMark(const Collider2D* side) {
    return side->gameObject()->componentsAdded();
}

bool TriggerContacts::Send(Kind kind, const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
    Collider2D* own = self.Get();
    if (!own) return false;
    Ref<GameObject> owner(own->gameObject());
    const std::uint8_t deaf = kind == Kind::Enter  ? Component::TriggerEnterBit
                              : kind == Kind::Stay ? Component::TriggerStayBit
                                                   : Component::TriggerExitBit;
    GameObject* object = nullptr;
    Collider2D* o = nullptr;
    auto bothStand = [&] {
        object = owner.Get();
        o = other.Get();
        return object && o && self;
    };
    // By index, and both sides checked again after every call: a call may add components (the list grows)
    // or free either object. Only a call can change any of that, so skipped components need no checks.
    bool standing = bothStand();
    bool called = false;
    for (size_t i = 0; standing && i < object->Components().size(); ++i) {
        Component* c = object->Components()[i].get();
        // A component whose base hook ran has nothing to do with the call: skipping it changes nothing.
        if (c->destroyPending() || (c->deafTriggerHooks & deaf)) continue;
        called = true;
        switch (kind) {
        case Kind::Enter:
            c->OnTriggerEnter2D(o);
            break;
        case Kind::Stay:
            c->OnTriggerStay2D(o);
            break;
        case Kind::Exit:
            c->OnTriggerExit2D(o);
            break;
        case Kind::None:
            return false;
        }
        standing = bothStand();
    }
    return standing && !called;
}

} // namespace platform
