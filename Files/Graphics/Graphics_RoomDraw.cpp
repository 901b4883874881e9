/*
 * Draws one frame of a room. Followed views move first; then, for each visible view or once for
 * the whole room, come the background layers, a depth-ordered merge of instances, particles and
 * tiles, and the foreground layers, and the GUI pass and cursor end the frame. The culling
 * rectangle, projection and viewport are shared state, set before the drawing that relies on them.
 * The merge decides the order and leaves the drawing to a sink. Room_UpdateViews computes the port
 * scales Room_Draw uses, so it has to run before the views are drawn.
 */
#include "Files/Graphics/Graphics_RoomDraw.h"

#include <algorithm>
#include <cmath>

#include "Files/Background/Background_Main.h"
#include "Files/Base/Event_Current.h"
#include "Files/Function/Function_Args.h"
#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_RenderTarget.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_View.h"
#include "Files/Graphics/Graphics_WindowView.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Events.h"
#include "Files/Object/Object_Main.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_State.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Linux/Graphics_WindowM.h"

namespace {

constexpr int32_t ROOM_VIEW_COUNT = 8;
constexpr int32_t ROOM_LAYER_COUNT = 8;
constexpr int32_t DRAW_GUI_SUBKIND = 64;
// A particle depth not above this ends the walk over particle depths.
constexpr float PARTICLE_WALK_END = -1e8f;
// Everything drawn by the merge lies in front of the background layers
// (12000) in 3-D mode.
constexpr float MERGE_DEPTH_LIMIT = 11000.0f;

// A negative side means not set, and Room_Draw then takes the screen's size for that side alone; 0
// counts as set.
int32_t GuiWidth = -1, GuiHeight = -1;
float PortScaleX = 1.0f, PortScaleY = 1.0f;

void SetCurrentView(int32_t view) { Run_Globals.viewCurrent = view; }

int32_t ScreenWidth() { return GR_Display.screenWidth; }
int32_t ScreenHeight() { return GR_Display.screenHeight; }

// Only the device depth is capped; the merge still orders by the real depths, so instances at
// 15000 and 12500 are both drawn at 11000, the deeper one first.
void SetMergeDepth(float depth) { GR_SetDrawDepth(std::min(depth, MERGE_DEPTH_LIMIT)); }

// ---- Following instances -------------------------------------------------

CObjectInstance* FollowedInstance(int32_t followed) {
    // Numbers from INSTANCE_ID_FIRST up name one instance; smaller ones name an object, and the
    // first live instance in its list is followed.
    if (followed >= INSTANCE_ID_FIRST) {
        CObjectInstance* instance = Instance_Get(followed);
        return instance && instance->IsLive() ? instance : nullptr;
    }
    CObjectDef* object = Object_Get(followed);
    if (!object) return nullptr;
    for (auto* node = object->instances.head; node; node = node->next)
        if (node->item->IsLive()) return node->item;
    return nullptr;
}

// One axis of a followed view: the view keeps the position inside its
// border (or centres it when the borders leave no room), stays inside the
// room, and moves at most `speed` pixels (a negative speed: no limit).
int32_t FollowAxis(int32_t viewPosition, int32_t viewSize, int32_t border, int32_t speed, int32_t position,
                   int32_t roomSize) {
    // The sums run in 64 bits, so positions near the int32 limits cannot wrap before the final
    // clamp.
    int64_t moved = viewPosition;
    // With a view at 0, size 640 and border 100, position 600 gives 600 + 100 - 640 = 60. A border
    // of 320 leaves no room, as 640 is not below 640, so the view is centred on the position.
    if (2 * static_cast<int64_t>(border) < viewSize) {
        if (static_cast<int64_t>(position) - border < viewPosition)
            moved = static_cast<int64_t>(position) - border;
        else if (static_cast<int64_t>(position) + border > static_cast<int64_t>(viewPosition) + viewSize)
            moved = static_cast<int64_t>(position) + border - viewSize;
    } else {
        moved = static_cast<int64_t>(position) - viewSize / 2;
    }
    if (moved < 0) moved = 0;
    // This test comes after the one for 0, so the far edge wins: a view of 640 in a room of 500
    // gets -140.
    if (moved + viewSize > roomSize) moved = static_cast<int64_t>(roomSize) - viewSize;
    // The speed limit has the last word: a move from 0 to 60 at speed 5 stops at 5, and a view
    // that starts far outside the room comes back in steps.
    if (speed >= 0) moved = std::clamp<int64_t>(moved, static_cast<int64_t>(viewPosition) - speed,
                                                static_cast<int64_t>(viewPosition) + speed);
    return static_cast<int32_t>(std::clamp<int64_t>(moved, INT32_MIN, INT32_MAX));
}

void FollowInstance(RoomView& view, const CObjectInstance* instance, const CRoom* room) {
    int32_t ix = Arg_Saturate(std::nearbyint(static_cast<double>(instance->x)));
    int32_t iy = Arg_Saturate(std::nearbyint(static_cast<double>(instance->y)));
    view.viewX = FollowAxis(view.viewX, view.viewWidth, view.hborder, view.hspeed, ix, room->width);
    view.viewY = FollowAxis(view.viewY, view.viewHeight, view.vborder, view.vspeed, iy, room->height);
}

// A view's culling rectangle: its own, or for a turned view one widened by
// half the other side on every edge, which holds the turned view whatever
// the angle.
CullRect ViewCullRect(const RoomView& view) {
    int64_t x = view.viewX, y = view.viewY, w = view.viewWidth, h = view.viewHeight;
    int64_t left = x, top = y, right = x + w, bottom = y + h;
    // For 640 x 480 at (0, 0) this gives -240 to 880 across and -320 to 800 down. Each edge is
    // then 560 from the centre, more than the half diagonal of 400, so no angle turns a corner out
    // of it.
    if (std::fabs(view.angle) >= 0.001f) {
        left -= h / 2;
        right += h / 2;
        top -= w / 2;
        bottom += w / 2;
    }
    auto narrow = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return CullRect{narrow(left), narrow(top), narrow(right), narrow(bottom)};
}

int32_t Scaled(int32_t value, float scale) { return Arg_Saturate(static_cast<double>(value) * scale); }

// ---- The merge -------------------------------------------------------------

CObjectInstance* DrawableFrom(CObjectInstance* instance) {
    // The walk starts with the instance given and goes towards the head; null means none is left.
    // To move on, callers pass previous, or they would get the same instance again.
    while (instance && (instance->deleted || instance->deactivated || !instance->visible))
        instance = instance->previous;
    return instance;
}

// Returns an index of at least tileCount when no visible tile is left, which the merge takes as
// the end.
int32_t VisibleTileFrom(const CRoom* room, int32_t index) {
    while (index < room->tileCount && !room->tiles[index].visible) index++;
    return index;
}

bool TouchesCull(const RoomTile& tile) {
    double x1 = tile.x, y1 = tile.y;
    double x2 = x1 + static_cast<double>(tile.sourceWidth) * tile.xScale;
    double y2 = y1 + static_cast<double>(tile.sourceHeight) * tile.yScale;
    // A negative scale puts the far edge first: x 100, width 32 and scale -1 give 68, so the ends
    // are swapped to run from 68 to 100.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    CullRect cull = RoomDraw_GetCullRect();
    return x1 <= cull.right && x2 >= cull.left && y1 <= cull.bottom && y2 >= cull.top;
}

// The sink that draws for real. The merge sees only the interface, so its ordering does not depend
// on how things are drawn.
class DeviceSink final : public RoomDrawSink {
public:
    void Instance(CObjectInstance* instance, bool floorPlainFrame) override {
        RoomDraw_DrawInstance(instance, floorPlainFrame);
    }
    void Particles(float depth) override { Particle_DrawAtDepth(depth); }
    void Tile(const RoomTile& tile) override {
        if (CBackground* background = Background_Get(tile.backgroundIndex))
            background->DrawPart(static_cast<float>(tile.sourceLeft), static_cast<float>(tile.sourceTop),
                                 static_cast<float>(tile.sourceWidth), static_cast<float>(tile.sourceHeight), tile.x,
                                 tile.y, tile.xScale, tile.yScale, tile.blend, tile.alpha);
    }
};

// Room_DrawView calls this before and after the merge, and foregrounds picks the layers for each
// pass. Within a pass, lower indexes are drawn first.
void DrawLayers(CRoom* room, const CullRect& rect, bool foregrounds) {
    for (int32_t i = 0; i < ROOM_LAYER_COUNT; i++) {
        const RoomBackground& layer = room->backgrounds[i];
        if (!layer.visible || layer.foreground != foregrounds) continue;
        CBackground* background = Background_Get(layer.backgroundIndex);
        if (!background) continue;
        background->DrawTiled(layer.x, layer.y, layer.xScale, layer.yScale, layer.tileHorizontal, layer.tileVertical,
                              static_cast<float>(rect.left), static_cast<float>(rect.top),
                              static_cast<float>(static_cast<int64_t>(rect.right) - rect.left),
                              static_cast<float>(static_cast<int64_t>(rect.bottom) - rect.top), layer.blend,
                              layer.alpha);
    }
}

// A view drawn into a surface: the game's own surface target ends first,
// and the view surface is the target until the view is drawn.
bool BeginViewSurface(int32_t surface) {
    // Vertices queued so far belong to the current target and must go out before it changes.
    Batch_Flush();
    if (!Surface_Exists(surface)) return false;
    for (int32_t index = 0; index < SURFACE_TARGET_INDEXES; index++) {
        if (Surface_GetTarget(index) != -1) {
            Surface_ResetTarget();
            break;
        }
    }
    TextureRecord* record = Texture_GetNative(Surface_GetTexture(surface));
    // From here on, true obliges the caller to pop the saved targets after the view. On false
    // nothing stays pushed, and the caller draws the view into the current target instead.
    if (!record || !RenderTarget_Push()) return false;
    if (!RenderTarget_Set(0, record)) {
        RenderTarget_Pop();
        return false;
    }
    return true;
}

void DrawCursor() {
    CSprite* sprite = Sprite_Get(Run_Globals.cursorSprite);
    if (!sprite) return;
    int32_t x = 0, y = 0;
    GR_WindowToScreen(IO_MouseWindowX(0), IO_MouseWindowY(0), &x, &y);
    sprite->DrawExt(Run_StepCount, static_cast<float>(x), static_cast<float>(y), 1, 1, 0, 0xFFFFFF, 1);
}

}  // namespace


