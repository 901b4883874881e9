"""The words of the full-view pictures: the help cards, the Controls and
Credits cards, and the slides of the intro, the story scenes and the
ending. `cards.py` sets them.

A help card teaches what its name and the place that shows it say it is
for, and every sentence of it is true of the game (docs/cards.md gives what
each rests on). It names only keys and buttons that the game's code reads,
each for what the code does with it (the content tests check every row of
caps against the code): the letters, SPACE, SHIFT, ESC, ENTER, DELETE, the
digits, LEFT CLICK, RIGHT CLICK and the MOUSE WHEEL; a card about the water
names only what the keys do there. Key caps (`keys`) show a key on its own.
"""


class Card:
    """A help card: a title, rows of key caps with what they do, and
    paragraphs; `portrait` names a sprite drawn on the card."""

    def __init__(self, title, rows=(), text=(), portrait=None, tone="#2c4a7a", kicker=None):
        self.title, self.rows, self.text = title, list(rows), list(text)
        self.portrait, self.tone, self.kicker = portrait, tone, kicker


class Slide:
    """A page of a slide show: a scene painted by name and its caption;
    `speaker` puts a name over the caption."""

    def __init__(self, scene, caption, speaker=None):
        self.scene, self.caption, self.speaker = scene, caption, speaker


def keys(*names):
    return tuple(names)


MOVE = "#2c4a7a"
FIGHT = "#7a2c2a"
GEAR = "#2f6a42"
BEAST = "#5a3a6a"
WORLD = "#6a5424"

