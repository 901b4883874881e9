/*
 * Draws one room of the content as a small picture and sorts object names into the kinds that
 * picture tells apart. Map_Render finds the room, sizes and fills the image, then paints in
 * layers: water, the rock under the ground tiles, terrain pieces, and last the small marks. The
 * order matters, since a later layer goes over an earlier one. Map_KindOf decides each instance's
 * kind from its name and parents, Map_Colour turns the kind into a colour, and all painting goes
 * through FillRect, which clips to the image.
 */
#include "tools/builder/Builder_Map.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>

namespace {

// Scans in order, so the first of two objects with one name wins. The pointer points into
// content.objects and holds only while that vector is unchanged; an unknown name gives nullptr.
const ObjectDef* FindObject(const Content& content, const std::string& name) {
    for (const ObjectDef& o : content.objects) {
        if (o.name == name) return &o;
    }
    return nullptr;
}

// True when `name` is `ancestor` or descends from it.
bool DescendsFrom(const Content& content, const std::string& name, const std::string& ancestor) {
    std::string at = name;
    // The step limit ends the walk when parents form a loop. It allows one name more than there
    // are objects: with 3 objects, a fourth name can still be tested, a parent that is named but
    // has no definition.
    for (size_t steps = 0; !at.empty() && steps <= content.objects.size(); steps++) {
        // Compared before the lookup, so a name matches itself even when the content does not
        // define it.
        if (at == ancestor) return true;
        const ObjectDef* o = FindObject(content, at);
        if (!o) return false;
        at = o->parent;
    }
    return false;
}

// Fills x0 up to but not including x1, and likewise for y. Callers may pass coordinates outside
// the image, as the bounds are clipped here; an empty or reversed range draws nothing.
void FillRect(Image* map, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colour c) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, map->width);
    y1 = std::min(y1, map->height);
    for (int32_t y = y0; y < y1; y++) {
        for (int32_t x = x0; x < x1; x++) map->Blend(x, y, c);
    }
}

}  // namespace

Colour Map_Colour(MapKind kind) {
    switch (kind) {
        case MapKind::Terrain: return Colour{120, 124, 140, 255};
        case MapKind::Platform: return Colour{90, 190, 90, 255};
        case MapKind::Door: return Colour{200, 140, 60, 255};
        case MapKind::Arrival: return Colour{255, 230, 40, 255};
        case MapKind::Enemy: return Colour{230, 50, 50, 255};
        case MapKind::Item: return Colour{60, 200, 230, 255};
        case MapKind::Light: return Colour{255, 160, 220, 255};
        case MapKind::Water: return Colour{30, 60, 150, 255};
        case MapKind::Ice: return Colour{180, 225, 250, 255};
        case MapKind::Spikes: return Colour{250, 110, 30, 255};
        case MapKind::Breakable: return Colour{150, 95, 45, 255};
        case MapKind::Moving: return Colour{200, 240, 80, 255};
        case MapKind::Other: break;
    }
    return Colour{235, 235, 235, 255};
}

// The first match wins, so the order of the tests is part of the result. An object that reaches
// "block" through "block_ice" is Ice; with the "block" test first it would be Terrain. New special
// kinds of block belong above that test.
MapKind Map_KindOf(const Content& content, const std::string& object) {
    // rfind from position 0 is a prefix test: "spawn_a" matches, "my_spawn_a" does not.
    if (object.rfind("spawn_", 0) == 0) return MapKind::Arrival;
    if (object == "water") return MapKind::Water;
    if (DescendsFrom(content, object, "door") || DescendsFrom(content, object, "door_low") ||
        DescendsFrom(content, object, "door_haven") || DescendsFrom(content, object, "save_barrier")) {
        return MapKind::Door;
    }
    if (DescendsFrom(content, object, "moving_platform_generic")) return MapKind::Moving;
    if (DescendsFrom(content, object, "two_way_generic") || object == "block2_top_true") return MapKind::Platform;
    if (DescendsFrom(content, object, "block_ice")) return MapKind::Ice;
    if (DescendsFrom(content, object, "block_destructable")) return MapKind::Breakable;
    if (DescendsFrom(content, object, "block")) return MapKind::Terrain;
    if (object == "spikes") return MapKind::Spikes;
    if (DescendsFrom(content, object, "enemy_generic")) return MapKind::Enemy;
    if (DescendsFrom(content, object, "droppable_generic") || DescendsFrom(content, object, "tossable_generic") ||
        DescendsFrom(content, object, "chest")) {
        return MapKind::Item;
    }
    // Lights are matched by exact name, so a child of one of these falls through to Other.
    static const char* const LIGHTS[] = {"sun", "obj_sun_ray", "industrial_light", "obj_doorway_light", "torch_marker"};
    for (const char* light : LIGHTS) {
        if (object == light) return MapKind::Light;
    }
    return MapKind::Other;
}

