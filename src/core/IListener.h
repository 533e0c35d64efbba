#pragma once

// A receiver of the level's events, registered with GameManager. Only the first five are ever sent; the
// last three exist for receivers that keep a stop flag of their own. Each receiver overrides what it
// cares about; the rest do nothing.
class IListener {
public:
    virtual ~IListener() = default;

    virtual void IPlay() {}
    virtual void ISuccess() {}
    virtual void IPause() {}
    virtual void IUnPause() {}
    virtual void IGameOver() {}
    virtual void IOnRespawn() {}
    virtual void IOnStopMovingOn() {}
    virtual void IOnStopMovingOff() {}
};