HELP = {
    # ------------------------------------------------------------- moving
    "cue_walk": Card("Getting Around", [
        (keys("A", "D"), "walk left and right"),
        (keys("W"), "jump"),
        (keys("S"), "crawl into low places; press S again to stand up"),
        (keys("SHIFT"), "roll along the ground"),
    ], ["Walk off the edge of a room to go on to the next one."], "spr_guy_walkr", MOVE, "The first steps"),
    "cue_jump_roll": Card("Jump and Roll", [
        (keys("W"), "jump; let go early for a short hop"),
        (keys("W"), "while sliding down a wall: kick off it"),
        (keys("SHIFT"), "roll: a quick dash along the floor"),
    ], ["Jump over the pit the brute keeps: he cannot climb out of it. Roll or crawl on under the low "
        "rock beyond.", "The Double Jump upgrade lets you jump once more in the air."], "spr_guy_rollr", MOVE),
    "cue_controls_small": Card("Hands On", [
        (keys("A", "D"), "walk left and right"),
        (keys("W"), "jump"),
        (keys("S"), "crawl"),
        (keys("SHIFT"), "roll"),
        (keys("LEFT CLICK"), "use the item in hand: fire, strike, throw"),
        (keys("RIGHT CLICK"), "pick up, open, pull"),
    ], ["Aim with the mouse. ESC opens the menu, where Controls lists every key."], None, MOVE),
    "cue_waypoints": Card("Finding the Way", [
        (keys("SPACE"), "hold to light up the way to your objective"),
    ], ["While you hold it, the screen shows your current objective and draws the path to it.",
        "Lost? Hold SPACE and follow the line."], None, MOVE),
    "cue_go_around": Card("Go Around", [], [
        "Not every wall can be broken and not every fight must be fought.",
        "If the way ahead is shut, look for another: up, down, or back the way you came."], None, MOVE),
    # ------------------------------------------------------------- the hud
    "cue_inventory": Card("Your Inventory", [
        (keys("1", "9"), "take the item in slot 1 to 9 of the bar"),
        (keys("0"), "pick the helmet's slot"),
        (keys("Q", "E"), "step back and forth through every slot"),
        (keys("MOUSE WHEEL"), "step through the bar"),
        (keys("X"), "drop the item in hand"),
        (keys("RIGHT CLICK"), "pick up what lies near you"),
    ], ["Hold LEFT CLICK on a slot and drag to move its item; drag it out of the bar to drop it.",
        "Rest the pointer on a slot to read about its item."], None, GEAR),
    "cue_reload": Card("Reloading", [
        (keys("R"), "reload the gun in hand"),
    ], ["A gun also reloads by itself when its clip runs dry. Reload between fights, not in them.",
        "The panel at the top right shows the rounds left in the clip and how many clips you carry."], None, FIGHT),
    "cue_options": Card("The Menu: No Pause", [
        (keys("ESC"), "open the menu"),
        (keys("SPACE"), "close it again"),
    ], ["The game does not stop while it is open: you stand still, and enemies keep coming and shooting. "
        "Open it where nothing can reach you.",
        "It shows your confidence and how many upgrades it can buy. Controls lists every key; Main Menu "
        "goes back to the title without saving."], None, MOVE),
    "cue_save_rooms": Card("Save Rooms", [
        (keys("RIGHT CLICK"), "on the save fountain: save your game"),
    ], ["Touching the save fountain saves too. Save rooms hold a health fountain as well, here at the bottom "
        "of the cave: it heals you while you touch it.",
        "A save shuts this room's barrier behind you, and the next barrier you meet stays shut as well; "
        "while its barrier is shut, a room's fountain does not save."], "spr_save_fountain", WORLD),
    "cue_confidence": Card("Confidence", [], [
        "Loot makes you confident. What falls from enemies, chests and vases flies to you when you come near.",
        "Each time the bar fills you earn a point; the box at the top left counts them. Spend them on "
        "upgrades at the bench in a save room.",
        "Backstabs, headshots and blasts unlock more upgrades."], None, WORLD),
    "cue_hedonism": Card("Treat Yourself", [], [
        "Armour, helmets, vials, lights: whatever lies about is yours. Take it.",
        "Pick up a helmet or a piece of armour with RIGHT CLICK and you put it on: it goes in the two "
        "slots at the top left.", "Armour weighs: the heavier you are, the slower you walk and the shorter you "
        "jump."],
        "spr_item_armor_leather", GEAR),
    # ------------------------------------------------------------- sneaking
    "cue_stealth": Card("Unseen", [], [
        "An enemy that has not noticed you sees only the way it faces, but it hears a shot fired near it.",
        "Come up behind one quietly and strike: the blow hits four times as hard, and a backstab pays six "
        "times the loot.",
        "While you swim under the water, nothing that walks above it can see you. Fliers and fish still "
        "can."], None, BEAST),
    "cue_chicken": Card("No Shame in Running", [
        (keys("A", "D"), "swim left and right"),
        (keys("W"), "swim up; at the surface, leap out"),
    ], ["A tiger fish that sees you in the water chases you, and its bite hurts. It cannot leave the water: "
        "stay out of it when you can, and when you cannot, swim fast and get out."], "spr_tfish", BEAST),
    # ------------------------------------------------------------- the world
    "cue_keys": Card("Keys and Locks", [
        (keys("RIGHT CLICK"), "next to a key: pick it up"),
    ], ["Take a key in hand and touch its lock with it: the lock opens and the key is spent. A silver key "
        "opens a silver lock, a red key a red lock.",
        "The heavy glowing doors have no lock: each opens once its room's task is done, its guardians beaten, "
        "its circuit panel filled or its power switched on."], "spr_item_key", WORLD),
    "cue_door_override": Card("Circuit Panels", [
        (keys("RIGHT CLICK"), "next to an access unit: pick it up"),
    ], ["High security doors open once their circuit panel holds an access unit. Where the room also has "
        "a lever, pulling it opens the door too.",
        "Take an access unit in hand and touch the panel with it: the panel takes it. Find one, bring it "
        "back."], "spr_item_memory", WORLD),
    "cue_chest": Card("Treasure Chests", [
        (keys("LEFT CLICK"), "next to a chest: open it"),
    ], ["Chests hold loot, and sometimes teeth.", "Some chests are not chests at all. Think before you open."],
        "spr_chest", WORLD),
    "cue_destructables": Card("Cracked Walls", [], [
        "Blocks with cracks in them break, but only a rocket or a rail-gun slug is strong enough.",
        "What lies behind is often worth the noise."], None, WORLD),
    "cue_power_switch": Card("Power Switch", [
        (keys("RIGHT CLICK"), "next to the lever: throw the switch"),
    ], ["The switch powers the industrial lamps; some doors wait for it, and a lift swings further with it. "
        "Once the switch is on, it stays on."],
        "spr_lever", WORLD),
    # ------------------------------------------------------------- weapons
    "cue_firstgun": Card("Your First Gun", [
        (keys("LEFT CLICK"), "fire"),
        (keys("R"), "reload the gun"),
    ], ["Aim with the mouse. The revolver fires one round a click: take your time.",
        "Rest the pointer on a gun to read its card before you pick it up."], "spr_pistol", FIGHT),
    "cue_roach_rifle": Card("Roach Rifle", [
        (keys("LEFT CLICK"), "hold to fire"),
        (keys("RIGHT CLICK"), "stab with the bayonet"),
        (keys("R"), "reload the gun"),
    ], ["The roaches' own rifle: quick, loud, and sharp at the front."], "spr_item_rifle", FIGHT),
    "cue_assault": Card("Assault Rifle", [
        (keys("LEFT CLICK"), "hold to fire"),
        (keys("R"), "reload the gun"),
    ], ["Fires as long as you hold the button and the clip lasts. Short bursts keep it on target.",
        "Its flashlight lights the way it points."], "spr_item_assault", FIGHT),
    "cue_hsniper": Card("Sniper Rifle", [
        (keys("LEFT CLICK"), "fire"),
        (keys("R"), "reload the gun"),
    ], ["Holding it puts a scope on the pointer. Aim for the head: a headshot ends most fights at once."],
        "spr_item_hsniper", FIGHT),
    "cue_sniper": Card("Hammerhead", [
        (keys("LEFT CLICK"), "fire"),
        (keys("R"), "reload the gun"),
    ], ["Holding the heavy rifle puts its scope on the pointer. Every shot kicks: let your aim settle "
        "before the next."], "spr_item_sniper", FIGHT),
    "cue_launcher": Card("Grenade Launcher", [
        (keys("LEFT CLICK"), "fire a grenade"),
        (keys("RIGHT CLICK"), "set off your grenade in the air"),
        (keys("R"), "reload the gun"),
    ], ["Grenades bounce. Fire, wait for the bounce to land it, then set it off."], "spr_item_launcher", FIGHT),
    "cue_rail": Card("Rail Gun", [
        (keys("LEFT CLICK"), "fire through the scope"),
        (keys("R"), "reload the gun"),
    ], ["A heavy slug that breaks cracked walls as well as bones. It fires only through the scope that "
        "holding it puts on the pointer."], "spr_item_rail", FIGHT),
    "cue_knife": Card("Combat Knife", [
        (keys("LEFT CLICK"), "stab"),
    ], ["Quiet and quick. Sneak up from behind for a backstab.",
        "Blades wear out with use: the bar in the panel at the top right shows how much it has left."],
        "spr_item_knife", FIGHT),
    # ------------------------------------------------------------- gear
    "cue_armor_light": Card("Body Armour", [], [
        "Armour takes part of every blow to the body. Worn, it sits in the second slot at the top left.",
        "The stronger armours weigh more: you walk slower and jump less far."], "spr_item_armor_light", GEAR),
    "cue_mine_helm": Card("Miner Helmet", [], [
        "Its lamp lights whatever you look at. A helmet also takes hits to the head until it breaks.",
        "A worn helmet sits in the first slot at the top left."], "spr_item_mine_helm", GEAR),
    "cue_night_vision": Card("Night Vision", [
        (keys("F"), "night vision on or off"),
    ], ["Wear this helmet and the dark rooms turn green and clear."], "spr_item_cwraith_helm", GEAR),
    "cue_sgol_helm": Card("Heat Vision", [
        (keys("F"), "switch heat vision on and off"),
    ], ["The gol snipers' helmet shows warm bodies through the dark, and its optics see far."],
        "spr_item_sgol_helmet", GEAR),
    "cue_life_support": Card("Life Support", [], [
        "Carrying this device does nothing by itself. The Life Support upgrade does the work: drink ten "
        "health vials to unlock it, then buy it at a save room's bench.",
        "Bought, it drinks a health vial from your bar for you when you are hurt, and a vial it drinks heals "
        "half as much again."], "spr_item_life_support", GEAR),
    # ------------------------------------------------------------- enemies
    "cue_hunchbacks": Card("Hunchbacks", [
        (keys("SHIFT"), "roll past one"),
        (keys("S"), "crawl under low rock: a hunchback cannot follow"),
    ], ["Always hungry, never tame. A hunchback charges, and it hurts for as long as it touches you.",
        "A gun, a blade or a grenade hurts one, and a blade in the back of one that has not noticed you four "
        "times as hard. Empty-handed, do not stop where one can reach you."], "spr_hunch", BEAST),
    "cue_whos_boss": Card("Who's the Boss?", [], [
        "Not you, not yet. The roach down there carries a pistol and shoots you on sight.",
        "Go through the hall without stopping, and crawl on under the low rock at its far end, where the "
        "hunchbacks cannot follow."], "spr_roach_walk", BEAST),
    "cue_roaches": Card("Roaches", [], [
        "Roaches fight with guns and in numbers. One mind links them all to their Queen.",
        "Support roaches man the turrets. Shoot the gunner, not the gun."], "spr_roach_walk", BEAST),
    "cue_aroaches": Card("Armored Roaches", [], [
        "Living tanks. Their shells clink under fire but stop nothing: an armored roach only takes nearly "
        "three times the rounds of a common one.",
        "It hears you from further off and turns its gun onto you faster, and some of them fly. Aim for the "
        "head: a head hit does the most harm."], "spr_roach2_walk", BEAST),
    "cue_raw_birds": Card("Raarrr Birds", [], [
        "Small fish-birds with a big attitude. They come in flocks and dive at your face.",
        "A roof over your head keeps a calm bird from seeing you. Once one has seen you, it flies round the "
        "rock to reach you."], "spr_raw_bird", BEAST),
    "cue_gol": Card("Gol", [], [
        "Painted warriors of the deep caves, proud and territorial. Gol rangers carry burst pistols or "
        "carbines; the heavier grenadiers carry shotguns or grenade launchers.",
        "Their weapons are worth taking."], "spr_gol_walk", BEAST),
    "cue_gol_snipers": Card("Gol Snipers", [], [
        "A red mark over your head means a gol sniper has you in its sights.",
        "Break the line: drop behind a wall, crawl, or roll out of view."], "spr_sgol_walk_helm", BEAST),
    "cue_snipers": Card("Snipers", [], [
        "A sniper post is a heavy rifle lying on the ground, fired by the sniper roach lying behind it. A "
        "yellow mark over your head means it has you in line.",
        "Kill the roach at the post and the post falls silent; then the rifle is yours."],
        "spr_nroach_walk", BEAST),
    "cue_wraiths": Card("Wraiths", [], [
        "Pale miners who never came back up. A wraith's helmet takes your head shots until it falls off.",
        "Once one has seen you it rolls now and then, and it rolls away from a grenade or rocket it sees "
        "coming near. Wait for the end of a roll, then shoot.",
        "Each carries its own gun: a homing rifle, a tracker rifle, a hunter shotgun, a ricochet pistol whose "
        "rounds bounce off the walls or, on the stronger wraiths, a laser."], "spr_wraith_walk_helm", BEAST),
    "cue_bots": Card("Hatchlings", [], [
        "Living holes in the walls spit hatchlings, again and again.",
        "Shooting the hatchlings is not enough: destroy the generator and they stop."], "spr_bot", BEAST),
    "cue_bleeders": Card("Bleeders", [], [
        "Bleeders never move and never fight back, but they take a lot of killing.",
        "The way on opens only when every bleeder of the hunt is dead. Each one bursts into loot."],
        "spr_bleeder", BEAST),
    # ------------------------------------------------------------- notes nothing shows
    "cue_beta1": Card("Notes from the Dig", [], [
        "Day one. The lamps are lit, the ropes are tied, and nobody has been eaten yet."], None, WORLD),
    "cue_beta2": Card("Notes from the Dig", [], [
        "Day nine. Something took the second lamp. We are keeping the third one close."], None, WORLD),
    "cue_beta3": Card("Notes from the Dig", [], [
        "Day twenty. The roaches have learnt to shoot. We have learnt to duck."], None, WORLD),
    "cue_beta4": Card("Notes from the Dig", [], [
        "Last page. If you found this book, the gold is further down. So is everything else."], None, WORLD),
}

