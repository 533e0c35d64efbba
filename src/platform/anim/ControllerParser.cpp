/*
 * Builds an animation set from parsed JSON: a full controller or, when the document has a "base"
 * key, an override that swaps clips of another controller. A controller is filled section by
 * section and the order matters, since states look up clips and parameters by name, transitions
 * look up states and parameters, and both store indices into the lists filled before. Problems go
 * to the reader, mostly without stopping, so one run can report several mistakes. The set is
 * returned only if the reader has not failed, so an index of -1 for an unknown name may sit in the
 * controller meanwhile.
 */
#include "platform/anim/AnimationParsers.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorOverride.h"

#include <nlohmann/json.hpp>

namespace platform::AnimationParsers {
namespace {

using Json = AnimationFileReader::Json;
using R = AnimationFileReader;

// Returns the same words that ParseParameters accepts as "type", so a mismatch message uses the
// vocabulary of the file.
const char* TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Trigger:
        return "trigger";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    }
    return "";
}

// Appends the declared parameters in file order. Conditions and states later keep positions in
// this list, so nothing may be removed or reordered once they have been parsed.
void ParseParameters(const Json& json, R& reader, AnimatorController& controller) {
    const Json* list = reader.Array(json, "parameters", "");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        std::string where = R::Index("parameters", i);
        const Json& p = (*list)[i];
        if (!reader.ExpectObject(p, where)) continue;
        reader.CheckKeys(p, where, {"name", "type", "default"});
        AnimatorParameter parameter;
        parameter.name = reader.String(p, "name", where, true);
        std::string type = reader.String(p, "type", where, true);
        if (type == "trigger") {
            parameter.type = AnimatorParameterType::Trigger;
        } else if (type == "bool") {
            parameter.type = AnimatorParameterType::Bool;
            parameter.defaultBool = reader.Bool(p, "default", false, where);
        } else if (type == "float") {
            parameter.type = AnimatorParameterType::Float;
            parameter.defaultFloat = reader.Number(p, "default", 0, where);
        } else if (type == "int") {
            parameter.type = AnimatorParameterType::Int;
            parameter.defaultInt = reader.Integer(p, "default", 0, where);
        } else if (!type.empty()) {
            // The parameter keeps the struct's default type, Float, and is still added below, so
            // conditions that name it do not also complain about an unknown parameter.
            reader.Error(R::Join(where, "type"), "expected trigger, bool, float or int, not '" + type + "'");
        }
        if (parameter.type == AnimatorParameterType::Trigger && p.contains("default"))
            reader.Warning(where, "a trigger has no default; it starts unset");
        if (parameter.name.empty()) continue;
        // The first declaration wins and the second is dropped, which keeps the lookup by name
        // unambiguous.
        if (controller.FindParameter(parameter.name) >= 0) {
            reader.Error(where, "parameter '" + parameter.name + "' is declared twice");
            continue;
        }
        controller.parameters.push_back(std::move(parameter));
    }
}

// Adds the controller's own clips. It has to run before ParseStates, which turns clip names into
// indices.
void ParseClips(const Json& json, R& reader, AnimatorController& controller) {
    const Json* list = reader.Array(json, "clips", "");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        std::string where = R::Index("clips", i);
        auto clip = ParseClip((*list)[i], reader, where);
        if (!clip) continue;
        // ParseClip can return a clip without a name and leaves the verdict to its caller. Here
        // the name is required because states refer to clips by it; ParseOverride fills in the
        // name of the replaced clip instead.
        if (clip->name.empty()) {
            reader.Error(where, "missing field 'name'");
            continue;
        }
        if (controller.FindClipIndex(clip->name) >= 0) {
            reader.Error(where, "clip '" + clip->name + "' is declared twice");
            continue;
        }
        controller.AddClip(std::move(clip));
    }
}

