#include "Files/Run/Run_Events.h"

#include <algorithm>
#include <vector>

#include "Files/Support/Support_Data_Structures_Tables.h"
#include "Files/IO/LoadSave_Http.h"
#include "Files/Graphics/Graphics_WindowView.h"
#include "Files/IO/IO_Joystick.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Collision.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Instance_Motion.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Events.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Timeline/Timeline_Class.h"
#include "Files/Timeline/Timeline_Main.h"

MouseRoomPoints Events_MousePoints;
void (*Events_PlatformAsync)() = nullptr;

namespace {

constexpr int32_t FIRST_KEY = 8;
constexpr int32_t KEY_NONE = 0;
constexpr int32_t KEY_ANY = 1;

// Mouse-kind sub-kinds.
constexpr int32_t MOUSE_NO_BUTTON = 3;
constexpr int32_t MOUSE_ENTER = 10;
constexpr int32_t MOUSE_LEAVE = 11;
constexpr int32_t MOUSE_GLOBAL_PRESS = 12;
constexpr int32_t MOUSE_GLOBAL_RELEASE = 13;
constexpr int32_t MOUSE_WHEEL_UP = 60;
constexpr int32_t MOUSE_WHEEL_DOWN = 61;

// Other sub-kinds.
constexpr int32_t OTHER_OUTSIDE_ROOM = 0;
constexpr int32_t OTHER_INTERSECT_BOUNDARY = 1;
constexpr int32_t OTHER_OUTSIDE_VIEW = 40;
constexpr int32_t OTHER_BOUNDARY_VIEW = 50;

constexpr uint32_t JOYSTICK_LOW = 20000;
constexpr uint32_t JOYSTICK_HIGH = 44000;

// Skipped by every stage: destroyed, deactivated, or made after the stage
// began.
bool Passes(const CObjectInstance* instance, uint64_t stage) {
    return !instance->deleted && !instance->deactivated && instance->creationStamp <= stage;
}

const ObjectEventList* ListOf(int32_t kind, int32_t sub_kind) {
    if (kind < 0 || kind >= EVENT_KIND_COUNT || sub_kind < 0 || sub_kind >= OBJECT_LIST_SUBKINDS) return nullptr;
    return &ObjectLists[kind][sub_kind];
}

// Each instance of one object's own list that passes the filter, oldest
// first; the next node is taken before `visit` runs.
template <typename Visit>
void WalkObject(const CObjectDef* object, uint64_t stage, Visit visit) {
    for (auto* node = object->instances.head; node;) {
        auto* next = node->next;
        if (Passes(node->item, stage)) visit(node->item);
        node = next;
    }
}

// The object walk of (kind, sub-kind) with a stage value taken by the caller.
template <typename Visit>
void WalkWithStage(int32_t kind, int32_t sub_kind, uint64_t stage, Visit visit) {
    const ObjectEventList* list = ListOf(kind, sub_kind);
    if (!list) return;
    for (int32_t i = 0; i < list->count; i++) {
        // An object deleted while the game runs stays in the lists until
        // they are rebuilt.
        if (const CObjectDef* object = Object_Get(list->objects[i])) WalkObject(object, stage, visit);
    }
}

// The object walk: one counter advance, before the first object.
template <typename Visit>
void Walk(int32_t kind, int32_t sub_kind, Visit visit) {
    uint64_t stage = EventStage_Counter++;
    WalkWithStage(kind, sub_kind, stage, visit);
}

void PerformEach(int32_t kind, int32_t sub_kind) {
    Walk(kind, sub_kind, [&](CObjectInstance* instance) { PerformEvent_Instance(instance, instance, kind, sub_kind); });
}

// The mouse-kind walk: the counter is taken and advanced once for each
// object, so an instance made by an earlier object's event receives a later
// object's event in the same walk.
template <typename Visit>
void MouseWalk(int32_t sub_kind, Visit visit) {
    const ObjectEventList* list = ListOf(EVENT_MOUSE, sub_kind);
    if (!list) return;
    for (int32_t i = 0; i < list->count; i++) {
        uint64_t stage = EventStage_Counter++;
        if (const CObjectDef* object = Object_Get(list->objects[i])) WalkObject(object, stage, visit);
    }
}

void MouseGlobal(int32_t sub_kind) {
    MouseWalk(sub_kind,
              [&](CObjectInstance* instance) { PerformEvent_Instance(instance, instance, EVENT_MOUSE, sub_kind); });
}

bool UnderMouse(CObjectInstance* instance) {
    return Instance_CollisionPoint(instance, static_cast<float>(Events_MousePoints.x),
                                   static_cast<float>(Events_MousePoints.y), true);
}

// ---- Outside room and boundaries ---------------------------------------------

// An instance without a sprite or mask that exists is judged by its point,
// any other by its box (brought up to date).
bool JudgedByPoint(CObjectInstance* instance) {
    bool shaped = Sprite_Exists(instance->spriteIndex) || Sprite_Exists(instance->maskIndex);
    if (shaped && instance->boxDirty) Instance_ComputeBBox(instance);
    return !shaped;
}

struct Area {
    double left, top, right, bottom;
};

bool PointInside(const CObjectInstance* instance, const Area& area) {
    return area.left <= instance->x && instance->x <= area.right && area.top <= instance->y &&
           instance->y <= area.bottom;
}

bool BoxOverlaps(const CObjectInstance* instance, const Area& area) {
    return instance->boxRight >= area.left && instance->boxLeft <= area.right && instance->boxBottom >= area.top &&
           instance->boxTop <= area.bottom;
}

bool BoxWithin(const CObjectInstance* instance, const Area& area) {
    return instance->boxLeft >= area.left && instance->boxRight <= area.right && instance->boxTop >= area.top &&
           instance->boxBottom <= area.bottom;
}

// Partly or wholly outside: the point outside, or the box not wholly inside.
bool CrossesOrOutside(CObjectInstance* instance, const Area& area) {
    return JudgedByPoint(instance) ? !PointInside(instance, area) : !BoxWithin(instance, area);
}

// Wholly outside: the point outside, or the box not overlapping.
bool WhollyOutside(CObjectInstance* instance, const Area& area) {
    return JudgedByPoint(instance) ? !PointInside(instance, area) : !BoxOverlaps(instance, area);
}

}  // namespace