void RoomDraw_SetGuiSize(int32_t width, int32_t height) {
    GuiWidth = width;
    GuiHeight = height;
}
int32_t RoomDraw_GetGuiWidth() { return GuiWidth; }
int32_t RoomDraw_GetGuiHeight() { return GuiHeight; }

void RoomDraw_DrawInstance(CObjectInstance* instance, bool floorPlainFrame) {
    if (Object_HasEvent(instance->object, EVENT_DRAW, 0)) {
        PerformEvent_Instance(instance, instance, EVENT_DRAW, 0);
        return;
    }
    CSprite* sprite = Sprite_Get(instance->spriteIndex);
    if (!sprite) return;
    double image = instance->imageIndex;
    int32_t truncated = Arg_Saturate(image);
    if (instance->imageXScale == 1 && instance->imageYScale == 1 && instance->imageAngle == 0 &&
        instance->imageBlend == 0xFFFFFF && instance->imageAlpha == 1) {
        // Only an untransformed sprite follows floorPlainFrame, which the merge sets when tiles
        // take part; an image index of -0.5 is then floored to -1 before the conversion. The
        // transformed path ignores the flag.
        sprite->Draw(floorPlainFrame ? Arg_Saturate(std::floor(image)) : truncated, instance->x, instance->y);
    } else {
        sprite->DrawExt(truncated, instance->x, instance->y, instance->imageXScale, instance->imageYScale,
                        instance->imageAngle, instance->imageBlend, instance->imageAlpha);
    }
}