// Needs the parameters and clips to be complete. A state with a bad clip, speed or multiplier is
// still added after the error, so that transitions naming it resolve.
void ParseStates(const Json& json, R& reader, AnimatorController& controller) {
    const Json* list = reader.Array(json, "states", "", true);
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        std::string where = R::Index("states", i);
        const Json& s = (*list)[i];
        if (!reader.ExpectObject(s, where)) continue;
        reader.CheckKeys(s, where, {"name", "clip", "speed", "speedParameter"});
        AnimatorState state;
        state.name = reader.String(s, "name", where, true);
        // ParseSources compares with this name before it looks up states, so a state called "Any
        // State" could not be named as a source.
        if (state.name == AnimatorController::AnyStateName)
            reader.Error(R::Join(where, "name"), "'Any State' is reserved for transitions");
        std::string clip = reader.String(s, "clip", where);
        if (!clip.empty()) {
            // An unknown clip leaves -1, the same value as a state without a clip. The error is
            // what tells the two apart.
            state.clip = controller.FindClipIndex(clip);
            if (state.clip < 0) reader.Error(R::Join(where, "clip"), "unknown clip '" + clip + "'");
        }
        state.speed = reader.Number(s, "speed", 1, where);
        if (state.speed < 0) reader.Error(R::Join(where, "speed"), "speed is negative");
        std::string multiplier = reader.String(s, "speedParameter", where);
        if (!multiplier.empty()) {
            state.speedParameter = controller.FindParameter(multiplier);
            if (state.speedParameter < 0) {
                // The lookup has succeeded on this branch, so the index is valid for the parameter
                // list. The multiplier must be a float; an int parameter is refused, not
                // converted.
                reader.Error(R::Join(where, "speedParameter"), "unknown parameter '" + multiplier + "'");
            } else if (controller.parameters[size_t(state.speedParameter)].type !=
                       AnimatorParameterType::Float) {
                reader.Error(R::Join(where, "speedParameter"),
                             "parameter '" + multiplier + "' is not a float");
            }
        }
        if (state.name.empty()) continue;
        if (controller.FindState(state.name) >= 0) {
            reader.Error(where, "state '" + state.name + "' is declared twice");
            continue;
        }
        controller.states.push_back(std::move(state));
    }
    // An empty list is reported only if nothing else has gone wrong. With "states": [{}] the list
    // also ends up empty, but the missing name is the real cause and a second message would
    // distract.
    if (controller.states.empty() && !reader.Failed()) reader.Error("states", "a controller needs a state");
}

// Appends one condition to the transition, or reports an error and appends nothing. The
// parameter's type decides which tests are allowed.
void ParseCondition(const Json& c, R& reader, const std::string& where, const AnimatorController& controller,
                    AnimatorTransition& transition) {
    if (!reader.ExpectObject(c, where)) return;
    reader.CheckKeys(c, where, {"parameter", "is", "greater", "less", "equals", "notEquals"});
    std::string name = reader.String(c, "parameter", where, true);
    if (name.empty()) return;
    AnimatorCondition condition;
    condition.parameter = controller.FindParameter(name);
    if (condition.parameter < 0) {
        reader.Error(R::Join(where, "parameter"), "unknown parameter '" + name + "'");
        return;
    }
    AnimatorParameterType type = controller.parameters[size_t(condition.parameter)].type;
    int tests = 0;
    // Counts the tests present, so {"greater": 1, "less": 5} gives 2 and is refused. A range is
    // written as two conditions on the same parameter, since all conditions of a transition must
    // hold.
    for (const char* key : {"is", "greater", "less", "equals", "notEquals"}) tests += c.contains(key) ? 1 : 0;
    if (tests > 1) {
        reader.Error(where, "a condition tests one thing: is, greater, less, equals or notEquals");
        return;
    }
    // Returns void, so "return mismatch(...)" reports the error and leaves ParseCondition before
    // the condition is stored.
    auto mismatch = [&](const char* test) {
        reader.Error(where, std::string("'") + test + "' does not apply to " + TypeName(type) +
                                " parameter '" + name + "'");
    };
    bool numeric = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    if (c.contains("is")) {
        // Triggers are refused too: a trigger condition names just its parameter and carries no
        // test.
        if (type != AnimatorParameterType::Bool) return mismatch("is");
        condition.mode = reader.Bool(c, "is", true, where) ? ConditionMode::If : ConditionMode::IfNot;
    } else if (c.contains("greater")) {
        if (!numeric) return mismatch("greater");
        condition.mode = ConditionMode::Greater;
        condition.threshold = reader.Number(c, "greater", 0, where);
    } else if (c.contains("less")) {
        if (!numeric) return mismatch("less");
        condition.mode = ConditionMode::Less;
        condition.threshold = reader.Number(c, "less", 0, where);
    } else if (c.contains("equals") || c.contains("notEquals")) {
        const char* key = c.contains("equals") ? "equals" : "notEquals";
        if (type != AnimatorParameterType::Int) return mismatch(key);
        condition.mode = c.contains("equals") ? ConditionMode::Equals : ConditionMode::NotEquals;
        condition.threshold = float(reader.Integer(c, key, 0, where));
    } else if (numeric) {
        reader.Error(where, type == AnimatorParameterType::Int
                                ? "an int condition needs greater, less, equals or notEquals"
                                : "a float condition needs greater or less");
        return;
    }
    // A bool or trigger named without a test arrives here with the default mode If, so
    // {"parameter": "jump"} holds when the trigger is set or the bool is true.
    transition.conditions.push_back(condition);
}