void Events_Step(int32_t sub_kind) { PerformEach(EVENT_STEP, sub_kind); }

void Events_Timelines() {
    if (!Run_Room) return;
    uint64_t stage = EventStage_Counter++;
    for (CObjectInstance* instance = Run_Room->active.head; instance;) {
        CObjectInstance* next = instance->next;
        const CTimeLine* line = TimeLine_Get(instance->timelineIndex);
        if (!Passes(instance, stage) || !instance->timelineRunning || instance->timelineSpeed == 0 || !line ||
            line->MomentCount() == 0) {
            instance = next;
            continue;
        }
        int32_t index = instance->timelineIndex;
        float position = instance->timelinePosition;
        float speed = instance->timelineSpeed;
        if (speed > 0) {
            int32_t first = line->FirstMomentAtOrAfter(position);
            position += speed;
            int32_t end = line->FirstMomentAtOrAfter(position);
            instance->timelinePosition = position;
            for (int32_t m = first; m < end; m++) PerformEvent_TimeLine(instance, instance, index, m);
            // A moment may have changed the time line or deleted it.
            const CTimeLine* now = TimeLine_Get(index);
            if (instance->timelineLoop && now && now->MomentCount() > 0 &&
                instance->timelinePosition > static_cast<float>(now->MomentTime(now->MomentCount() - 1))) {
                instance->timelinePosition = 0;
            }
        } else {
            int32_t first = line->LastMomentAtOrBefore(position);
            position += speed;
            int32_t end = line->LastMomentAtOrBefore(position);
            instance->timelinePosition = position;
            for (int32_t m = first; m > end; m--) PerformEvent_TimeLine(instance, instance, index, m);
            const CTimeLine* now = TimeLine_Get(index);
            if (instance->timelineLoop && now && now->MomentCount() > 0 && instance->timelinePosition < 0) {
                instance->timelinePosition = static_cast<float>(now->MomentTime(now->MomentCount() - 1));
            }
        }
        instance = next;
    }
}

void Events_Alarm() {
    uint64_t stage = EventStage_Counter++;
    for (int32_t alarm = 0; alarm < INSTANCE_ALARM_COUNT; alarm++) {
        WalkWithStage(EVENT_ALARM, alarm, stage, [&](CObjectInstance* instance) {
            int32_t& count = instance->alarms[alarm];
            if (count >= 0) count--;
            if (count == 0) PerformEvent_Instance(instance, instance, EVENT_ALARM, alarm);
        });
    }
}