namespace {

// The shape of a terrain cell: which rows of each of its 64 columns are
// solid (a slope across the whole cell, or the square).
enum class Shape { Square, RiseRight, RiseLeft, CeilingRight, CeilingLeft };

// The prefix picks the side the slope rises to, and "mirrored" anywhere in the name hangs it from
// the ceiling. Names with neither prefix are full squares, mirrored or not.
Shape ShapeOf(const std::string& object) {
    bool mirrored = object.find("mirrored") != std::string::npos;
    if (object.rfind("wedge_right", 0) == 0) return mirrored ? Shape::CeilingRight : Shape::RiseRight;
    if (object.rfind("wedge_left", 0) == 0) return mirrored ? Shape::CeilingLeft : Shape::RiseLeft;
    return Shape::Square;
}

// The solid rows [top, bottom] of column c (0..63) of a cell of the shape.
std::pair<int32_t, int32_t> SolidRows(Shape shape, int32_t c) {
    switch (shape) {
        // Row 0 is the top. Column 0 gives {63, 63}, a single solid row at the floor, and column
        // 63 gives {0, 63}, the full height, so the surface climbs to the right.
        case Shape::RiseRight: return {63 - c, 63};
        case Shape::RiseLeft: return {c, 63};
        case Shape::CeilingRight: return {0, c};
        case Shape::CeilingLeft: return {0, 63 - c};
        case Shape::Square: break;
    }
    return {0, 63};
}

// The range a moving platform travels on its axis, each way from where the
// room put it, by the marker it stands on.
double SwingOf(const RoomDef& room, const InstanceDef& platform, bool* vertical) {
    // This range stands when no swing marker is near, and is the same as the one "swing4" gives.
    double swing = 256;
    *vertical = false;
    for (const InstanceDef& m : room.instances) {
        // A marker counts when it is less than 64 pixels away on both axes: 63 counts, 64 does
        // not. If several swing markers are near, the last in the room's order decides.
        if (std::abs(m.x - platform.x) >= 64 || std::abs(m.y - platform.y) >= 64) continue;
        if (m.object == "platform_up_marker") *vertical = true;
        if (m.object == "swing2") swing = 128;
        if (m.object == "swing3") swing = 192;
        if (m.object == "swing4") swing = 256;
        if (m.object == "swing8") swing = 512;
    }
    return swing;
}

// These names must match the ones SwingOf reads. A marker known there but absent here would be
// painted on the map like an ordinary instance.
bool IsPlacementMarker(const std::string& object) {
    return object == "platform_up_marker" || object == "swing2" || object == "swing3" || object == "swing4" ||
           object == "swing8";
}

}  // namespace