// "from" names one state, "Any State", or a list of states that share the transition.
std::vector<int> ParseSources(const Json& t, R& reader, const std::string& where,
                              const AnimatorController& controller) {
    // Collects state indices, with AnyState standing for "Any State". Names that cannot be
    // resolved are reported and left out, so the result can be empty, and the caller then adds no
    // transition.
    std::vector<int> sources;
    auto it = t.find("from");
    if (it == t.end()) {
        reader.Error(where, "missing field 'from'");
        return sources;
    }
    // Each name travels with its place in the document, so an unknown state inside a list is
    // reported at its own element instead of at the whole field.
    std::vector<std::pair<std::string, std::string>> names; // name, where
    if (it->is_string()) {
        names.emplace_back(it->get<std::string>(), R::Join(where, "from"));
    } else if (it->is_array() && !it->empty()) {
        for (size_t i = 0; i < it->size(); ++i) {
            if ((*it)[i].is_string())
                names.emplace_back((*it)[i].get<std::string>(), R::Index(R::Join(where, "from"), i));
            else
                reader.Error(R::Index(R::Join(where, "from"), i), "expected a state name");
        }
    } else {
        reader.Error(R::Join(where, "from"), "expected a state name or a list of state names");
    }
    for (const auto& [name, at] : names) {
        // Has to come before the lookup: AnyState is -1, which the check below would take for an
        // unknown state.
        if (name == AnimatorController::AnyStateName) {
            sources.push_back(AnimatorTransition::AnyState);
            continue;
        }
        int index = controller.FindState(name);
        if (index < 0)
            reader.Error(at, "unknown state '" + name + "'");
        else
            sources.push_back(index);
    }
    return sources;
}

// Expands each entry into one transition per source state. They are appended in file order,
// because that is the order in which transitions from the same source are tried.
void ParseTransitions(const Json& json, R& reader, AnimatorController& controller) {
    const Json* list = reader.Array(json, "transitions", "");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        std::string where = R::Index("transitions", i);
        const Json& t = (*list)[i];
        if (!reader.ExpectObject(t, where)) continue;
        reader.CheckKeys(
            t, where,
            {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "canTransitionToSelf"});
        AnimatorTransition transition;
        std::vector<int> sources = ParseSources(t, reader, where, controller);
        std::string to = reader.String(t, "to", where, true);
        if (!to.empty()) {
            transition.to = controller.FindState(to);
            if (transition.to < 0) reader.Error(R::Join(where, "to"), "unknown state '" + to + "'");
        }
        // Naming an exit time is enough to ask for one.
        transition.hasExitTime = reader.Bool(t, "hasExitTime", t.contains("exitTime"), where);
        // With "hasExitTime": true and no "exitTime", the transition waits for normalised time 1,
        // one full pass of the source state. Values above 1 are accepted and mean later passes;
        // 2.5 is halfway through the third.
        transition.exitTime = reader.Number(t, "exitTime", 1, where);
        if (transition.exitTime < 0) reader.Error(R::Join(where, "exitTime"), "exit time is negative");
        transition.duration = reader.Number(t, "duration", 0, where);
        transition.canTransitionToSelf = reader.Bool(t, "canTransitionToSelf", true, where);
        // Counts the conditions written, not those accepted. If the only condition names an
        // unknown parameter, declared is 1 while transition.conditions stays empty, and the
        // missing-condition error below is not added on top.
        size_t declared = 0;
        if (const Json* conditions = reader.Array(t, "conditions", where)) {
            declared = conditions->size();
            for (size_t c = 0; c < conditions->size(); ++c)
                ParseCondition((*conditions)[c], reader, R::Index(R::Join(where, "conditions"), c),
                               controller, transition);
        }
        // It would fire on every frame.
        if (!transition.hasExitTime && declared == 0)
            reader.Error(where, "a transition without exit time needs a condition");
        // "from": ["Idle", "Walk"] gives two neighbouring transitions that differ only in their
        // source; the conditions are copied into both.
        for (int source : sources) {
            transition.from = source;
            controller.transitions.push_back(transition);
        }
    }
}

