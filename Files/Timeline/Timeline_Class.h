// A time line: moments, each a step number with an event that runs when an
// instance following the time line passes that step.
#pragma once

#include <cstdint>
#include <vector>

class CEvent;

class CTimeLine {
public:
    CTimeLine() = default;
    virtual ~CTimeLine();
    CTimeLine(const CTimeLine&) = delete;
    CTimeLine& operator=(const CTimeLine&) = delete;

    int32_t MomentCount() const { return static_cast<int32_t>(times.size()); }
    // The step of moment i; 0 out of range.
    int32_t MomentTime(int32_t i) const;
    // The event of moment i; null out of range.
    CEvent* MomentEvent(int32_t i) const;
    // 0 without moments, the count when t lies beyond the last moment, else
    // the first moment whose step is t or later.
    int32_t FirstMomentAtOrAfter(double t) const;
    // -1 without moments or when the first moment lies after t, else the
    // last moment whose step is t or earlier.
    int32_t LastMomentAtOrBefore(double t) const;
    // Inserts a moment after those of the same or an earlier step (the
    // time line takes the event).
    void AddMoment(int32_t time, CEvent* event);
    // Removes and destroys the moment of exactly that step, if any; later
    // moments move down one place.
    bool DeleteMoment(int32_t time);

    // Entry i of both is moment i; the steps ascend.
    std::vector<CEvent*> events;  // owned
    std::vector<int32_t> times;
};