void Events_Keyboard() {
    bool any_down = false, any_pressed = false, any_released = false;
    for (int32_t key = FIRST_KEY; key < IO_KEY_COUNT; key++) {
        bool down = IO_KeyDown(key), pressed = IO_KeyPressed(key), released = IO_KeyReleased(key);
        if (down || pressed) {
            any_down = true;
            PerformEach(EVENT_KEYBOARD, key);
        }
        if (pressed) {
            any_pressed = true;
            PerformEach(EVENT_KEYPRESS, key);
        }
        if (released) {
            any_released = true;
            PerformEach(EVENT_KEYRELEASE, key);
        }
    }
    PerformEach(EVENT_KEYBOARD, any_down ? KEY_ANY : KEY_NONE);
    PerformEach(EVENT_KEYPRESS, any_pressed ? KEY_ANY : KEY_NONE);
    PerformEach(EVENT_KEYRELEASE, any_released ? KEY_ANY : KEY_NONE);
}

void Events_Joystick() {
    // Joystick 1 uses the events 16..19 (left, right, up, down) and 21..28
    // (buttons 1..8); joystick 2 the same fifteen numbers later.
    for (int32_t id = 0; id < 2; id++) {
        JoystickPosition position;
        if (!Joystick_Query(id, JOYSTICK_RETURN_ALL, &position)) continue;
        int32_t base = id == 0 ? 16 : 31;
        uint32_t x = position.axes[0], y = position.axes[1];
        if (x < JOYSTICK_LOW) MouseGlobal(base);
        if (x > JOYSTICK_HIGH) MouseGlobal(base + 1);
        if (y < JOYSTICK_LOW) MouseGlobal(base + 2);
        if (y > JOYSTICK_HIGH) MouseGlobal(base + 3);
        for (int32_t button = 1; button <= 8; button++) {
            if (position.buttons & (1u << (button - 1))) MouseGlobal(base + 4 + button);
        }
    }
}

void Events_MouseLocal(int32_t sub_kind) {
    MouseWalk(sub_kind, [&](CObjectInstance* instance) {
        if (UnderMouse(instance)) PerformEvent_Instance(instance, instance, EVENT_MOUSE, sub_kind);
    });
}

void Events_Mouse() {
    MouseRoomPoints& points = Events_MousePoints;
    points.previousX = points.x;
    points.previousY = points.y;
    points.x = IO_MouseRoomX(0);
    points.y = IO_MouseRoomY(0);

    bool any = false;
    for (int32_t button = 1; button <= IO_MOUSE_BUTTONS; button++) {
        if (!IO_MouseDown(button, 0) && !IO_MousePressed(button, 0)) continue;
        any = true;
        Events_MouseLocal(button - 1);
        MouseGlobal(49 + button);
    }
    if (!any) Events_MouseLocal(MOUSE_NO_BUTTON);
    for (int32_t button = 1; button <= IO_MOUSE_BUTTONS; button++) {
        if (!IO_MousePressed(button, 0)) continue;
        Events_MouseLocal(button + 3);
        MouseGlobal(MOUSE_GLOBAL_PRESS);
        MouseGlobal(52 + button);
    }
    for (int32_t button = 1; button <= IO_MOUSE_BUTTONS; button++) {
        if (!IO_MouseReleased(button, 0)) continue;
        Events_MouseLocal(button + 6);
        MouseGlobal(MOUSE_GLOBAL_RELEASE);
        MouseGlobal(55 + button);
    }
    auto at_previous = [&](CObjectInstance* instance) {
        return Instance_CollisionPoint(instance, static_cast<float>(points.previousX),
                                       static_cast<float>(points.previousY), true);
    };
    MouseWalk(MOUSE_ENTER, [&](CObjectInstance* instance) {
        if (UnderMouse(instance) && !at_previous(instance)) {
            PerformEvent_Instance(instance, instance, EVENT_MOUSE, MOUSE_ENTER);
        }
    });
    MouseWalk(MOUSE_LEAVE, [&](CObjectInstance* instance) {
        if (at_previous(instance) && !UnderMouse(instance)) {
            PerformEvent_Instance(instance, instance, EVENT_MOUSE, MOUSE_LEAVE);
        }
    });
    if (IO_WheelUp(0)) MouseGlobal(MOUSE_WHEEL_UP);
    if (IO_WheelDown(0)) MouseGlobal(MOUSE_WHEEL_DOWN);
}

