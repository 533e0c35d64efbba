#pragma once

// The share of the view's width, at its right edge, that on-screen controls cover over the ground the
// player walks on (0 to 1). The controls publish it while they are shown; the player keeps out from
// under them, so whatever stands there (an enemy walking in) is never hidden behind the player's thumb.
struct ViewReserve {
    static inline float right = 0;
};
