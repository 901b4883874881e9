// The review table of the pictures (tools/content-gen/looks.tsv): every
// sprite of the game has one row saying what it must look like and how its
// picture meets that, and no row names a sprite the game does not have.
// The table after it (the pictures that fill their frames) is read by
// FrameEdgesTest.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/content/ContentTree.h"
#include "tests/content/TabSplit.h"

namespace {

class LooksTable : public ContentTree {};

TEST_F(LooksTable, EverySpriteHasOneRowWithItsLookAndHowItIsMet) {
    std::ifstream in(std::filesystem::path(CONTENT_TREE) / ".." / "tools" / "content-gen" / "looks.tsv");
    ASSERT_TRUE(in) << "the looks table is missing";
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "sprite\tpainter\tstated look\thow the picture meets it");

    std::map<std::string, int> rows;
    int lineNo = 1;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line == "sprite\tfills its frame because") break;
        if (line.empty()) continue;
        const std::vector<std::string> cells = SplitTabs(line);
        ASSERT_EQ(cells.size(), 4u) << "line " << lineNo << ": " << line;
        for (const std::string& cell : cells) {
            EXPECT_FALSE(cell.empty()) << "line " << lineNo << " has an empty cell";
        }
        ++rows[cells[0]];
        EXPECT_NE(FindSprite(cells[0]), nullptr) << "line " << lineNo << " names no sprite: " << cells[0];
    }
    for (const SpriteDef& sprite : content_->sprites) {
        const auto row = rows.find(sprite.name);
        if (row == rows.end()) {
            ADD_FAILURE() << sprite.name << " has no row in the looks table";
        } else {
            EXPECT_EQ(row->second, 1) << sprite.name << " has " << row->second << " rows";
        }
    }
}

}  // namespace
