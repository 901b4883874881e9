// The instance record: one live copy of an object definition in a room.
#pragma once

#include <cstdint>

#include "Files/Variable/Value.h"

class CCode;
class CObjectDef;
class CVariableList;

constexpr int32_t INSTANCE_ALARM_COUNT = 12;
constexpr int32_t INSTANCE_ID_FIRST = 100000;

class CObjectInstance {
public:
    CObjectInstance() {
        for (int32_t& alarm : alarms) alarm = -1;
    }

    ScriptValue* slots = nullptr;  // the game's instance variables, one per slot
    bool boxDirty = true;
    bool visible = false;
    bool solid = false;
    bool persistent = false;
    bool deleted = false;      // marked destroyed: ignored everywhere, purged later
    bool deactivated = false;  // in (or about to move to) the room's deactivated list
    bool destroyDone = false;
    bool carried = false;
    bool created = false;
    uint64_t creationStamp = 0;
    int32_t id = 0;
    int32_t objectIndex = 0;
    CObjectDef* object = nullptr;
    void* physicsBody = nullptr;
    int32_t spriteIndex = -1;
    float imageIndex = 0;
    float imageSpeed = 1;
    float imageXScale = 1;
    float imageYScale = 1;
    float imageAngle = 0;
    float imageAlpha = 1;
    uint32_t imageBlend = 0xFFFFFF;
    int32_t maskIndex = -1;
    bool precise = false;
    float x = 0, y = 0;
    float xStart = 0, yStart = 0;
    float xPrevious = 0, yPrevious = 0;
    float direction = 0;
    float speed = 0;
    float friction = 0;
    float gravityDirection = 270;
    float gravity = 0;
    float hspeed = 0, vspeed = 0;
    int32_t boxLeft = 0, boxTop = 0, boxRight = 0, boxBottom = 0;
    int32_t alarms[INSTANCE_ALARM_COUNT];
    CVariableList* variables = nullptr;  // used instead of slots when the game has none
    int32_t pathIndex = -1;
    float pathPosition = 0;
    float pathPositionPrevious = 0;
    float pathSpeed = 0;
    float pathScale = 1;
    float pathOrientation = 0;
    int32_t pathEndAction = 0;
    float pathOriginX = 0, pathOriginY = 0;
    int32_t timelineIndex = -1;
    float timelinePosition = 0;
    float timelineSpeed = 1;
    bool timelineRunning = false;
    bool timelineLoop = false;
    bool outside = false;
    CCode* creationCode = nullptr;  // not owned
    CObjectDef* previousObject = nullptr;
    CObjectInstance* next = nullptr;      // links of the room list the instance is in
    CObjectInstance* previous = nullptr;
    float depth = 0;
    float sortDepth = 0;
    // Which of the room's lists the instance stands in. The deactivated flag
    // changes at once while the lists change after the stage, so the two can
    // differ for the rest of a stage.
    bool inDeactivatedList = false;

    // Live for queries, stages and with: neither destroyed nor deactivated.
    bool IsLive() const { return !deleted && !deactivated; }
};