# Every control the game reads, for the card the menu's Controls button
# shows: (keys, what they do), in two columns.
CONTROLS = [
    [
        ("Moving", None),
        (keys("A", "D"), "walk left and right"),
        (keys("W"), "jump; at a wall, kick off it"),
        (keys("S"), "crawl; again to stand"),
        (keys("SHIFT"), "roll"),
        ("Fighting", None),
        (keys("LEFT CLICK"), "fire, strike, throw, drink"),
        (keys("RIGHT CLICK"), "pick up, open, pull, save"),
        (keys("R"), "reload the gun"),
        (keys("F"), "vision helmet on and off"),
        (keys("DELETE"), "hold to give up and burst"),
    ],
    [
        ("Inventory", None),
        (keys("1", "9"), "take a slot of the bar"),
        (keys("0"), "pick the helmet's slot"),
        (keys("Q", "E"), "step through all slots"),
        (keys("MOUSE WHEEL"), "step through the bar"),
        (keys("X"), "drop the item in hand"),
        ("Screens", None),
        (keys("SPACE"), "hold: show the way; press: go on"),
        (keys("ESC"), "the menu; close a card"),
        (keys("ENTER"), "answer a message"),
    ],
]

CREDITS = [
    ("title", "TARNWICK", "A side-view action game in dark rooms,", "made by the Tarnwick project."),
    ("section", "Game, rooms, pictures and sounds", "written and generated by the project's own code"),
    ("section", "Runtime", "Hollin, the project's 2-D game runtime"),
    ("section", "Built with", "SDL2, OpenGL, OpenAL Soft, Box2D, FreeType,", "libpng, mpg123 and Tremor"),
    ("section", "Type", "DejaVu Sans"),
    ("end", "Thank you for playing."),
]