void Events_OutsideBoundary() {
    if (!Run_Room) return;
    const Area room{0, 0, static_cast<double>(Run_Room->width), static_cast<double>(Run_Room->height)};
    Walk(EVENT_OTHER, OTHER_OUTSIDE_ROOM, [&](CObjectInstance* instance) {
        if (!WhollyOutside(instance, room)) {
            instance->outside = false;
            return;
        }
        // Once each time the instance leaves the room.
        if (!instance->outside) PerformEvent_Instance(instance, instance, EVENT_OTHER, OTHER_OUTSIDE_ROOM);
        instance->outside = true;
    });
    Walk(EVENT_OTHER, OTHER_INTERSECT_BOUNDARY, [&](CObjectInstance* instance) {
        if (CrossesOrOutside(instance, room)) {
            PerformEvent_Instance(instance, instance, EVENT_OTHER, OTHER_INTERSECT_BOUNDARY);
        }
    });
    if (!Run_Room->viewsEnabled) return;
    auto view_area = [](const RoomView& view) {
        return Area{static_cast<double>(view.viewX), static_cast<double>(view.viewY),
                    static_cast<double>(view.viewX) + view.viewWidth, static_cast<double>(view.viewY) + view.viewHeight};
    };
    uint64_t outside_stage = EventStage_Counter++;
    for (int32_t v = 0; v < 8; v++) {
        if (!Run_Room || !Run_Room->views[v].visible) continue;
        const Area area = view_area(Run_Room->views[v]);
        WalkWithStage(EVENT_OTHER, OTHER_OUTSIDE_VIEW + v, outside_stage, [&](CObjectInstance* instance) {
            if (WhollyOutside(instance, area)) PerformEvent_Instance(instance, instance, EVENT_OTHER, OTHER_OUTSIDE_VIEW + v);
        });
    }
    uint64_t boundary_stage = EventStage_Counter++;
    for (int32_t v = 0; v < 8; v++) {
        if (!Run_Room || !Run_Room->views[v].visible) continue;
        const Area area = view_area(Run_Room->views[v]);
        WalkWithStage(EVENT_OTHER, OTHER_BOUNDARY_VIEW + v, boundary_stage, [&](CObjectInstance* instance) {
            if (CrossesOrOutside(instance, area)) {
                PerformEvent_Instance(instance, instance, EVENT_OTHER, OTHER_BOUNDARY_VIEW + v);
            }
        });
    }
}

void Events_AsyncFire(int32_t sub_kind) {
    switch (sub_kind) {
        case 60: case 61: case 62: case 63: case 64: case 66: case 67: case 69: case 70: case 71:
            PerformEach(EVENT_OTHER, sub_kind);
            break;
        default:
            break;
    }
}

void Events_Async() {
    // The platform services' purchase events and script callbacks come
    // first; then finished asynchronous requests (HTTP and image downloads,
    // dialogs) raise their events with the map their completion leaves.
    if (Events_PlatformAsync) Events_PlatformAsync();
    LoadSave_HttpPoll();
    while (HTTP_REQ_CONTEXT* request = AsyncRequest_TakeFinished()) {
        Async_LoadMap = -1;
        int32_t event = request->completion ? request->completion(request, request->argument, &Async_LoadMap) : 0;
        if (event >= 60) Events_AsyncFire(event);
        if (Async_LoadMap >= 0) DS_MapDestroy(Async_LoadMap);
        Async_LoadMap = -1;
        if (request->cleanup) request->cleanup(request);
        delete request;
    }
}

