// Object definitions: the template of a kind of game object, its events and
// the lists of its live instances.
#pragma once

#include <cstdint>

#include "Files/Base/Event_Current.h"
#include "Files/Object/Object_InstanceList.h"

class CCode;
class CObjectInstance;

// One event of an object (or one time-line moment): the code that runs it.
// An event with a text, even an empty one, counts as present: an empty event
// of a child switches the parent's event off.
class CEvent {
public:
    CEvent() = default;
    virtual ~CEvent();
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    CCode* code = nullptr;  // owned
    const char* text = nullptr;
};

struct ObjectEventSlot {
    int32_t count = 0;          // sub-kinds held
    CEvent** events = nullptr;  // indexed by sub-kind; null where absent
};

constexpr uint32_t OBJECT_FLAG_SOLID = 1u << 0;
constexpr uint32_t OBJECT_FLAG_VISIBLE = 1u << 1;
constexpr uint32_t OBJECT_FLAG_PERSISTENT = 1u << 2;

struct ObjectShapePoint {
    float x, y;
};

class CObjectDef {
public:
    CObjectDef() = default;
    ~CObjectDef();
    CObjectDef(const CObjectDef&) = delete;
    CObjectDef& operator=(const CObjectDef&) = delete;

    uint32_t flags = OBJECT_FLAG_VISIBLE;
    int32_t spriteIndex = -1;
    int32_t depth = 0;
    int32_t parentIndex = -1;  // negative: no parent
    int32_t maskIndex = -1;    // -1: the sprite
    char* name = nullptr;      // owned
    int32_t index = 0;
    bool usesPhysics = false;
    bool physicsSensor = false;
    int32_t physicsShape = 0;
    int32_t physicsGroup = 0;
    float density = 0, restitution = 0, linearDamping = 0, angularDamping = 0, friction = 0;
    bool awake = false;
    bool kinematic = false;
    int32_t shapePointCount = 0;
    ObjectShapePoint* shapePoints = nullptr;  // owned
    CObjectDef* parent = nullptr;
    ObjectEventSlot events[EVENT_KIND_COUNT];
    // Instances of exactly this object, and of this object and every object
    // that has it as an ancestor.
    InstanceRefList instances;
    InstanceRefList instancesRecursive;
};