RoomMerge RoomDraw_ChooseMerge(const CRoom* room) {
    // Hidden tiles count here too; the full merge then skips them.
    if (room->tileCount > 0) return RoomMerge::All;
    if (room->active.count > 0 && Particle_HighestDepth() > PARTICLE_NO_DEPTH) return RoomMerge::InstancesAndParticles;
    // With neither tiles nor instances, the full merge still draws the particles.
    if (room->active.count == 0) return RoomMerge::All;
    return RoomMerge::Instances;
}

// Draws from the highest depth to the lowest by comparing the heads of three sequences, so
// instances (from the tail) and tiles must each be in falling depth order. At equal depth
// instances come first, then particles, then tiles: with all three at 100, the particle test
// against the instance needs more than 100 and fails, the instance is drawn, and then the
// particle's 100 passes against the tile's.
void RoomDraw_Merge(CRoom* room, RoomMerge kind, RoomDrawSink& sink) {
    const bool withTiles = kind == RoomMerge::All;
    const bool withParticles = kind != RoomMerge::Instances;
    float particle = withParticles ? Particle_HighestDepth() : PARTICLE_NO_DEPTH;
    CObjectInstance* instance = DrawableFrom(room->active.tail);
    // Tiles by index: a Draw event may add or delete tiles while the walk
    // runs, so the store is read afresh at every step.
    int32_t tile = withTiles ? VisibleTileFrom(room, 0) : room->tileCount;
    for (;;) {
        bool hasParticle = particle > PARTICLE_WALK_END;
        bool hasTile = withTiles && tile < room->tileCount;
        if (!hasParticle && !instance && !hasTile) break;
        // The 0 is a filler; the tests below look at tileDepth only when hasTile is true.
        float tileDepth = hasTile ? room->tiles[tile].depth : 0;
        if (hasParticle && (!instance || particle > instance->depth) && (!hasTile || particle >= tileDepth)) {
            SetMergeDepth(particle);
            sink.Particles(particle);
            particle = Particle_NextDepth(particle);
        } else if (instance && (!hasTile || instance->depth >= tileDepth)) {
            SetMergeDepth(instance->depth);
            sink.Instance(instance, withTiles);
            // The previous link is read after the Draw event has run, so instances further on that
            // it deleted, deactivated or hid are skipped.
            instance = DrawableFrom(instance->previous);
        } else {
            SetMergeDepth(tileDepth);
            const RoomTile& drawn = room->tiles[tile];
            if (TouchesCull(drawn)) sink.Tile(drawn);
            tile = VisibleTileFrom(room, tile + 1);
        }
    }
    Batch_Flush();
}

