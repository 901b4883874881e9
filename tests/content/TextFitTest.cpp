// Every text the game draws fits the room its screen gives it, measured by
// the font the game draws it with (the container's own glyphs, laid out and
// wrapped as the drawing built-ins lay them out): the buttons' names on
// their buttons, the labels and numbers of the HUD in their cells, the item
// panel's titles and hints in the panel, the slot panel's words, the
// message box's title and body between its picture and its buttons, the
// pause panel's and the tips screen's words, the upgrade page's prices on
// their badges, and the item and weapon cards' titles, rows and
// descriptions. A site is a place the code
// draws at (in view coordinates of the game's 1024 x 768 view), its font
// and alignment, the box the words must stay in, and every text it shows;
// the texts that the game's tables hold are read from its sources.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Files/Graphics/Graphics_Text.h"
#include "tests/content/GameContent.h"
#include "tools/builder/Builder_Image.h"

namespace {

namespace fs = std::filesystem;

std::string ReadSource(const std::string& relative) {
    std::ifstream in(fs::path(GAME_SOURCES) / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << relative;
    return text.str();
}

// The C string literals of a source text, in order, with their escapes
// undone; literals that only blanks part are one, as the compiler joins
// them.
std::vector<std::string> Literals(const std::string& code) {
    std::vector<std::string> found;
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    size_t last_end = std::string::npos;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), literal); it != std::sregex_iterator(); ++it) {
        std::string raw = (*it)[1].str(), text;
        for (size_t i = 0; i < raw.size(); i++) text += raw[i] == '\\' && i + 1 < raw.size() ? raw[++i] : raw[i];
        size_t start = size_t(it->position());
        bool joined = last_end != std::string::npos &&
                      code.find_first_not_of(" \t\r\n", last_end) == start && !found.empty();
        if (joined)
            found.back() += text;
        else
            found.push_back(text);
        last_end = start + size_t(it->length());
    }
    return found;
}

// The literals between a marker of a source and the end of its block.
std::vector<std::string> LiteralsOf(const std::string& relative, const std::string& marker) {
    std::string code = ReadSource(relative);
    size_t from = code.find(marker);
    EXPECT_NE(from, std::string::npos) << marker << " in " << relative;
    if (from == std::string::npos) return {};
    size_t to = code.find("};", from);
    return Literals(code.substr(from + marker.size(), to - from - marker.size()));
}

struct PanelWords {
    std::vector<std::string> titles, hints;
};

