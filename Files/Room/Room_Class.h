// Rooms: a template per room of the game data, and the live room built from
// it, which owns its instances (active list sorted by depth, deactivated
// list) and its tiles.
#pragma once

#include <cstdint>

class CCode;
class CObjectInstance;

struct RoomBackground {
    bool visible = false;
    bool foreground = false;
    int32_t backgroundIndex = -1;
    float x = 0, y = 0;
    bool tileHorizontal = true, tileVertical = true;
    float hspeed = 0, vspeed = 0;
    float xScale = 1, yScale = 1;
    uint32_t blend = 0xFFFFFF;
    float alpha = 1;
};

struct RoomView {
    bool visible = false;
    int32_t viewX = 0, viewY = 0, viewWidth = 640, viewHeight = 480;
    int32_t portX = 0, portY = 0, portWidth = 640, portHeight = 480;
    float angle = 0;
    int32_t hborder = 32, vborder = 32;
    int32_t hspeed = -1, vspeed = -1;
    int32_t followedObject = -1;
    int32_t surface = -1;
};

struct RoomTile {
    float x, y;
    int32_t backgroundIndex;
    int32_t sourceLeft, sourceTop, sourceWidth, sourceHeight;
    float depth;
    int32_t id;
    float xScale, yScale;
    uint32_t blend;
    float alpha;
    bool visible;
};

// A doubly linked list through the instances' own next and previous links.
struct InstanceList {
    CObjectInstance* head = nullptr;
    CObjectInstance* tail = nullptr;
    int32_t count = 0;

    void Append(CObjectInstance* instance);
    void Unlink(CObjectInstance* instance);
};

class CRoom {
public:
    int32_t lastFoundTile = -1;
    char* caption = nullptr;
    int32_t speed = 30;
    int32_t width = 640, height = 480;
    bool persistent = false;
    uint32_t colour = 0xC0C0C0;
    bool showColour = true;
    RoomBackground backgrounds[8];
    bool viewsEnabled = false;
    RoomView views[8];
    char* creationCodeText = nullptr;
    CCode* creationCode = nullptr;
    bool physicsWorld = false;
    int32_t gravityX = 0, gravityY = 0;
    float pixelsToMetres = 0.1f;
    InstanceList active;       // ascending depth
    InstanceList deactivated;  // in the order of deactivation
    int32_t* createdIds = nullptr;
    int32_t createdIdCount = 0;
    const void* record = nullptr;
    void* physics = nullptr;
    int32_t tileCount = 0, tileCapacity = 0;
    RoomTile* tiles = nullptr;
    char* name = nullptr;
};

// The live room that is stepped and drawn; null before the first room.
extern CRoom* Run_Room;