void Room_DrawMerged(CRoom* room) {
    DeviceSink sink;
    RoomDraw_Merge(room, RoomMerge::All, sink);
}

void Room_DrawInstancesAndParticles(CRoom* room) {
    DeviceSink sink;
    RoomDraw_Merge(room, RoomMerge::InstancesAndParticles, sink);
}

void Room_DrawInstances(CRoom* room) {
    DeviceSink sink;
    RoomDraw_Merge(room, RoomMerge::Instances, sink);
}

void Room_DrawView(CRoom* room, const CullRect& rect) {
    // Set first, because the merge's tile test reads it.
    RoomDraw_SetCullRect(rect);
    GR_ClearDepth();
    if (room->showColour) Draw_Clear((room->colour & 0xFFFFFF) | 0xFF000000u);
    GR_SetDrawDepth(12000);
    DrawLayers(room, rect, false);
    DeviceSink sink;
    RoomDraw_Merge(room, RoomDraw_ChooseMerge(room), sink);
    GR_SetDrawDepth(-12000);
    DrawLayers(room, rect, true);
    // Left in force for drawing that follows the view, so that it lies in front of the foregrounds
    // at -12000.
    GR_SetDrawDepth(-13000);
}

void Room_DrawGUI(CRoom* room, const CullRect& rect) {
    RoomDraw_SetCullRect(rect);
    // Saves the walk over the instances when no object has the event.
    if (!Object_AnyHasEvent(EVENT_DRAW, DRAW_GUI_SUBKIND)) return;
    for (CObjectInstance* instance = DrawableFrom(room->active.tail); instance;
         instance = DrawableFrom(instance->previous)) {
        if (Object_HasEvent(instance->object, EVENT_DRAW, DRAW_GUI_SUBKIND))
            PerformEvent_Instance(instance, instance, EVENT_DRAW, DRAW_GUI_SUBKIND);
    }
}

