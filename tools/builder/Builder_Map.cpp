#include "tools/builder/Builder_Map.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

const ObjectDef* FindObject(const Content& content, const std::string& name) {
    for (const ObjectDef& o : content.objects) {
        if (o.name == name) return &o;
    }
    return nullptr;
}

// True when `name` is `ancestor` or descends from it.
bool DescendsFrom(const Content& content, const std::string& name, const std::string& ancestor) {
    std::string at = name;
    for (size_t steps = 0; !at.empty() && steps <= content.objects.size(); steps++) {
        if (at == ancestor) return true;
        const ObjectDef* o = FindObject(content, at);
        if (!o) return false;
        at = o->parent;
    }
    return false;
}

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
        case MapKind::Other: break;
    }
    return Colour{235, 235, 235, 255};
}

MapKind Map_KindOf(const Content& content, const std::string& object) {
    if (object.rfind("spawn_", 0) == 0) return MapKind::Arrival;
    if (DescendsFrom(content, object, "door") || DescendsFrom(content, object, "door_low") ||
        DescendsFrom(content, object, "door_haven") || DescendsFrom(content, object, "save_barrier")) {
        return MapKind::Door;
    }
    if (DescendsFrom(content, object, "two_way_generic")) return MapKind::Platform;
    if (DescendsFrom(content, object, "block")) return MapKind::Terrain;
    if (DescendsFrom(content, object, "enemy_generic")) return MapKind::Enemy;
    if (DescendsFrom(content, object, "droppable_generic") || DescendsFrom(content, object, "tossable_generic") ||
        DescendsFrom(content, object, "chest")) {
        return MapKind::Item;
    }
    static const char* const LIGHTS[] = {"sun", "obj_sun_ray", "industrial_light", "obj_doorway_light", "torch_marker"};
    for (const char* light : LIGHTS) {
        if (object == light) return MapKind::Light;
    }
    return MapKind::Other;
}

bool Map_Render(const Content& content, const std::string& name, Image* map, BuildDiagnostics& diag) {
    const RoomDef* room = nullptr;
    for (const RoomDef& r : content.rooms) {
        if (r.name == name) room = &r;
    }
    if (!room) {
        diag.Error("the content has no room '" + name + "'");
        return false;
    }
    int32_t w = std::max(1, (room->width + MAP_SCALE - 1) / MAP_SCALE);
    int32_t h = std::max(1, (room->height + MAP_SCALE - 1) / MAP_SCALE);
    *map = Image(w, h);
    FillRect(map, 0, 0, w, h, Colour{24, 24, 32, 255});
    std::map<std::string, MapKind> kinds;
    auto kind_of = [&](const std::string& object) {
        auto found = kinds.find(object);
        if (found != kinds.end()) return found->second;
        return kinds[object] = Map_KindOf(content, object);
    };
    // Terrain first, then everything else over it.
    for (int pass = 0; pass < 2; pass++) {
        for (const InstanceDef& inst : room->instances) {
            MapKind kind = kind_of(inst.object);
            bool terrain = kind == MapKind::Terrain || kind == MapKind::Platform || kind == MapKind::Door;
            if (terrain != (pass == 0)) continue;
            // A cell of 64 (doors 64 x 128), scaled and turned by quarter turns.
            double cw = 64 * inst.scaleX, ch = (kind == MapKind::Door ? 128 : 64) * inst.scaleY;
            int quarter = static_cast<int>(std::lround(inst.rotation / 90.0)) & 3;
            double x0 = inst.x, y0 = inst.y, x1 = inst.x + cw, y1 = inst.y + ch;
            if (quarter == 1) { x0 = inst.x; x1 = inst.x + ch; y0 = inst.y - cw; y1 = inst.y; }
            if (quarter == 2) { x0 = inst.x - cw; x1 = inst.x; y0 = inst.y - ch; y1 = inst.y; }
            if (quarter == 3) { x0 = inst.x - ch; x1 = inst.x; y0 = inst.y; y1 = inst.y + cw; }
            int32_t mx0 = static_cast<int32_t>(std::floor(std::min(x0, x1) / MAP_SCALE));
            int32_t my0 = static_cast<int32_t>(std::floor(std::min(y0, y1) / MAP_SCALE));
            int32_t mx1 = static_cast<int32_t>(std::ceil(std::max(x0, x1) / MAP_SCALE));
            int32_t my1 = static_cast<int32_t>(std::ceil(std::max(y0, y1) / MAP_SCALE));
            Colour c = Map_Colour(kind);
            if (kind == MapKind::Platform) {
                FillRect(map, mx0, my0, mx1, my0 + 3, c);
            } else if (terrain) {
                FillRect(map, mx0, my0, mx1, my1, c);
            } else {
                int32_t px = static_cast<int32_t>(std::floor(inst.x / double(MAP_SCALE)));
                int32_t py = static_cast<int32_t>(std::floor(inst.y / double(MAP_SCALE)));
                int32_t r = kind == MapKind::Arrival ? 4 : 2;
                FillRect(map, px - r, py - r, px + r + 1, py + r + 1, c);
            }
        }
    }
    return true;
}