namespace {

// The collision of i and j, when they overlap: solid ones step back, both
// get their events, and solid ones move on again unless that overlaps.
// Answers whether they overlapped.
bool Collide(CObjectInstance* i, CObjectInstance* j) {
    if (!Instance_CollisionInstance(i, j, true)) return false;
    auto step_back = [](CObjectInstance* instance) {
        Instance_SetPosition(instance, instance->xPrevious, instance->yPrevious);
        instance->pathPosition = instance->pathPositionPrevious;
    };
    if (i->solid || j->solid) {
        step_back(i);
        step_back(j);
    }
    PerformEvent_Instance(i, j, EVENT_COLLISION, j->objectIndex);
    PerformEvent_Instance(j, i, EVENT_COLLISION, i->objectIndex);
    if (i->solid || j->solid) {
        for (CObjectInstance* instance : {i, j}) {
            Instance_PathStep(instance);
            Instance_SetPosition(instance, instance->x + instance->hspeed, instance->y + instance->vspeed);
        }
        if (Instance_CollisionInstance(i, j, true)) {
            step_back(i);
            step_back(j);
        }
    }
    return true;
}

// Objects with this many instances or fewer are walked whole.
constexpr int32_t FEW_FOR_INDEX = 16;

struct Candidate {
    uint64_t order;
    CObjectInstance* instance;
};

// The room's spatial index, when it holds every instance of the object's own
// list and i's box is where the index can answer for it; else null.
InstanceGrid* IndexFor(const CObjectDef* object, CObjectInstance* i) {
    if (!Run_Room || !Run_Room->active.grid || !InstanceGrid::SearchesOn || object->instances.count <= FEW_FOR_INDEX)
        return nullptr;
    InstanceGrid* grid = Run_Room->active.grid;
    if (object->instances.unindexed != 0 || grid->Joined() != InstanceGrid::JoinedEverywhere()) return nullptr;
    if (i->boxDirty) Instance_ComputeBBox(i);
    constexpr int32_t FARTHEST = 8388608;
    for (int32_t edge : {i->boxLeft, i->boxTop, i->boxRight, i->boxBottom}) {
        if (edge <= -FARTHEST || edge >= FARTHEST) return nullptr;
    }
    grid->Refresh();
    if (grid->CellsOf(i->boxLeft, i->boxTop, i->boxRight, i->boxBottom).Cells() > object->instances.count) return nullptr;
    return grid;
}

// The walk of the second object's own list for i, through the index: the
// instances whose boxes meet i's, in the list's order. After every pair
// that met (whose events may have moved, made or destroyed anything) the
// index is asked again for the rest of the list.
void CollideThroughIndex(InstanceGrid* grid, CObjectInstance* i, const CObjectDef* second, uint64_t stage) {
    static std::vector<Candidate> candidates;
    uint64_t passed = 0;  // the place of the last instance of the list that met i
    InstanceGrid::Searches++;
    for (bool again = true; again;) {
        again = false;
        grid->Refresh();
        if (i->boxDirty) Instance_ComputeBBox(i);
        InstanceGrid::CellRange range = grid->CellsOf(i->boxLeft, i->boxTop, i->boxRight, i->boxBottom);
        size_t start = candidates.size();
        grid->ForEachIn(range, [&](CObjectInstance* j) {
            if (!Passes(j, stage) || j->boxLeft > i->boxRight || j->boxRight < i->boxLeft ||
                j->boxTop > i->boxBottom || j->boxBottom < i->boxTop)
                return;
            const InstanceListNode* place = second->instances.Find(j);
            if (place && place->order > passed) candidates.push_back({place->order, j});
        });
        std::sort(candidates.begin() + static_cast<std::ptrdiff_t>(start), candidates.end(),
                  [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
        for (size_t k = start; k < candidates.size(); k++) {
            Candidate candidate = candidates[k];
            if (!Collide(i, candidate.instance)) continue;
            passed = candidate.order;
            again = true;
            break;
        }
        candidates.resize(start);
    }
}

}  // namespace

void Events_Collision() {
    for (int32_t p = 0; p < ObjectLists_CollisionPairCount; p++) {
        const CollisionPair pair = ObjectLists_CollisionPairs[p];
        uint64_t stage = EventStage_Counter++;
        // A pair of which one side has no instance has nothing to meet (one
        // made by the other's events is newer than the stage).
        const CObjectDef* first = Object_Get(pair.first);
        if (!first || !first->instances.head) continue;
        const CObjectDef* second = Object_Get(pair.second);
        if (!second || !second->instances.head) continue;
        WalkObject(first, stage, [&](CObjectInstance* i) {
            if (InstanceGrid* grid = IndexFor(second, i)) {
                CollideThroughIndex(grid, i, second, stage);
                return;
            }
            WalkObject(second, stage, [&](CObjectInstance* j) { Collide(i, j); });
        });
    }
}