// Runs all sections even after errors, to collect as many messages as possible in one go. The name
// from the caller is used when the document gives none.
std::shared_ptr<const AnimationSet> ParseController(const Json& json, R& reader, const std::string& name) {
    reader.CheckKeys(json, "", {"name", "parameters", "clips", "states", "defaultState", "transitions"});
    auto controller = std::make_shared<AnimatorController>();
    std::string ownName = reader.String(json, "name", "");
    controller->SetName(ownName.empty() ? name : ownName);
    ParseParameters(json, reader, *controller);
    ParseClips(json, reader, *controller);
    ParseStates(json, reader, *controller);
    std::string defaultState = reader.String(json, "defaultState", "");
    // Without this field defaultState stays 0, the first state in the list.
    if (!defaultState.empty()) {
        controller->defaultState = controller->FindState(defaultState);
        if (controller->defaultState < 0)
            reader.Error("defaultState", "unknown state '" + defaultState + "'");
    }
    ParseTransitions(json, reader, *controller);
    // Must come before the controller is handed out: indices of -1 from failed lookups may be
    // stored in it, and each of those lookups has reported an error.
    if (reader.Failed()) return nullptr;
    // Comes last because TransitionsFrom compares the transition count with the one seen here; a
    // transition added later would make it return null.
    controller->OrderTransitions();
    return controller;
}

// Builds an override on a base controller obtained through loadBase. Without a usable base it
// stops at once, since the "replaces" names could not be checked.
std::shared_ptr<const AnimationSet> ParseOverride(const Json& json, R& reader, const std::string& name,
                                                  const BaseLoader& loadBase) {
    reader.CheckKeys(json, "", {"name", "base", "clips"});
    std::string ownName = reader.String(json, "name", "");
    std::string baseName = reader.String(json, "base", "", true);
    if (baseName.empty()) return nullptr;
    auto baseSet = loadBase ? loadBase(baseName) : nullptr;
    // Only a full controller can be a base: AnimatorOverride derives from AnimationSet, so an
    // override casts to null. A failed load is null as well, and baseSet tells the two cases apart
    // in the message.
    auto base = std::dynamic_pointer_cast<const AnimatorController>(baseSet);
    if (!base) {
        reader.Error("base", baseSet ? "'" + baseName + "' is an override, not a controller"
                                     : "controller '" + baseName + "' could not be loaded");
        return nullptr;
    }
    std::vector<AnimatorOverride::Replacement> replacements;
    if (const Json* list = reader.Array(json, "clips", "")) {
        for (size_t i = 0; i < list->size(); ++i) {
            std::string where = R::Index("clips", i);
            auto clip = ParseClip((*list)[i], reader, where);
            if (!clip) continue;
            std::string replaces = reader.String((*list)[i], "replaces", where, true);
            if (replaces.empty()) continue;
            // Replacements work by clip name, so a name the base does not have would replace
            // nothing.
            if (base->FindClipIndex(replaces) < 0) {
                reader.Error(R::Join(where, "replaces"),
                             "controller '" + base->Name() + "' has no clip '" + replaces + "'");
                continue;
            }
            // The name has to be set here, while the clip can still be changed; the replacement
            // list holds it as a pointer to const.
            if (clip->name.empty()) clip->name = replaces;
            replacements.emplace_back(replaces, std::move(clip));
        }
    }
    if (reader.Failed()) return nullptr;
    return std::make_shared<AnimatorOverride>(ownName.empty() ? name : ownName, base, replacements);
}

} // namespace

// The presence of "base" alone picks the format. A document with both "base" and "states" is
// therefore checked against the override's keys.
std::shared_ptr<const AnimationSet> ParseAnimationSet(const Json& json, R& reader, const std::string& name,
                                                      const BaseLoader& loadBase) {
    if (!reader.ExpectObject(json, "")) return nullptr;
    if (json.contains("base")) return ParseOverride(json, reader, name, loadBase);
    return ParseController(json, reader, name);
}

} // namespace platform::AnimationParsers