bool Map_Render(const Content& content, const std::string& name, Image* map, BuildDiagnostics& diag) {
    const RoomDef* room = nullptr;
    for (const RoomDef& r : content.rooms) {
        // The loop runs on after a match, so the last room of that name is drawn.
        if (r.name == name) room = &r;
    }
    if (!room) {
        diag.Error("the content has no room '" + name + "'");
        return false;
    }
    // Rounded up so that a partial strip at the edge keeps its pixel: a width of 1001 gives (1001
    // + 3) / 4 = 251. The minimum of 1 gives even a room of no size an image.
    int32_t w = std::max(1, (room->width + MAP_SCALE - 1) / MAP_SCALE);
    int32_t h = std::max(1, (room->height + MAP_SCALE - 1) / MAP_SCALE);
    *map = Image(w, h);
    FillRect(map, 0, 0, w, h, Colour{24, 24, 32, 255});
    std::map<std::string, MapKind> kinds;
    // Remembers each name's kind for this render, because Map_KindOf walks the object list many
    // times and the loops below ask again for the same instances.
    auto kind_of = [&](const std::string& object) {
        auto found = kinds.find(object);
        if (found != kinds.end()) return found->second;
        return kinds[object] = Map_KindOf(content, object);
    };
    // The water: an unscaled instance fills the room under its line, a
    // scaled one its body (64 x scale wide about its x, 64 x scale deep
    // from its line), as the game paints them.
    for (const InstanceDef& inst : room->instances) {
        if (kind_of(inst.object) != MapKind::Water) continue;
        double x0 = 0, x1 = room->width, y0 = inst.y, y1 = room->height;
        if (inst.scaleX != 1 || inst.scaleY != 1) {
            x0 = inst.x - 32.0 * inst.scaleX, x1 = inst.x + 32.0 * inst.scaleX;
            y1 = inst.y + 64.0 * inst.scaleY;
        }
        // Low edges round down and high edges up, so partly covered pixels are painted. At x 320
        // with scaleX 2 the body spans 256 to 384, which is map columns 64 to 95.
        FillRect(map, static_cast<int32_t>(std::floor(x0 / MAP_SCALE)), static_cast<int32_t>(std::floor(y0 / MAP_SCALE)),
                 static_cast<int32_t>(std::ceil(x1 / MAP_SCALE)), static_cast<int32_t>(std::ceil(y1 / MAP_SCALE)),
                 Map_Colour(MapKind::Water));
    }
    // The rock deep in the terrain has no instance: it is the cells the
    // ground's material covers (the room's deepest tiles, whole cells) where
    // no piece stands.
    std::set<std::pair<int32_t, int32_t>> pieces;
    // Collects the corners of cells that hold a terrain piece. Rock painted under a slope would
    // fill its open half in the terrain colour and make it look like a square.
    for (const InstanceDef& inst : room->instances) {
        MapKind kind = kind_of(inst.object);
        if (kind != MapKind::Water && kind != MapKind::Other && kind != MapKind::Arrival && kind != MapKind::Enemy &&
            kind != MapKind::Item && kind != MapKind::Light)
            pieces.insert({inst.x, inst.y});
    }
    int32_t deepest = INT32_MIN;
    for (const TileDef& t : room->tiles) deepest = std::max(deepest, t.depth);
    for (const TileDef& t : room->tiles) {
        // Only tiles of the deepest layer that are 64 high and lie on the 64-pixel grid count as
        // ground.
        if (t.depth != deepest || t.height != 64 || t.x % 64 || t.y % 64) continue;
        // A wide tile is split into cells: one at x 128 and 192 wide gives cells at 128, 192 and
        // 256, each checked against the pieces by itself.
        for (int32_t x = t.x; x < t.x + t.width; x += 64) {
            if (pieces.count({x, t.y})) continue;
            FillRect(map, x / MAP_SCALE, t.y / MAP_SCALE, (x + 64) / MAP_SCALE, (t.y + 64) / MAP_SCALE,
                     Map_Colour(MapKind::Terrain));
        }
    }
    // Terrain next, then everything else over it.
    for (int pass = 0; pass < 2; pass++) {
        for (const InstanceDef& inst : room->instances) {
            MapKind kind = kind_of(inst.object);
            if (kind == MapKind::Water || IsPlacementMarker(inst.object)) continue;
            bool terrain = kind == MapKind::Terrain || kind == MapKind::Platform || kind == MapKind::Door ||
                           kind == MapKind::Ice || kind == MapKind::Breakable || kind == MapKind::Spikes ||
                           kind == MapKind::Moving;
            // Pass 0 takes the terrain kinds and pass 1 the rest, so a mark stays visible whatever
            // the order of instances in the room.
            if (terrain != (pass == 0)) continue;
            Colour c = Map_Colour(kind);
            // floor, not integer division, which would round towards zero: x = -2 must land in
            // column -1, off the map, and not in column 0.
            int32_t px = static_cast<int32_t>(std::floor(inst.x / double(MAP_SCALE)));
            int32_t py = static_cast<int32_t>(std::floor(inst.y / double(MAP_SCALE)));
            if (!terrain) {
                // The mark is centred on the instance's position: 9 x 9 pixels for an arrival, 5 x
                // 5 for the others.
                int32_t r = kind == MapKind::Arrival ? 4 : 2;
                FillRect(map, px - r, py - r, px + r + 1, py + r + 1, c);
                continue;
            }
            if (kind == MapKind::Door) {
                // A door or barrier: 64 x 128, scaled and turned by quarter turns.
                double cw = 64 * inst.scaleX, ch = 128 * inst.scaleY;
                // Rounds to the nearest quarter turn and wraps it to 0..3: 450 degrees gives 5 & 3
                // = 1, and -90 gives -1 & 3 = 3.
                int quarter = static_cast<int>(std::lround(inst.rotation / 90.0)) & 3;
                double x0 = inst.x, y0 = inst.y, x1 = inst.x + cw, y1 = inst.y + ch;
                // The turn is anticlockwise about the instance's position. An unscaled door at one
                // quarter reaches 128 to the right and 64 up from that point.
                if (quarter == 1) { x0 = inst.x; x1 = inst.x + ch; y0 = inst.y - cw; y1 = inst.y; }
                if (quarter == 2) { x0 = inst.x - cw; x1 = inst.x; y0 = inst.y - ch; y1 = inst.y; }
                if (quarter == 3) { x0 = inst.x - ch; x1 = inst.x; y0 = inst.y; y1 = inst.y + cw; }
                // A negative scale swaps the edges, and min and max put them back in the order
                // FillRect needs.
                FillRect(map, static_cast<int32_t>(std::floor(std::min(x0, x1) / MAP_SCALE)),
                         static_cast<int32_t>(std::floor(std::min(y0, y1) / MAP_SCALE)),
                         static_cast<int32_t>(std::ceil(std::max(x0, x1) / MAP_SCALE)),
                         static_cast<int32_t>(std::ceil(std::max(y0, y1) / MAP_SCALE)), c);
                continue;
            }
            if (kind == MapKind::Moving) {
                bool vertical = false;
                double swing = SwingOf(*room, inst, &vertical);
                int32_t reach = static_cast<int32_t>(swing / MAP_SCALE);
                Colour line{c.r, c.g, c.b, 110};
                // The upright line runs through the middle of the 16-pixel body. The level one
                // ends 16 further right, because px is the body's left edge and its right edge
                // travels too.
                if (vertical)
                    FillRect(map, px + 7, py - reach, px + 9, py + reach + 1, line);
                else
                    FillRect(map, px - reach, py + 1, px + reach + 16, py + 2, line);
                // Painted after the line so that the body stays solid over it.
                FillRect(map, px, py, px + 16, py + 3, c);
                continue;
            }
            if (kind == MapKind::Spikes) {
                // Teeth along the cell's floor.
                for (int32_t k = 0; k < 16; k++) {
                    // Gives heights 1, 4, 4, 1 over each four columns, so a cell shows four teeth.
                    int32_t tooth = 1 + (k % 4 < 2 ? k % 4 : 3 - k % 4) * 3;
                    FillRect(map, px + k, py + 16 - tooth, px + k + 1, py + 16, c);
                }
                continue;
            }
            // A 64-pixel cell (or slope) at scale 1 and angle 0, the way the
            // rooms place terrain.
            Shape shape = ShapeOf(inst.object);
            bool through = kind == MapKind::Platform;
            for (int32_t k = 0; k < 64 / MAP_SCALE; k++) {
                // Samples the middle of the four room columns behind a map pixel: 2 for k = 0, 62
                // for k = 15.
                int32_t column = k * MAP_SCALE + MAP_SCALE / 2;
                auto [top, bottom] = SolidRows(shape, column);
                // For RiseRight at k = 0, top is 61, so rows 15 to 15 are filled; at k = 15, top
                // is 1 and all 16 rows are.
                int32_t y0 = py + top / MAP_SCALE, y1 = py + bottom / MAP_SCALE + 1;
                // Keeps three pixels below the surface. The min stops the thin end of a slope from
                // running out under its cell.
                if (through) y1 = std::min(y1, y0 + 3);
                FillRect(map, px + k, y0, px + k + 1, y1, c);
            }
        }
    }
    return true;
}