# The intro: how the player came to be in the caves (rm_txt, nine pages).
INTRO = {
    "cue_pellam1": Slide("town", "Pellam was a small town on a hill full of holes."),
    "cue_pellam2": Slide("mines", "Under the hill ran the old mines. Nobody went down any more: other things "
                                  "lived there now."),
    "cue_pellam225": Slide("creatures", "Roaches with guns. Gol warriors with painted faces. Wraiths that had "
                                        "once been miners."),
    "cue_pellam25": Slide("lamps_out", "One night the lamps of Pellam went out, one by one."),
    "cue_pellam275": Slide("rumble", "And the hill began to shake."),
    "cue_pellam3": Slide("collapse", "The ground split open, and Pellam fell into the dark."),
    "cue_you1": Slide("wake", "You woke at the bottom, with a headache and nothing else."),
    "cue_you2": Slide("way_down", "Somewhere below lies everything Pellam lost: its lamps, its tools, its "
                                  "gold. Someone has to go and get it back."),
    "cue_loot": Slide("loot", "Loot makes you brave. Every piece you pick up fills your confidence, and "
                              "confidence buys upgrades."),
}

# The story scenes with Vask, the figure who waits along the way.
SCENES = {
    "cue_vask1_1": Slide("vask_far", "Someone stands in the open, unafraid of the light."),
    "cue_vask1_2": Slide("vask", "So Pellam sent someone down at last. You look small.", "VASK"),
    "cue_vask1_3": Slide("vask", "All that your town lost fell down here, and down here is mine. But I like "
                                 "company.", "VASK"),
    "cue_vask1_4": Slide("vask_leaves", "Go on. Every door I open, you owe me.", "VASK"),
    "cue_vask2_1": Slide("vask", "The swamp did not swallow you. Good.", "VASK"),
    "cue_vask2_2": Slide("vask_leaves", "The jungle is hungrier. Keep your blade sharp.", "VASK"),
    "cue_vask3_1": Slide("vask", "You keep coming. Most of them stop at the water.", "VASK"),
    "cue_vask3_2": Slide("vask", "The roaches have a Queen, and a Daddy bigger than her.", "VASK"),
    "cue_vask3_3": Slide("vask_leaves", "Below the jungle the walls breed. I will open the way.", "VASK"),
    "cue_vask4_1": Slide("vask", "Shoot the hatchlings all day if you like. The holes make more.", "VASK"),
    "cue_vask4_2": Slide("vask_leaves", "Break the Generator and the walls go quiet.", "VASK"),
    "cue_vask5_1": Slide("vask", "Down here the dark has teeth. Keep a light burning.", "VASK"),
    "cue_vask5_2": Slide("vask_leaves", "The wraiths were miners once. They do not remember it.", "VASK"),
    "cue_vask6_1": Slide("vask_leaves", "Cold up here, isn't it? You are nearly where I want you.", "VASK"),
    "cue_vask7_1": Slide("vask", "Look at you. Armour, guns, a head full of confidence.", "VASK"),
    "cue_vask7_2": Slide("vask", "Past the ice the way goes down into the last caves, and behind them lies "
                                 "the gold.", "VASK"),
    "cue_vask7_3": Slide("vask_leaves", "Bring the access chips. I will be waiting.", "VASK"),
    "cue_vask2": Slide("vask", "You came. Of course you came.", "VASK"),
    "cue_vask3": Slide("vask", "Put the chips in the panels and the last door opens.", "VASK"),
    "cue_vask4": Slide("gold_door", "Behind it lies the gold of Pellam, and all the rest.", "VASK"),
    "cue_vask5": Slide("vask_leaves", "Go on. Take it. You have earned it.", "VASK"),
}

# The ending (rm_end, after the gold room): twelve slides, the credits last.
ENDING = {
    "cue_fin1": Slide("gold", "You found the gold of Pellam."),
    "cue_fin12": Slide("birds", "And the gold room's birds found you."),
    "cue_fin13": Slide("vask", "It was never treasure. It was bait, and Vask had baited it for a hundred "
                               "years."),
    "cue_fin14": Slide("bosses", "But the way you cut stayed cut. The Twins, the Executioner, the Roach "
                                 "Daddy, the Wraith Chieftain: none of them would come up again."),
    "cue_fin15": Slide("mines", "With its guards gone, the dark under the hill went quiet."),
    "cue_fin2": Slide("town", "Up in Pellam the lamps were lit again."),
    "cue_fin3": Slide("miners", "The miners went down with ropes and lanterns, and this time they came "
                                  "back up."),
    "cue_fin4": Slide("brought_up", "They brought up the lamps, the tools and, in the end, the gold."),
    "cue_fin5": Slide("helmet", "In the gold room they found your helmet, a little scorched."),
    "cue_fin6": Slide("memorial", "It hangs over the door of the new mine, and it is polished every "
                                  "spring."),
    "cue_fin": Slide("end", "THE END"),
}
