// Drawing the current room every frame: per visible view the view surface,
// projection, viewport and culling rectangle, then the background layers,
// the instances, tiles and particle systems merged by depth (highest depth
// first), and the foreground layers; then the Draw GUI pass and the cursor
// sprite. The views move with the instances they follow before anything is
// drawn, and the window-view table for the mouse is refreshed with them.
//
// The depth merge walks the room's active instance list from its tail, so
// among equal depths the newest instance is drawn first; at one depth the
// order is instance, particle systems, tile.
#pragma once

#include <cstdint>

#include "Files/Graphics/Graphics_RoomDrawState.h"
#include "Files/Graphics/Graphics_Surface.h"

class CObjectInstance;
class CRoom;
struct RoomTile;

// The size of the Draw GUI pass (display_set_gui_size); a negative side
// means the screen's. Both start at -1.
void RoomDraw_SetGuiSize(int32_t width, int32_t height);
int32_t RoomDraw_GetGuiWidth();
int32_t RoomDraw_GetGuiHeight();

// The room drawing of a frame (nothing for a null room or without a device).
void Room_Draw(CRoom* room);
// Moves the visible views with their followed instances and refreshes the
// window-view table and port scales.
void Room_UpdateViews(CRoom* room);
// One view's content: background layers, the depth merge, foreground layers.
void Room_DrawView(CRoom* room, const CullRect& rect);
// The Draw GUI event of every visible live instance that has one.
void Room_DrawGUI(CRoom* room, const CullRect& rect);
// At room start and after a game load: the window takes the size the room's
// views (or the room) ask for, limited to the display.
void Room_ComputeWindowSize(CRoom* room);
// A point of the window's client area on the screen target, through the
// letterbox.
void GR_WindowToScreen(int32_t windowX, int32_t windowY, int32_t* screenX, int32_t* screenY);

// ---- The depth merge -----------------------------------------------------

// What the merge hands on, in drawing order. The room drawing's sink draws
// (an instance's Draw event or its sprite, the particle systems of a depth,
// a tile's rectangle of its background); tests may record instead.
class RoomDrawSink {
public:
    virtual ~RoomDrawSink() = default;
    // `floorPlainFrame`: an untransformed sprite takes its frame rounded
    // down (the full merge) rather than truncated.
    virtual void Instance(CObjectInstance* instance, bool floorPlainFrame) = 0;
    virtual void Particles(float depth) = 0;
    // Only tiles that are visible and touch the culling rectangle arrive.
    virtual void Tile(const RoomTile& tile) = 0;
};

enum class RoomMerge : uint8_t {
    All,                    // instances, particle systems and tiles
    InstancesAndParticles,  // no tiles
    Instances,              // instances only
};

// The cheapest walk that draws everything the room holds: the full merge
// whenever there are tiles (or no instances), instances and particle
// systems when systems are drawn, else the instances alone.
RoomMerge RoomDraw_ChooseMerge(const CRoom* room);
// Walks the room in drawing order, setting the drawing depth before each
// item, and flushes the batch at the end.
void RoomDraw_Merge(CRoom* room, RoomMerge kind, RoomDrawSink& sink);
// The merge with the drawing sink.
void Room_DrawMerged(CRoom* room);
void Room_DrawInstancesAndParticles(CRoom* room);
void Room_DrawInstances(CRoom* room);
// An instance as the room drawing draws it.
void RoomDraw_DrawInstance(CObjectInstance* instance, bool floorPlainFrame);
