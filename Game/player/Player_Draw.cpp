// The player's draw event: the body in the worn armour, the worn helmet on
// the head and the wolf heads of the "Bling" upgrade. On the way it keeps
// the corpse sprites of the worn armour (for the deaths) and the helmet
// sprite with its anchor (for the light map and the chest, which draw the
// helmet themselves) up to date.
#include "HNL_Names.h"

namespace hnl {

namespace {

// The sprites of one armour: walk, crawl, swim, jump, wall, roll, and the
// corpses of the ordinary and the head-shot death.
struct ArmourLook {
    const char* word;
    Resource *walk, *crawl, *swim, *jump, *wall, *roll, *die, *headshot;
};

const ArmourLook ARMOUR_LOOKS[] = {
    {"none", &spr_guy_walkr, &spr_guy_crawlr, &spr_guy_swim, &spr_guy_jumpr, &spr_guy_wallr, &spr_guy_rollr,
     &spr_guy_die, &spr_guy_headshot},
    {"armor_light", &spr_guy_walk_light, &spr_guy_crawl_light, &spr_guy_swim_light, &spr_guy_jump_light,
     &spr_guy_wall_light, &spr_guy_roll_light, &spr_guy_die_light, &spr_guy_headshot_light},
    {"armor_roach", &spr_guy_walk_roach, &spr_guy_crawl_roach, &spr_guy_swim_roach, &spr_guy_jump_roach,
     &spr_guy_wall_roach, &spr_guy_roll_roach, &spr_guy_die_roach, &spr_guy_headshot_roach},
    {"armor_med", &spr_guy_walk_med, &spr_guy_crawl_med, &spr_guy_swim_med, &spr_guy_jump_med, &spr_guy_wall_med,
     &spr_guy_roll_med, &spr_guy_die_med, &spr_guy_headshot_med},
    {"armor_hev", &spr_guy_walk_hev, &spr_guy_crawl_hev, &spr_guy_swim_hev, &spr_guy_jump_hev, &spr_guy_wall_hev,
     &spr_guy_roll_hev, &spr_guy_die_hev, &spr_guy_headshot_hev},
    {"armor_gold", &spr_guy_walk_gold, &spr_guy_crawl_gold, &spr_guy_swim_gold, &spr_guy_jump_gold,
     &spr_guy_wall_gold, &spr_guy_roll_gold, &spr_guy_die_gold, &spr_guy_headshot_gold},
    {"armor_leather", &spr_guy_walk_leather, &spr_guy_crawl_leather, &spr_guy_swim_leather, &spr_guy_jump_leather,
     &spr_guy_wall_leather, &spr_guy_roll_leather, &spr_guy_die_leather, &spr_guy_headshot_leather},
    {"armor_glow", &spr_guy_walk_glow, &spr_guy_crawl_glow, &spr_guy_swim_glow, &spr_guy_jump_glow,
     &spr_guy_wall_glow, &spr_guy_roll_glow, &spr_guy_die_glow, &spr_guy_headshot_glow},
};

struct HelmetLook {
    const char* word;
    Resource* sprite;  // null: no helmet
};

const HelmetLook HELMET_LOOKS[] = {
    {"sgol_helmet", &spr_sgol_helm},       {"exgol_helmet", &spr_exgol_helm},     {"wraith_helmet", &spr_wraith_helm},
    {"mwraith_helmet", &spr_mwraith_helm}, {"cwraith_helmet", &spr_cwraith_helm}, {"rwraith_helmet", &spr_rwraith_helm},
    {"aroach_helmet", &spr_aroach_helm},   {"gold_helmet", &spr_gold_helm},       {"mine_helmet", &spr_mine_helm},
    {"cowboy_helmet", &spr_cowboy_helm},   {"none", nullptr},
};

void ArmourSprites() {
    Value word = string(hud[armor]);
    for (const ArmourLook& look : ARMOUR_LOOKS) {
        if (word != look.word) continue;
        self[sprite_walk] = *look.walk;
        self[sprite_crawl] = *look.crawl;
        self[sprite_swim] = *look.swim;
        self[sprite_jump] = *look.jump;
        self[sprite_wall] = *look.wall;
        self[sprite_roll] = *look.roll;
        self[sprite_die] = *look.die;
        self[sprite_headshot] = *look.headshot;
        return;
    }
}

void HelmetSprite() {
    Value word = string(hud[helmet]);
    for (const HelmetLook& look : HELMET_LOOKS) {
        if (word != look.word) continue;
        self[sprite_helmet] = look.sprite ? Value(*look.sprite) : Value(-1);
        return;
    }
}

// The helmet anchor of the movement sprite shown, and the body sprite drawn
// for it.
Value AnchorAndBody() {
    Value xs = self[image_xscale];
    Value shown = floor(self[sprite_index]);
    auto place = [](const Value& offset, const Value& xoffset, const Value& angle) {
        self[helmet_offset] = offset;
        self[helmet_xoffset] = xoffset;
        self[helmet_angle] = angle;
    };
    if (shown == spr_guy_walkr) {
        place(30, 0, 90);
        return self[sprite_walk];
    }
    if (shown == spr_guy_crawlr) {
        place(20, 15 * xs, 90);
        return self[sprite_crawl];
    }
    if (shown == spr_guy_swim) {
        place(25, 3 * xs, 90 - 27 * xs);
        return self[sprite_swim];
    }
    if (shown == spr_guy_jumpr) {
        place(30, 2 * xs, 90 - 7 * xs);
        return self[sprite_jump];
    }
    if (shown == spr_guy_wallr) {
        place(20, 6 * xs, 90 - 27 * xs);
        return self[sprite_wall];
    }
    if (shown == spr_guy_rollr) {
        // The anchor circles the origin once per pass through the frames.
        place(24, 0, mod(self[image_index] * (-360) * xs / self[image_number] + 90, 360));
        return self[sprite_roll];
    }
    place(30, 0, 90);
    return self[sprite_index];
}

void DrawOnHead(const Value& sprite) {
    Value angle = self[helmet_angle];
    Value ax = self[x] + self[helmet_xoffset] + scr_trigx2(self[helmet_offset], angle);
    Value ay = self[y] + scr_trigy2(self[helmet_offset], angle);
    draw_sprite_ext(sprite, 0, ax, ay, self[image_xscale], 1, angle - 90, c_white, self[image_alpha]);
}

}  // namespace

HNL_EVENT(hnl_Object_guy_Draw_0) {
    ArmourSprites();
    HelmetSprite();
    Value body = AnchorAndBody();
    draw_sprite_ext(body, self[image_index], self[x], self[y], self[image_xscale], self[image_yscale],
                    self[image_angle], c_white, self[image_alpha]);
    if (self[sprite_helmet] > -1) DrawOnHead(self[sprite_helmet]);
    if (hud[swag_vars][17] == 1) DrawOnHead(spr_nogginwolf);
    if (hud[swag_vars][18] == 1) DrawOnHead(spr_nogginwolf);
}

}  // namespace hnl
