#include "platform/physics/TriggerContacts.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeQueries.h"

#include <algorithm>

namespace platform {

// Colliders of one object, or hanging on one body, move as one and never touch each other.
bool TriggerContacts::SameBody(const Collider2D* a, const Collider2D* b) {
    return a->gameObject() == b->gameObject() || (a->host && a->host == b->host);
}

namespace {

class OverlapFinder : public b2QueryCallback {
public:
    OverlapFinder(Collider2D* trigger, b2Fixture* fixture, std::vector<Collider2D*>& found)
        : trigger(trigger), fixture(fixture), found(found) {}

    bool ReportFixture(b2Fixture* other) override {
        Collider2D* c = PhysicsWorld::ColliderOf(other);
        if (!c || c == trigger) return true;
        // Two triggers meet from both sides; the older one reports the pair.
        if (c->isTrigger() && c->creationOrder() < trigger->creationOrder()) return true;
        if (!ShapeQueries::Overlaps(*fixture, *other)) return true;
        found.push_back(c);
        return true;
    }

    Collider2D* trigger;
    b2Fixture* fixture;
    std::vector<Collider2D*>& found;
};

} // namespace

void TriggerContacts::Collect(PhysicsWorld& world) {
    found.clear();
    for (Collider2D* t : world.Colliders()) {
        if (!t->isTrigger()) continue;
        for (b2Fixture* f : t->fixtures) {
            if (!f->GetBody()->IsEnabled()) continue;
            touching.clear();
            OverlapFinder finder(t, f, touching);
            world.Native().QueryAABB(&finder, f->GetAABB(0));
            for (Collider2D* c : touching) {
                if (SameBody(t, c)) continue;
                Pair pair;
                bool tFirst = t->creationOrder() < c->creationOrder();
                pair.a = tFirst ? t : c;
                pair.b = tFirst ? c : t;
                pair.first = pair.a->creationOrder();
                pair.second = pair.b->creationOrder();
                found.push_back(pair);
            }
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(
        std::unique(found.begin(), found.end(), [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
        found.end());
}

void TriggerContacts::Run(PhysicsWorld& world) {
    if (running) return; // a trigger call that steps the world again waits for the next step
    running = true;
    Collect(world);

    // Merge the sorted old and new pair lists into the events of this step, exits first, then enters,
    // then stays, each kind in pair order.
    next.clear();
    exits.clear();
    events.clear();
    stays.clear();
    size_t i = 0, j = 0;
    while (i < current.size() || j < found.size()) {
        if (j == found.size() || (i < current.size() && current[i] < found[j])) {
            if (current[i].entered)
                exits.push_back({Kind::Exit, current[i], Ref<Collider2D>(current[i].a),
                                 Ref<Collider2D>(current[i].b), 0});
            ++i;
        } else if (i == current.size() || found[j] < current[i]) {
            events.push_back({Kind::Enter, found[j], Ref<Collider2D>(found[j].a), Ref<Collider2D>(found[j].b),
                              next.size()});
            next.push_back(found[j]);
            ++j;
        } else {
            if (current[i].entered)
                stays.push_back({Kind::Stay, current[i], Ref<Collider2D>(current[i].a),
                                 Ref<Collider2D>(current[i].b), next.size()});
            next.push_back(current[i]);
            ++i;
            ++j;
        }
    }
    current.swap(next);
    events.insert(events.end(), stays.begin(), stays.end());
    std::uint64_t settled = removals;

    // Calls may switch objects off (their exits go out at once and their pairs end) or destroy them:
    // every event checks that its pair and both colliders still stand before each side is told. Until a
    // pair is taken out, each event's pair stays where the merge put it.
    for (const Event& e : exits) {
        Send(Kind::Exit, e.a, e.b);
        Send(Kind::Exit, e.b, e.a);
    }
    auto standing = [&](const Event& e) -> Pair* {
        if (removals == settled) return &current[e.index];
        return Find(e.key);
    };
    for (const Event& e : events) {
        Pair* pair = standing(e);
        if (!pair) continue;
        if (e.kind == Kind::Enter) pair->entered = true;
        Send(e.kind, e.a, e.b);
        if (standing(e)) Send(e.kind, e.b, e.a);
    }
    running = false;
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

void TriggerContacts::Send(Kind kind, const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
    Collider2D* own = self.Get();
    if (!own) return;
    Ref<GameObject> owner(own->gameObject());
    // By index, re-read every time: a call may add components (the list grows) or free the object.
    for (size_t i = 0;; ++i) {
        GameObject* object = owner.Get();
        Collider2D* o = other.Get();
        if (!object || !o || !self || i >= object->Components().size()) return;
        Component* c = object->Components()[i].get();
        if (c->destroyPending()) continue;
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
        }
    }
}

} // namespace platform