void Room_UpdateViews(CRoom* room) {
    if (!room->viewsEnabled) {
        for (int32_t i = 0; i < ROOM_VIEW_COUNT; i++) WindowView_Clear(i);
        return;
    }
    // Views move before the loop further down copies their positions to the window views, which
    // would otherwise lag a frame behind.
    for (RoomView& view : room->views) {
        if (!view.visible || view.followedObject < 0) continue;
        if (const CObjectInstance* instance = FollowedInstance(view.followedObject))
            FollowInstance(view, instance, room);
    }
    bool any = false;
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    for (int32_t i = 0; i < ROOM_VIEW_COUNT; i++) {
        // Cleared before the visibility test, so a view hidden since the last frame leaves no old
        // entry.
        WindowView_Clear(i);
        const RoomView& view = room->views[i];
        if (!view.visible) continue;
        WindowView_Set(i, static_cast<float>(view.portX), static_cast<float>(view.portY),
                       static_cast<float>(view.portWidth), static_cast<float>(view.portHeight),
                       static_cast<float>(view.viewX), static_cast<float>(view.viewY),
                       static_cast<float>(view.viewWidth), static_cast<float>(view.viewHeight), view.angle,
                       view.surface);
        int64_t r = static_cast<int64_t>(view.portX) + view.portWidth;
        int64_t b = static_cast<int64_t>(view.portY) + view.portHeight;
        // The first visible view sets the box and later ones widen it: ports 0 to 320 and 320 to
        // 640 span 640, which on a screen 1280 wide gives a scale of 2.
        left = any ? std::min<int64_t>(left, view.portX) : view.portX;
        top = any ? std::min<int64_t>(top, view.portY) : view.portY;
        right = any ? std::max(right, r) : r;
        bottom = any ? std::max(bottom, b) : b;
        any = true;
    }
    // Ports that span nothing (no visible view, or only empty ports) map
    // one to one rather than through a division by zero.
    PortScaleX = any && right > left ? static_cast<float>(ScreenWidth()) / static_cast<float>(right - left) : 1.0f;
    PortScaleY = any && bottom > top ? static_cast<float>(ScreenHeight()) / static_cast<float>(bottom - top) : 1.0f;
    WindowView_SetPortScales(PortScaleX, PortScaleY);
}

