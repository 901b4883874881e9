// Figures inside their frames: no sprite's picture is cut by its frame's
// left, right or top edge. A figure that ends at an edge closes there with
// its outline (a highlighted pickup with its lit ring); one that runs on past it leaves the edge in its own colours,
// with more of it just inside. The frame's bottom row is the floor the
// actors stand and lie on, so it is not asked. The sprites whose look fills
// its frame on purpose (tiles, cards, backgrounds, glows, bars, bullets'
// streaks, ...) are named, each with its reason, in the last table of
// tools/content-gen/looks.tsv.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/content/ContentTree.h"
#include "tests/content/TabSplit.h"

namespace {

const char* const FILLS_HEADER = "sprite\tfills its frame because";

// What closes a figure at an edge: the actors' one-pixel outline, or on a
// highlighted pickup that outline lit up (the world's pickups, the gear's
// warmer rim) and the lit ring around it.
bool Closes(const uint8_t* p) {
    auto is = [p](uint8_t r, uint8_t g, uint8_t b) { return p[0] == r && p[1] == g && p[2] == b; };
    return is(0x0e, 0x0a, 0x14) || is(206, 198, 146) || is(255, 242, 176) || (is(255, 236, 150) && p[3] == 200);
}

// The edges of a frame where the picture runs on: a border pixel drawn in
// a colour other than the outline, with its neighbour inside opaque too.
std::string CutEdges(const Image& f) {
    int left = 0, right = 0, top = 0;
    auto cut = [&](int32_t x, int32_t y, int32_t ix, int32_t iy) {
        return f.Alpha(x, y) && !Closes(f.At(x, y)) && f.Alpha(ix, iy);
    };
    if (f.width >= 2) {
        for (int32_t y = 0; y < f.height; y++) {
            left += cut(0, y, 1, y);
            right += cut(f.width - 1, y, f.width - 2, y);
        }
    }
    if (f.height >= 2) {
        for (int32_t x = 0; x < f.width; x++) top += cut(x, 0, x, 1);
    }
    std::string out;
    if (left) out += " left " + std::to_string(left);
    if (right) out += " right " + std::to_string(right);
    if (top) out += " top " + std::to_string(top);
    return out;
}

class FrameEdges : public ContentTree {
protected:
    // The frames of a sprite, its strip decoded once.
    static std::vector<Image> StripFrames(const SpriteDef& s) {
        std::map<std::string, Image> strips;
        std::vector<Image> out;
        for (const PictureDef& picture : s.frames) {
            Image frame(s.width, s.height);
            if (!picture.png.empty()) {
                auto strip = strips.find(picture.png);
                if (strip == strips.end()) {
                    Image png;
                    std::string error;
                    EXPECT_TRUE(Image_LoadPng(picture.png, &png, &error)) << error;
                    strip = strips.emplace(picture.png, std::move(png)).first;
                }
                const Image& png = strip->second;
                int32_t fw = png.width / picture.stripCount;
                if (fw == s.width && png.height == s.height) {
                    frame.Paste(png.Crop(picture.stripIndex * fw, 0, fw, s.height), 0, 0);
                } else {
                    ADD_FAILURE() << s.name << ": its strip's frames are not " << s.width << " x " << s.height;
                }
            }
            BuildDiagnostics diag;
            EXPECT_TRUE(Image_Draw(&frame, picture.ops, diag, s.name)) << diag.Text();
            out.push_back(std::move(frame));
        }
        return out;
    }

    // The sprites the looks table names as filling their frames, with the
    // line each is named on.
    static std::map<std::string, int> Filling() {
        std::ifstream in(std::filesystem::path(CONTENT_TREE) / ".." / "tools" / "content-gen" / "looks.tsv");
        EXPECT_TRUE(in) << "the looks table is missing";
        std::map<std::string, int> out;
        std::string line;
        int lineNo = 0;
        bool inTable = false;
        while (std::getline(in, line)) {
            ++lineNo;
            if (!inTable) {
                inTable = line == FILLS_HEADER;
                continue;
            }
            if (line.empty()) continue;
            std::vector<std::string> cells = SplitTabs(line);
            EXPECT_EQ(cells.size(), 2u) << "line " << lineNo << ": " << line;
            if (cells.size() != 2) continue;
            EXPECT_FALSE(cells[1].empty()) << "line " << lineNo << " gives no reason";
            EXPECT_TRUE(out.emplace(cells[0], lineNo).second) << cells[0] << " is named twice";
        }
        EXPECT_TRUE(inTable) << "the looks table has no list of the pictures that fill their frames";
        return out;
    }
};

TEST_F(FrameEdges, NoFigureRunsOnPastItsFrame) {
    std::map<std::string, int> filling = Filling();
    int cut = 0;
    for (const SpriteDef& s : content_->sprites) {
        auto named = filling.find(s.name);
        bool fills = named != filling.end();
        std::string where;
        std::vector<Image> frames = StripFrames(s);
        for (size_t k = 0; k < frames.size(); k++) {
            std::string edges = CutEdges(frames[k]);
            if (!edges.empty()) where += " [frame " + std::to_string(k) + ":" + edges + "]";
        }
        if (fills) {
            EXPECT_FALSE(where.empty()) << s.name << " (looks.tsv line " << named->second
                                        << ") is named as filling its frame but meets none of its edges";
            filling.erase(named);
        } else if (!where.empty()) {
            ++cut;
            ADD_FAILURE() << s.name << " is cut by its frame:" << where;
        }
    }
    for (const auto& [name, lineNo] : filling) {
        ADD_FAILURE() << "looks.tsv line " << lineNo << " names no sprite: " << name;
    }
    EXPECT_EQ(cut, 0) << cut << " sprites are cut by their frames";
}

}  // namespace
