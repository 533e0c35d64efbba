#pragma once

#include <algorithm>
#include <vector>

namespace platform {

// Every live object of a class that derives from Roster<Itself>, from its construction to its destruction,
// so a look over "all the enemies" walks the few enemies rather than every object of the scenes and
// every component on them. In no particular order, and with no regard to scene, engine, activity or a
// pending destroy: the reader filters and orders what it finds. Empty: it adds nothing to the object.
// Scenes are used from one thread, as everything in the engine.
template <class T> class Roster {
public:
    // Calls visit(T&) for each member; the visit must not create or destroy members.
    template <class Visit> static void ForEach(Visit visit) {
        for (Roster* member : Members()) visit(static_cast<T&>(*member));
    }
    static std::size_t Count() { return Members().size(); }

protected:
    Roster() { Members().push_back(this); }
    // A copy is a new member of its own.
    Roster(const Roster&) : Roster() {}
    Roster& operator=(const Roster&) { return *this; }
    ~Roster() {
        auto& members = Members();
        auto it = std::find(members.begin(), members.end(), this);
        if (it == members.end()) return;
        *it = members.back();
        members.pop_back();
    }

private:
    // Never freed: a member may outlive the statics of its translation unit at exit.
    static std::vector<Roster*>& Members() {
        static auto& members = *new std::vector<Roster*>;
        return members;
    }
};

} // namespace platform
