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
    OverlapFinder(Collider2D* trigger, b2Fixture* fixture) : trigger(trigger), fixture(fixture) {}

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
    std::vector<Collider2D*> found;
};

} // namespace

void TriggerContacts::Collect(PhysicsWorld& world) {
    found.clear();
    for (Collider2D* t : world.Colliders()) {
        if (!t->isTrigger()) continue;
        for (b2Fixture* f : t->fixtures) {
            if (!f->GetBody()->IsEnabled()) continue;
            OverlapFinder finder(t, f);
            world.Native().QueryAABB(&finder, f->GetAABB(0));
            for (Collider2D* c : finder.found) {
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

    // Merge the sorted old and new pair lists into the events of this step.
    next.clear();
    events.clear();
    size_t i = 0, j = 0;
    while (i < current.size() || j < found.size()) {
        if (j == found.size() || (i < current.size() && current[i] < found[j])) {
            if (current[i].entered)
                events.push_back(
                    {Kind::Exit, current[i], Ref<Collider2D>(current[i].a), Ref<Collider2D>(current[i].b)});
            ++i;
        } else if (i == current.size() || found[j] < current[i]) {
            next.push_back(found[j]);
            events.push_back(
                {Kind::Enter, found[j], Ref<Collider2D>(found[j].a), Ref<Collider2D>(found[j].b)});
            ++j;
        } else {
            next.push_back(current[i]);
            if (current[i].entered)
                events.push_back(
                    {Kind::Stay, current[i], Ref<Collider2D>(current[i].a), Ref<Collider2D>(current[i].b)});
            ++i;
            ++j;
        }
    }
    current.swap(next);
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        return static_cast<int>(x.kind) < static_cast<int>(y.kind);
    });

    // Calls may switch objects off (their exits go out at once and their pairs end) or destroy them:
    // every event checks that its pair and both colliders still stand before each side is told.
    auto pending = std::move(events);
    events.clear();
    for (const Event& e : pending) {
        if (e.kind == Kind::Exit) {
            Send(Kind::Exit, e.a, e.b);
            Send(Kind::Exit, e.b, e.a);
            continue;
        }
        Pair* pair = Find(e.key);
        if (!pair) continue;
        if (e.kind == Kind::Enter) pair->entered = true;
        Send(e.kind, e.a, e.b);
        if (Find(e.key)) Send(e.kind, e.b, e.a);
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