void Room_Draw(CRoom* room) {
    if (!room || !GR_Device) return;
    // A room without views that does not draw its colour leaves the last
    // frame's image under its own.
    GR_ScreenDrawBegins(room->viewsEnabled || room->showColour);
    Room_UpdateViews(room);
    // The merge relies on sorted tiles, so this runs before any view is drawn.
    Room_SortTiles(room);
    const int32_t sw = ScreenWidth(), sh = ScreenHeight();
    if (room->viewsEnabled) {
        // One clear serves all views, so parts of the screen that no port covers show the window
        // colour.
        Draw_Clear(Window_GetColour() & 0xFFFFFF);
        for (int32_t i = 0; i < ROOM_VIEW_COUNT; i++) {
            const RoomView& view = room->views[i];
            if (!view.visible) continue;
            SetCurrentView(i);
            float hscale = PortScaleX, vscale = PortScaleY;
            bool viewSurface = false;
            if (view.surface != -1) {
                viewSurface = BeginViewSurface(view.surface);
                // The port scales fit the ports to the screen; a surface has its own pixels, so
                // its port is used as given.
                if (viewSurface) hscale = vscale = 1.0f;
            }
            GR_SetViewProjection(static_cast<float>(view.viewX), static_cast<float>(view.viewY),
                                 static_cast<float>(view.viewWidth), static_cast<float>(view.viewHeight), view.angle);
            GR_SetViewport(Scaled(view.portX, hscale), Scaled(view.portY, vscale), Scaled(view.portWidth, hscale),
                           Scaled(view.portHeight, vscale));
            Room_DrawView(room, ViewCullRect(view));
            // Matches the push in BeginViewSurface; without it the next view would be drawn into
            // this surface.
            if (viewSurface) RenderTarget_Pop();
        }
        // The last view's foreground layers may still be queued, and they need that view's
        // viewport and projection.
        Batch_Flush();
        GR_SetViewport(0, 0, sw, sh);
        GR_SetViewProjection(0, 0, static_cast<float>(sw), static_cast<float>(sh), 0);
        RoomDraw_SetCullRect(CullRect{0, 0, sw, sh});
    } else {
        SetCurrentView(0);
        Batch_Flush();
        GR_SetViewport(0, 0, sw, sh);
        // The whole room is fitted to the screen: a room of 800 x 600 on a screen of 1600 x 1200
        // appears twice as large.
        GR_SetViewProjection(0, 0, static_cast<float>(room->width), static_cast<float>(room->height), 0);
        Room_DrawView(room, CullRect{0, 0, room->width, room->height});
    }

    // The GUI and the cursor are drawn with 3-D mode off; the game's own mode is put back
    // afterwards.
    bool mode3D = GR_View.mode3D;
    D3D_SetMode3D(false);
    int32_t guiWidth = GuiWidth < 0 ? sw : GuiWidth;
    int32_t guiHeight = GuiHeight < 0 ? sh : GuiHeight;
    GR_SetViewport(0, 0, sw, sh);
    GR_SetViewProjection(0, 0, static_cast<float>(guiWidth), static_cast<float>(guiHeight), 0);
    Room_DrawGUI(room, CullRect{0, 0, guiWidth, guiHeight});
    DrawCursor();
    D3D_SetMode3D(mode3D);
    SetCurrentView(0);
}

void Room_ComputeWindowSize(CRoom* room) {
    if (!room) return;
    int64_t width = room->width, height = room->height;
    // Ports are measured from the origin, so ports 0 to 640 and 640 to 1280 need a width of 1280.
    // The minimum of 8 keeps a room without a visible view from asking for an empty window.
    if (room->viewsEnabled) {
        width = height = 0;
        for (const RoomView& view : room->views) {
            if (!view.visible) continue;
            width = std::max<int64_t>(width, static_cast<int64_t>(view.portX) + view.portWidth);
            height = std::max<int64_t>(height, static_cast<int64_t>(view.portY) + view.portHeight);
        }
        width = std::max<int64_t>(width, 8);
        height = std::max<int64_t>(height, 8);
    }
    width = std::min<int64_t>(width, Display_GetWidth());
    height = std::min<int64_t>(height, Display_GetHeight());
    // Without a window there is nothing to resize.
    if (!Window_Get() || width < 1 || height < 1) return;
    if (width != Window_GetClientWidth() || height != Window_GetClientHeight())
        Window_SetSize(static_cast<int32_t>(width), static_cast<int32_t>(height));
}

void GR_WindowToScreen(int32_t windowX, int32_t windowY, int32_t* screenX, int32_t* screenY) {
    int32_t ox = 0, oy = 0;
    GR_GetLetterboxOffsets(&ox, &oy);
    // With a client area of 1920 x 1080, a game of 640 x 480 and side bars of 240, the picture is
    // 1440 x 1080. Window point (960, 540) then maps to 640 / 1440 * 720 = 320 and 540 * 480 /
    // 1080 = 240. Points on the bars map outside the game area, to negative x on the left.
    double w = static_cast<double>(GR_Display.clientWidth) - 2.0 * ox;
    double h = static_cast<double>(GR_Display.clientHeight) - 2.0 * oy;
    double gw = GR_Display.gameWidth, gh = GR_Display.gameHeight;
    // A window without a measured client area maps one to one.
    *screenX = w > 0 ? Arg_Saturate(gw / w * (static_cast<double>(windowX) - ox)) : windowX;
    *screenY = h > 0 ? Arg_Saturate((static_cast<double>(windowY) - oy) * gh / h) : windowY;
}
