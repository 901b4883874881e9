/*
 * Keeps a time line's moments in two parallel vectors, steps and owned events, sorted by step.
 * Insertion and removal change both at the same index, and the searches rely on that order.
 */
#include "Files/Timeline/Timeline_Class.h"

#include <algorithm>

#include "Files/Object/Object_Class.h"

CTimeLine::~CTimeLine() {
    // Needs the full CEvent type from Object_Class.h, or its destructor would not run.
    for (CEvent* event : events) delete event;
}

int32_t CTimeLine::MomentTime(int32_t i) const {
    return i >= 0 && i < MomentCount() ? times[static_cast<size_t>(i)] : 0;
}

CEvent* CTimeLine::MomentEvent(int32_t i) const {
    return i >= 0 && i < MomentCount() ? events[static_cast<size_t>(i)] : nullptr;
}

int32_t CTimeLine::FirstMomentAtOrAfter(double t) const {
    // The first step not below t; a NaN position finds none (the count).
    auto at = std::find_if(times.begin(), times.end(), [t](int32_t time) { return static_cast<double>(time) >= t; });
    return static_cast<int32_t>(at - times.begin());
}

int32_t CTimeLine::LastMomentAtOrBefore(double t) const {
    // Scanning from the end finds the last of equal steps. For steps 0, 5, 10 and t = 7 this gives
    // 1, where FirstMomentAtOrAfter gives 2.
    for (int32_t i = MomentCount() - 1; i >= 0; i--) {
        if (static_cast<double>(times[static_cast<size_t>(i)]) <= t) return i;
    }
    return -1;
}

void CTimeLine::AddMoment(int32_t time, CEvent* event) {
    auto at = std::upper_bound(times.begin(), times.end(), time);
    // Taken before the insert, which invalidates the iterator. Adding 5 to 0, 5, 5, 10 gives index
    // 3.
    size_t index = static_cast<size_t>(at - times.begin());
    times.insert(at, time);
    events.insert(events.begin() + static_cast<std::ptrdiff_t>(index), event);
}

bool CTimeLine::DeleteMoment(int32_t time) {
    // Of several moments on the same step, only the first goes.
    auto at = std::find(times.begin(), times.end(), time);
    if (at == times.end()) return false;
    size_t index = static_cast<size_t>(at - times.begin());
    delete events[index];
    events.erase(events.begin() + static_cast<std::ptrdiff_t>(index));
    times.erase(at);
    return true;
}
