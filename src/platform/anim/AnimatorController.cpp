/*
 * Finds parameters, states and clips by linear search, giving the first match's index or -1, and
 * groups transitions by source state so an Animator can test only those that apply.
 */
#include "platform/anim/AnimatorController.h"

namespace platform {

int AnimatorController::AddClip(std::shared_ptr<const AnimationClip> clip) {
    clips.push_back(std::move(clip));
    return int(clips.size()) - 1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return int(i);
    return -1;
}

int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return int(i);
    return -1;
}

int AnimatorController::FindClipIndex(std::string_view clipName) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i] && clips[i]->name == clipName) return int(i);
    return -1;
}

// Any-state transitions lead each list and so take priority. If transition 0 leaves state 0 and
// transition 1 is any-state, state 0 gets {1, 0}. The lists hold indices, so reordering
// transitions calls for a new run.
void AnimatorController::OrderTransitions() {
    transitionOrder.assign(states.size(), {});
    for (auto& order : transitionOrder) {
        for (size_t i = 0; i < transitions.size(); ++i)
            if (transitions[i].from == AnimatorTransition::AnyState) order.push_back(int(i));
    }
    for (size_t i = 0; i < transitions.size(); ++i) {
        int from = transitions[i].from;
        if (from >= 0 && size_t(from) < transitionOrder.size())
            transitionOrder[size_t(from)].push_back(int(i));
    }
    orderedCount = transitions.size();
}

} // namespace platform