// The item panel's table: each row names the item, its icon and its title,
// and a plain row its hint (a literal or one of the table's named texts).
PanelWords ItemPanel() {
    std::string code = ReadSource("hud/Hud_DrawItemInfo.cpp");
    std::map<std::string, std::string> named;
    static const std::regex constant(R"re(constexpr const char\* (\w+) = "([^"]*)";)re");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), constant); it != std::sregex_iterator(); ++it)
        named[(*it)[1].str()] = (*it)[2].str();
    PanelWords words;
    static const std::regex row(
        R"re(\b(Plain|Melee|Gun)\("\w+", &\w+, "([^"]*)"(?:,\s*(?:"((?:[^"\\]|\\.)*)"|([A-Z]+)))?)re");
    size_t table = code.find("PANEL[] = {");
    EXPECT_NE(table, std::string::npos);
    std::string rows = code.substr(table, code.find("};", table) - table);
    for (auto it = std::sregex_iterator(rows.begin(), rows.end(), row); it != std::sregex_iterator(); ++it) {
        words.titles.push_back((*it)[2].str());
        if ((*it)[1].str() != "Plain") continue;
        if ((*it)[3].matched) words.hints.push_back((*it)[3].str());
        if ((*it)[4].matched) words.hints.push_back(named[(*it)[4].str()]);
    }
    return words;
}

std::vector<std::string> AreaNames() {
    std::vector<std::string> names;
    std::string code = ReadSource("hud/HudLife.cpp");
    static const std::regex area(R"re(self\[area_name_\w+\] = "([^"]*)";)re");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), area); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1].str());
    return names;
}

struct Box {
    double left, top, right, bottom;
};

// The collision box of a sprite drawn at (x, y), its right and bottom
// edges the pixels past its last column and row.
Box SpriteBox(const char* sprite, double x, double y) {
    int32_t index = Sprite_Find(sprite);
    EXPECT_GE(index, 0) << sprite;
    if (index < 0) return {0, 0, 0, 0};
    const CSprite* s = Sprite_Get(index);
    double left = x - s->xOrigin, top = y - s->yOrigin;
    return {left + s->box.left, top + s->box.top, left + s->box.right + 1, top + s->box.bottom + 1};
}

// The box of what a sprite's picture paints (every frame of its PNG strip
// in the content tree) when drawn at (x, y).
Box PaintedBox(const char* sprite, double x, double y) {
    int32_t index = Sprite_Find(sprite);
    EXPECT_GE(index, 0) << sprite;
    if (index < 0) return {0, 0, 0, 0};
    const CSprite* s = Sprite_Get(index);
    Image strip;
    std::string error;
    EXPECT_TRUE(Image_LoadPng(std::string(CONTENT_TREE "/sprites/") + sprite + ".png", &strip, &error)) << error;
    int32_t box[4];
    if (!Image_OpaqueBox(strip, box)) return {0, 0, 0, 0};
    double left = x - s->xOrigin, top = y - s->yOrigin;
    return {left, top + box[1], left + s->width, top + box[3] + 1};
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

constexpr double VIEW_W = 1024, VIEW_H = 768;
constexpr Box VIEW = {0, 0, VIEW_W, VIEW_H};

struct Site {
    std::string what;
    const char* font;
    int halign, valign;  // 0 left/top, 1 centre/middle, 2 right/bottom
    double x, y;
    int width;  // the wrap width, -1 for none
    int separation;
    Box box;
    std::vector<std::string> texts;
};

class TextFit : public GameContent {
protected:
    // Where the text lands: the box of its laid-out lines.
    static Box Laid(const Site& site, const std::string& text) {
        Draw_SetFont(Font_Find(site.font));
        double w = Text_Width(text.c_str(), site.separation, site.width);
        double h = Text_Height(text.c_str(), site.separation, site.width);
        double left = site.x - (site.halign == 1 ? w / 2 : site.halign == 2 ? w : 0);
        double top = site.y - (site.valign == 1 ? h / 2 : site.valign == 2 ? h : 0);
        return {left, top, left + w, top + h};
    }
    static void ExpectFits(const Site& site) {
        SCOPED_TRACE(site.what);
        ASSERT_GE(Font_Find(site.font), 0) << site.font;
        EXPECT_FALSE(site.texts.empty());
        for (const std::string& text : site.texts) {
            Box at = Laid(site, text);
            EXPECT_TRUE(at.left >= site.box.left && at.top >= site.box.top && at.right <= site.box.right &&
                        at.bottom <= site.box.bottom)
                << '"' << text << "\" lies at " << at.left << "," << at.top << " to " << at.right << "," << at.bottom
                << ", outside " << site.box.left << "," << site.box.top << " to " << site.box.right << ","
                << site.box.bottom;
        }
    }
};

std::vector<std::string> Numbers(int from, int to, const std::string& before = "", const std::string& after = "") {
    std::vector<std::string> texts;
    for (int n = from; n <= to; n++) texts.push_back(before + std::to_string(n) + after);
    return texts;
}

TEST_F(TextFit, TheHudsWordsStayInTheirCells) {
    PanelWords panel = ItemPanel();
    ASSERT_EQ(panel.titles.size(), 63u) << "the panel's table has a row for each of its 63 words";
    ASSERT_EQ(panel.hints.size(), 33u) << "and 33 of them a hint";
    std::vector<std::string> durability;
    for (int most : {95, 115, 125, 135}) durability.push_back(" " + std::to_string(most) + " hp");
    const std::vector<Site> sites = {
        // The percentage starts 8 pixels into the bar's backing and ends
        // before the inventory bar's first slot, within the bar's height.
        {"the health percentage", "fnt_message_title", 0, 0, 210.5, 20, -1, -1, {210.5, 13, 256, 46},
         Numbers(0, 100, "", " %")},
        {"the upgrades in the confidence box", "fnt_message_title", 1, 1, 32, 32, -1, -1, {0, 0, 64, 64},
         Numbers(0, 12)},
        {"a slot's count", "fnt_hud", 1, 0, 256 + 32, 48, -1, -1, {256, 48, 320, 64}, Numbers(1, 99, "X ")},
        {"a slot's share", "fnt_hud", 1, 0, 256 + 28, 49, -1, -1, {256, 48, 320, 64}, Numbers(1, 100, "", " %")},
        {"the helmet slot's label", "fnt_hud", 1, 0, 32, 140, -1, -1, {0, 128, 64, VIEW_H}, {"helmet", "press", "F"}},
        {"the armour slot's label", "fnt_hud", 1, 0, 96, 140, -1, -1, {64, 128, 128, VIEW_H}, {"armor"}},
        {"the inventory's label", "fnt_hud", 1, 0, 544, 78, -1, -1, {256, 64, 832, VIEW_H}, {"inventory"}},
        {"the item panel's label", "fnt_hud", 1, 0, 928, 130, -1, -1, {832, 112, VIEW_W, VIEW_H}, {"item info"}},
        {"the low-ammunition notice", "fnt_message_title", 0, 0, 860.4, 112, -1, -1, {832, 112, VIEW_W, VIEW_H},
         {"Low Ammo"}},
        // The title is centred over the 128 pixels right of the icon.
        {"an item's title", "fnt_hud", 1, 0, 960, 16, -1, -1, {896, 0, VIEW_W, 64}, panel.titles},
        {"an item's hint", "fnt_hud", 0, 0, 837, 64, 182, 20, {837, 64, VIEW_W, 112}, panel.hints},
        // The label ends where the durability bar begins.
        {"the durability label", "fnt_hud", 0, 0, 832, 76, -1, -1, {832, 64, 897, 112}, {"durability"}},
        {"a melee weapon's durability", "fnt_hud", 0, 0, VIEW_W - 41, 76, -1, -1, {VIEW_W - 41, 64, VIEW_W, 112},
         durability},
        {"a gun's clips", "fnt_hud", 0, 0, 981, 80, 182, 20, {981, 64, VIEW_W, 112},
         {"0/3", "9/9", "10/12", "12/12"}},
        // Over the player's bars, 128 pixels wide at the upgrade manager's
        // scale of 1.
        {"the player's bars", "fnt_hud", 1, 1, 512, 384, -1, -1, {448, 372, 576, 396},
         {"SELF CONFIDENCE", "FULL METAL JACKET"}},
        {"the area's title in the middle", "fnt_area", 1, 1, VIEW_W / 2, VIEW_H / 2, -1, -1, VIEW, AreaNames()},
        {"the area's title in the corner", "fnt_message_title", 2, 2, VIEW_W, VIEW_H, -1, -1, VIEW, AreaNames()},
    };
    for (const Site& site : sites) ExpectFits(site);
}

TEST_F(TextFit, TheTitleAndPauseButtonsHoldTheirNames) {
    std::vector<Site> sites;
    // The labelled buttons: the title's Toggle Fullscreen in the view's
    // corner, and the pause menu's three down the middle of the view.
    const Box corner = SpriteBox("spr_swagger_box", 950, 726);
    sites.push_back({"the title's button", "fnt_message_title", 1, 1, 950, 726, -1, -1, corner, {"Toggle Fullscreen"}});
    const std::vector<std::pair<std::string, std::string>> pause = {
        {"Controls", "View the in-game controls"},
        {"Credits", "The handsome gents who crafted this game"},
        {"Main Menu", "Return to Main Menu"}};
    for (size_t k = 0; k < pause.size(); k++) {
        double y = 256 + 160 * k;
        Box button = SpriteBox("spr_swagger_box", 512, y);
        sites.push_back({"a pause button", "fnt_message_title", 1, 1, 512, y, -1, -1, button, {pause[k].first}});
        // Under the button, as wide as it, and clear of the next one (the
        // title's button writes its help below the view's bottom edge,
        // where no screen shows it).
        sites.push_back({"a pause button's help", "fnt_hud", 0, 0, 512 - 74, y + 42, 148, 20,
                         {512 - 74, y + 42, 512 + 74, y + 160 - 42}, {pause[k].second}});
    }
    // The pause panel in the view's top-left corner.
    sites.push_back({"the pause panel's bar", "fnt_hud", 1, 1, 224, 64, -1, -1, {96, 48, 352, 80},
                     {"SELF CONFIDENCE"}});
    sites.push_back({"the pause panel's box", "fnt_big_number", 1, 1, 64, 64, -1, -1, {32, 32, 96, 96}, Numbers(0, 12)});
    sites.push_back({"the pause panel's words", "fnt_hud", 0, 0, 32, 224, 192, 20, {32, 224, 224, 700},
                     {"Use confidence points to upgrade SWAGGERS at save points."}});
    sites.push_back({"the prompt", "fnt_press_space", 1, 1, VIEW_W / 2, VIEW_H - 40, -1, -1, VIEW, {"press SPACE"}});
    for (const Site& site : sites) ExpectFits(site);
}

// The upgrade table's prices, single and tiered, as the upgrade manager's
// rows and tiers give them.
std::vector<std::string> UpgradePrices() {
    std::string code = ReadSource("upgrades/UpgradeManager.cpp");
    std::set<int> prices;
    static const std::regex row(R"re(\{"[^"]*", &\w+, \d+, (-?\d+), )re");
    static const std::regex tier(R"re(\{\d+, (\d+), ")re");
    for (const std::regex* rx : {&row, &tier}) {
        for (auto it = std::sregex_iterator(code.begin(), code.end(), *rx); it != std::sregex_iterator(); ++it) {
            int price = std::stoi((*it)[1].str());
            if (price > 0) prices.insert(price);
        }
    }
    std::vector<std::string> texts;
    for (int price : prices) texts.push_back(std::to_string(price));
    EXPECT_TRUE(prices.count(10) && prices.count(12)) << "the table's two-digit prices are among them";
    return texts;
}

// Each button of the upgrade page writes its price in the big numbers at
// the middle of its price badge; every price stays on the badge.
TEST_F(TextFit, TheUpgradePricesStayOnTheirBadges) {
    const double x = 300, y = 300;  // the badge's centre
    ExpectFits({"an upgrade's price", "fnt_big_number", 1, 1, x, y, -1, -1, PaintedBox("spr_price_box", x, y),
                UpgradePrices()});
}

TEST_F(TextFit, TheSlotPanelsWordsStayOnTheirSlotsAndInTheView) {
    std::vector<std::string> areas = AreaNames();
    ASSERT_EQ(areas.size(), 8u);
    areas.insert(areas.end(), {"no save data", "default"});
    std::vector<std::string> progress;
    for (int points = 1; points < 33; points++) progress.push_back(std::to_string((points * 100 + 32) / 33) + "%");
    std::vector<Site> sites = {
        {"the panel's heading", "fnt_message_title", 1, 1, 512, 256, -1, -1,
         {0, SpriteBox("spr_title", 630, 150).bottom, VIEW_W, SpriteBox("spr_slot_clear", 512, 320).top},
         {"New Session", "Load Session"}},
    };
    for (double y : {320.0, 448.0, 576.0}) {
        const Box slot = SpriteBox("spr_slot_clear", 512, y);
        const double tx = 512 + 51 + 2 * 16 + 48;
        sites.push_back({"a slot's state", "fnt_message_title", 1, 1, 512, y, -1, -1, slot, {"empty", "complete"}});
        sites.push_back({"a slot's progress", "fnt_press_space", 1, 1, 512, y, -1, -1, slot, progress});
        sites.push_back({"a slot's area", "fnt_message_title", 0, 1, tx, y, -1, -1, {tx, 0, VIEW_W, VIEW_H}, areas});
        sites.push_back({"a slot's warning", "fnt_message_title", 0, 1, tx, y - 24, -1, -1, {tx, 0, VIEW_W, VIEW_H},
                         {"OVERWRITE?"}});
        for (int k = 1; k <= 4; k++) {
            sites.push_back({"a slot's details", "fnt_hud", 0, 1, tx, y + 24 * k, -1, -1, {tx, 0, VIEW_W, VIEW_H},
                             {"Time Played: 23 hours 59 minutes", "HEADSHOTS: 9999", "BACKSTABS: 9999",
                              "BOOM kills: 9999"}});
        }
    }
    for (const Site& site : sites) ExpectFits(site);

    // The Back button, beside the panel, leaves the second slot's details
    // clear (drawn before the slots, it lies over them). The third slot's
    // details lie behind the button's middle wherever its picture is
    // painted: the room places the button there.
    const Box back = PaintedBox("spr_back_button", 680, 592);
    for (const Site& site : sites) {
        if (site.what != "a slot's details" || site.y > 448 + 4 * 24) continue;
        for (const std::string& text : site.texts) {
            Box at = Laid(site, text);
            EXPECT_FALSE(Overlap(at, back)) << '"' << text << "\" at y " << site.y << " lies at " << at.top << " to "
                                            << at.bottom << ", under the Back button from " << back.top;
        }
    }
}

TEST_F(TextFit, TheMessageBoxAndTheTipsHoldTheirWords) {
    // The box stands in the middle of the view; its title is centred over
    // the part right of the picture column and ends where the body begins,
    // and the body ends above the buttons.
    const Box box = SpriteBox("spr_message_box", 512 - 128, 384 - 144);
    const double w = box.right - 1 - box.left, h = box.bottom - 1 - box.top, X = box.left, Y = box.top;
    const std::vector<std::string> titles = {"Notification", "Notificaton", "CLEARING SAVE DATA", "Saving", "Spikes",
                                             "Error", "Old Journal", "Red Health Vial.", "Default Message Title"};
    const std::vector<std::string> bodies = {
        "You need to get closer.",
        "You are not aligned properly",
        "Inventory is already full. You will need to drop an item.",
        "health is already full.",
        "Save in progress...",
        "Um... What do they look like? They're spikes. Don't touch em.",
        "You need to get closer. This chest opens from the left.",
        "The chest is locked.",
        "Torch is no longer lit",
        "pick this up. or else.",
        "Equip and press ENTER to heal by 30%.",
        "Cannot pick up multiple lanterns.",
        "this is the default message text for a standard message box. hopefully there is enough here to "
        "necessitate a text wrap so we can see if that works."};
    const Box toggle = SpriteBox("spr_on", 0, 0);
    const double toggle_h = toggle.bottom - 1 - toggle.top;
    std::vector<std::string> tips = LiteralsOf("flow/Banners.cpp", "TIPS[] = {");
    std::vector<std::string> quotes = LiteralsOf("flow/Banners.cpp", "QUOTES[] = {");
    ASSERT_EQ(tips.size(), 16u);
    ASSERT_EQ(quotes.size(), 13u);
    tips.insert(tips.end(), quotes.begin(), quotes.end());
    const std::vector<Site> sites = {
        {"the box's title", "fnt_message_title", 1, 0, X + 64 + (w - 64) * 0.5, Y + 25, int(w - 94), 20,
         {X + 64, Y + 25, X + w, Y + h / 3}, titles},
        {"the box's words", "fnt_hud", 0, 0, X + 12, Y + h / 3, int(w - 19), 20, {X + 12, Y + h / 3, X + w, Y + h / 1.15},
         bodies},
        // A toggle's label ends 8 pixels left of the toggle's origin, in
        // the panel, its bottom half the toggle's height below it.
        {"the blood toggle's label", "fnt_hud", 2, 2, X + w / 2 - 8, Y + h / 2 + toggle_h / 2, -1, -1,
         {X, Y + h / 3, X + w / 2 - 8, Y + h / 1.5}, {"Blood Effects: "}},
        {"the surfaces toggle's label", "fnt_hud", 2, 2, X + w / 2 - 8, Y + h / 1.5 + toggle_h / 2, -1, -1,
         {X, Y + h / 2 + toggle_h / 2, X + w / 2 - 8, Y + h / 1.15}, {"Surface Drawing: "}},
        {"the tips' heading", "fnt_message_title", 1, 1, VIEW_W / 2, VIEW_H / 2 - 20, -1, -1, VIEW, {"TIP"}},
        // Wrapped to 256 pixels under the heading, above the prompt.
        {"a tip", "fnt_hud", 1, 0, VIEW_W / 2, VIEW_H / 2 + 5, 256, 20, {0, VIEW_H / 2 + 5, VIEW_W, VIEW_H - 52}, tips},
    };
    for (const Site& site : sites) ExpectFits(site);
}

// The cards' words as their scripts pass them: each call names the icon,
// then the title (or a title's prefix) and the description, each one or
// more joined literals.
struct CardWords {
    std::vector<std::string> titles, texts;
};

CardWords CardCalls(const std::string& relative, const std::string& call) {
    static const std::string lit = R"re("(?:[^"\\]|\\.)*"(?:\s*"(?:[^"\\]|\\.)*")*)re";
    const std::regex row(call + R"re(\s*(?:\w+,\s*)?(?:spr_\w+,\s*)?()re" + lit + R"re()(?:\s*,\s*()re" + lit +
                         R"re())?)re");
    std::string code = ReadSource(relative);
    CardWords words;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), row); it != std::sregex_iterator(); ++it) {
        words.titles.push_back(Literals((*it)[1].str()).front());
        if ((*it)[2].matched) words.texts.push_back(Literals((*it)[2].str()).front());
    }
    return words;
}

// The card's title is centred over the part right of the icon and ends
// where the first row (or, without rows, the description) begins; each
// row's label ends where its bar begins and its number in the card; the
// description stays in the card.
TEST_F(TextFit, TheCardsHoldTheirTitlesRowsAndDescriptions) {
    const Box card = SpriteBox("spr_weapon_profile", 0, 0);
    ASSERT_EQ(card.left, 0);
    ASSERT_EQ(card.top, 0);
    const double w = card.right - 1, h = card.bottom - 1;
    const double row0 = h / 4 + 19, half_row = 25 / 2.0;

    CardWords plain = CardCalls("cards/ResearchCards.cpp", R"re(\bPLAIN_CARD\()re");
    CardWords nades = CardCalls("cards/ResearchCards.cpp", R"re(\bscr_item_profile\(self\[xpos\], self\[ypos\],)re");
    CardWords ammo = CardCalls("cards/ResearchCards.cpp", R"re(\bAmmoCount\()re");
    CardWords melee = CardCalls("cards/ResearchCards.cpp", R"re(\bMelee\()re");
    CardWords helmets = CardCalls("cards/ResearchCards.cpp", R"re(\bHelmet\()re");
    CardWords enemies = CardCalls("cards/BestiaryCards.cpp", R"re(\bENEMY_CARD\()re");
    CardWords guns = CardCalls("cards/WeaponCard.cpp", R"re(\bGUN_CARD\()re");
    ASSERT_EQ(plain.texts.size(), 49u);
    ASSERT_EQ(nades.titles.size(), 4u) << "the grenades' two, the chest's and the box's";
    ASSERT_EQ(ammo.texts.size(), 4u);
    ASSERT_EQ(melee.texts.size(), 4u);
    ASSERT_EQ(helmets.texts.size(), 9u);
    ASSERT_EQ(enemies.texts.size(), 21u);
    ASSERT_EQ(guns.titles.size(), 20u);
    // Titles with no rows below them and their descriptions a third down.
    std::vector<std::string> titles = plain.titles, texts = plain.texts;
    titles.insert(titles.end(), nades.titles.begin(), nades.titles.end());
    texts.insert(texts.end(), nades.texts.begin(), nades.texts.end());
    for (const char* chest : {"It MAY contain untold valuables ... may being the operative word.",
                              "It may contain untold valuables."})
        texts.push_back(chest);
    for (const std::string& prefix : ammo.titles) titles.push_back(prefix + "999");
    texts.insert(texts.end(), ammo.texts.begin(), ammo.texts.end());
    std::vector<std::string> gun_titles = guns.titles;
    gun_titles.push_back("Crossbow Bolts");

    auto title = [&](const std::string& what, double bottom, const std::vector<std::string>& words) {
        return Site{what, "fnt_message_title", 1, 0, 64 + (w - 64) * 0.5, 25, int(w - 94), 20, {64, 25, w, bottom},
                    words};
    };
    auto text = [&](const std::string& what, double top, const std::vector<std::string>& words) {
        return Site{what, "fnt_hud", 0, 0, 12, top, int(w - 19), 20, {12, top, w, h}, words};
    };
    const Box hp_bar = SpriteBox("spr_hp_scaler", 0, 0), gun_bar = SpriteBox("spr_weapon_scaler", 0, 0);
    const double hp_bar_left = w - 198 + 32 + hp_bar.left * 0.75, gun_bar_left = w - 144 + gun_bar.left;
    const std::vector<std::string> durability = Numbers(0, 300, "", " hp");
    const std::vector<Site> sites = {
        title("a plain card's title", h / 3, titles),
        text("a plain card's description", h / 3, texts),
        title("a melee weapon's title", row0 - half_row, melee.titles),
        text("a melee weapon's description", h / 2.5, melee.texts),
        title("a helmet's title", row0 - half_row, helmets.titles),
        text("a helmet's description", h / 2.2, helmets.texts),
        title("an enemy's title", h / 2.5, enemies.titles),
        text("an enemy's description", h / 2.5, enemies.texts),
        {"a card's row label", "fnt_hud", 0, 1, 12, row0, -1, -1, {12, row0 - half_row, hp_bar_left, row0 + half_row},
         {"durability"}},
        {"a helmet's second row label", "fnt_hud", 0, 1, 12, row0 + 25, -1, -1,
         {12, row0 + half_row, hp_bar_left, row0 + 25 + half_row}, {"adhesion"}},
        {"a card's durability", "fnt_hud", 0, 1, w - 65, row0, -1, -1, {w - 65, row0 - half_row, w, row0 + half_row},
         durability},
        title("a weapon card's title", row0 - half_row, gun_titles),
        {"a weapon card's row label", "fnt_hud", 0, 1, 12, row0, -1, -1,
         {12, row0 - half_row, gun_bar_left, row0 + half_row},
         {"accuracy", "headshot", "body shot", "rate of fire", "reload speed", "range", "clip size", "alt mode"}},
        {"a weapon card's alt mode", "fnt_hud", 0, 1, w - 144, row0 + 7 * 25, -1, -1,
         {w - 144, row0 + 6.5 * 25, w, h},
         {"none", "scope", "charge", "bayonette", "zoom", "flashlight", "heat-seeking", "homing", "999"}},
    };
    for (const Site& site : sites) ExpectFits(site);
}

}  // namespace
