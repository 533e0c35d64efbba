#pragma once

#include <functional>

// The hand pointer that tells the player to move on once a wave is cleared belongs to the in-level menu,
// which the wave code must not depend on. The menu installs its "show for `delay` seconds" here when it is
// created and clears it when it goes; until then a cleared wave simply shows no pointer.
struct HandDirectionHook {
    static inline std::function<void(float delay)> show;

    static void Show(float delay) {
        if (show) show(delay);
    }
};
