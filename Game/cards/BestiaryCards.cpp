// The enemies' cards: each fills the item card with the enemy's title,
// description and word and its live hit points, and links the card to the
// enemy, which the card then follows while it shows (ItemCard.cpp).
#include "HNL_Names.h"

namespace hnl {
namespace {

// Builds one research script per enemy through a macro, with the shared work done in EnemyCard.
// The script runs with the enemy as self: its two arguments are the card's position, stored in the
// enemy's xpos and ypos, and hp, hp_max and id come from that same instance. The call to
// scr_item_profile must stay ahead of the last line, because hp_idlink is written on the
// item_profile card that the call fills.
void EnemyCard(const char* title, const char* text, const char* word) {
    self[xpos] = argument(0);
    self[ypos] = argument(1);
    scr_item_profile(self[xpos], self[ypos], spr_glass, title, text, word, self[hp], self[hp_max]);
    item_profile[hp_idlink] = self[id];
}

}  // namespace

// The name is pasted onto scr_research_, so the gol line defines scr_research_gol. The word is a
// separate argument and may be shared: sroach and nroach both pass "roach". The position is not
// handed on here, since EnemyCard reads it through argument().
#define ENEMY_CARD(name, title, text, word) \
    HNL_SCRIPT_BODY(scr_research_##name) {  \
        EnemyCard(title, text, word);       \
        return nothing;                     \
    }

// Each use defines a function, so a name may stand only once in this list and is written bare,
// without quotes. Neighbouring string literals are joined with nothing between them, so a text
// split over lines needs its space inside the quotes, as after "inherited".
ENEMY_CARD(roach, "Assault Roach",
           "All Roaches are bound by a mental link to the Queen. These soldiers of the Roach swarm have inherited "
           "her ferocity.",
           "roach")
ENEMY_CARD(aroach, "Armored Roach",
           "The Armored Roaches are living tanks, specially bred to act as shock troopers. The three circles on their "
           "shoulders symbolize the three levels of Roach organization: Burrow, Queen, and Swarm.",
           "aroach")
ENEMY_CARD(shawroach, "Roach Shaman", " This breed of support roaches can heal nearby comrades.", "shawroach")
ENEMY_CARD(sroach, "Support Roach", "The worker drones of the Roach swarm. Can operate Roach Machine Turrets.", "roach")
ENEMY_CARD(nroach, "Roach Sniper",
           "The brightest Support Roaches become Roach Snipers. They can operate Hammerhead Sniper Turrets.", "roach")
ENEMY_CARD(rawbird, "Winged Bastard", "A small fish-bird with a big attitude.", "rawbird")
ENEMY_CARD(ahunchback, "Armored Hunchback",
           "The Gol began domesticating hunchbacks to act as sentries to fend off intruders.", "ahunchback")
ENEMY_CARD(hunchback, "Hunchback", "This cave dweller is always hungry and never docile.", "hunchback")
ENEMY_CARD(bhunchback, "Bull Hunchback", "The largest hunchbacks grow in the darkest depths.", "bhunchback")
ENEMY_CARD(scarecrow, "Scare Crow", "If you can't kill this, you suck.", "scarecrow")
ENEMY_CARD(froach, "Flying Roach", "The fiercest assault roaches can undergo a metamorphosis into this winged menace.",
           "froach")
ENEMY_CARD(bot, "Regen Bot", "Monsters spawned from living holes in the wall.", "bot")
ENEMY_CARD(bot_gen, "Generator", "The gaping, toothless maw of a larger creature.", "bot_gen")
ENEMY_CARD(gol, "Gol Ranger",
           "The Gol's warrior culture makes them very territorial. It is unknown when they migrated underground.",
           "gol")
ENEMY_CARD(sgol, "Gol Sniper",
           "Gol Snipers must be tattooed with ceremonial markings before they are allowed to pick up the rail gun.",
           "sgol")
ENEMY_CARD(exgol, "Gol Executioner", "Dressed in the traditional skeletal warpaint of the highest Gol caste.", "exgol")
ENEMY_CARD(nadegol, "Gol Grenadier", "The full might of the Gol's arsenal is reserved for a select few.", "nadegol")
ENEMY_CARD(wraith, "Wraith Grunt", "These basic wraiths often wield richochet pistols.", "wraith")
ENEMY_CARD(mwraith, "Wraith Maurader", "Mauraders are known for their ability to land a headshot.", "mwraith")
ENEMY_CARD(rwraith, "Wraith Raider", "Wraith Raiders have been known to pillage the nests of roaches.", "rwraith")
ENEMY_CARD(cwraith, "Wraith Cyclops",
           "These Wraiths are dressed in traditional miner's garb, suggesting that they were once human.", "cwraith")

#undef ENEMY_CARD

}  // namespace hnl
