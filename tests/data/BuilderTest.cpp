// The builder itself: the same tree gives the same bytes, mistakes in a
// tree are reported with their file and line, and the parts (text format,
// drawing, packing, sounds) do what the content format promises.
#include <filesystem>
#include <string>
#include <vector>

#include "Linux/SystemM.h"
#include "tests/data/DataTestSupport.h"
#include "tools/builder/Builder_Build.h"
#include "tools/builder/Builder_Image.h"
#include "tools/builder/Builder_Pack.h"
#include "tools/builder/Builder_Sound.h"
#include "tools/builder/Builder_Text.h"
#include "tools/builder/Builder_Writer.h"

namespace {

namespace fs = std::filesystem;

TEST(Builder, TheSameTreeGivesTheSameBytes) {
    BuildOutput a, b;
    BuildDiagnostics diag;
    ASSERT_TRUE(Build_Tree(DATA_FIXTURE_TREE, &a, nullptr, diag)) << diag.Text();
    // The second build goes into a fresh output, so the comparison below catches anything that
    // varies between two runs in one process, such as an unsorted directory listing.
    ASSERT_TRUE(Build_Tree(DATA_FIXTURE_TREE, &b, nullptr, diag)) << diag.Text();
    EXPECT_EQ(a.container, b.container);
    EXPECT_EQ(a.container, FixtureContainer()) << "the tool the build runs gives the same bytes";
    std::string functions;
    // Each name ends with a line break, the last one too, and the whole text is compared. A change
    // in the order of the functions fails here as much as a missing name.
    for (const std::string& name : a.functions) functions += name + "\n";
    EXPECT_EQ(functions, ReadTextFile(DATA_FIXTURE_FUNCTIONS));
    EXPECT_EQ(a.functions.front(), "hnl_Script_scr_first") << "scripts come first, in script order";
    EXPECT_EQ(a.functions[1], "hnl_Script_other_name");
    EXPECT_EQ(a.functions.back(), "hnl_Instance_rm_first_1");
}

// A small tree in a temporary directory.
class Tree {
public:
    // The object owns its directory and removes it with everything in it when the test ends, also
    // when an ASSERT leaves the test early.
    Tree() : root_(System_MakeTempDirectory("builder-test")) {}
    ~Tree() { System_RemoveTree(root_); }
    void Write(const std::string& name, const std::string& text) {
        // The name is appended to root_ without a separator, so the root has to end in one. The
        // parent directories are made first, since names such as "sprites/spr_a.txt" lie in a
        // folder that does not exist yet.
        fs::create_directories(fs::path(root_ + name).parent_path());
        WriteBytes(root_ + name, std::vector<uint8_t>(text.begin(), text.end()));
    }
    const std::string& Root() const { return root_; }

private:
    std::string root_;
};

TEST(Builder, MistakesAreReportedWithTheirFileAndLine) {
    Tree tree;
    tree.Write("game.txt", "name \"x\"\nwindow 640\ntexture_page 100\n");
    tree.Write("sprites/spr_a.txt", "size 8 8\nframe\n  rect 0 0 4 4 #ff00zz\n  blob 1 2\n");
    tree.Write("sprites/spr_b.txt", "index 0\nsize 8 8\nframe ghost.png\n");
    tree.Write("objects/obj_a.txt", "sprite spr_nothing\nevent collision obj_none hnl_x\nevent alarm hnl_y\n");
    tree.Write("rooms/rm_a.txt", "caption \"unclosed\ninstance obj_a 1\nbackground 9 none\n");
    BuildOutput out;
    BuildDiagnostics diag;
    EXPECT_FALSE(Build_Tree(tree.Root(), &out, nullptr, diag));
    std::string text = diag.Text();
    const std::string r = tree.Root();
    for (const std::string& wanted : {
             r + "game.txt:2: window needs 2 values",
             r + "game.txt:3: a texture page is a power of two from 64 to 4096 pixels",
             r + "sprites/spr_a.txt:3: rect: \"#ff00zz\" is not a colour (#rrggbb)",
             r + "sprites/spr_a.txt:4: unknown statement blob",
             r + "sprites/spr_b.txt:3: the file ghost.png does not exist",
             r + "objects/obj_a.txt:3: the event alarm needs a sub-kind",
             r + "rooms/rm_a.txt:1: a quoted text is not closed",
             r + "rooms/rm_a.txt:2: instance needs 3 values",
             r + "rooms/rm_a.txt:3: a room has backgrounds 0 to 7",
         }) {
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\nin:\n" << text;
    }
    // A failed build leaves the container empty, so a caller has no half-made bytes to write out.
    EXPECT_TRUE(out.container.empty());
}

TEST(Builder, ReferencesAndIndexesAreChecked) {
    Tree tree;
    // These files are well formed line by line. Their mistakes show only when records are compared
    // with each other: names that lead nowhere, and an index, an event or an instance id used
    // twice.
    tree.Write("game.txt", "room_order rm_a rm_missing\n");
    tree.Write("sprites/spr_a.txt", "index 2\nsize 4 4\nframe\n");
    tree.Write("sprites/spr_b.txt", "index 2\nsize 4 4\nframe\n");
    tree.Write("objects/obj_a.txt", "sprite spr_nothing\nevent collision obj_none hnl_x\nevent step hnl_a\n"
                                    "event step normal hnl_b\n");
    tree.Write("rooms/rm_a.txt", "instance obj_a 1 2 id=100005\ninstance obj_a 1 2 id=100005\ninstance obj_q 0 0\n");
    BuildOutput out;
    BuildDiagnostics diag;
    EXPECT_FALSE(Build_Tree(tree.Root(), &out, nullptr, diag));
    std::string text = diag.Text();
    for (const std::string& wanted : {
             std::string("sprites/spr_b.txt: the sprite index 2 is taken by spr_a"),
             std::string("objects/obj_a.txt:2: no object is named obj_none"),
             std::string("objects/obj_a.txt:4: the object has this event twice"),
             std::string("game.txt: no room is named rm_missing"),
             std::string("rooms/rm_a.txt:2: the instance id 100005 is used twice"),
             std::string("rooms/rm_a.txt:3: no object is named obj_q"),
             std::string("objects/obj_a.txt:1: no sprite is named spr_nothing"),
         }) {
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\nin:\n" << text;
    }
}

// A record of a fixed layout refuses to finish when a field is missed or
// written twice, or the record runs past its size: its reader would find
// the wrong words in their places.
TEST(Builder, ARecordsFieldsMustStandWhereTheLayoutPutsThem) {
    struct Case {
        const char* what;
        void (*write)(RecordWriter&);
        bool finishes;
    };
    // The layout is 12 bytes with fields at 0, 4 and 8. In the case written twice, the second I32
    // fills bytes 4 to 7 and the U32 then lands at 8 with the size right, so only the offset named
    // in each call can reveal the mistake.
    const Case cases[] = {
        {"every field in its place", [](RecordWriter& r) { r.I32(0, 1); r.F32(4, 2.0f); r.U32(8, 3); r.End(); }, true},
        {"a field missed", [](RecordWriter& r) { r.I32(0, 1); r.U32(8, 3); r.End(); }, false},
        {"a field written twice", [](RecordWriter& r) { r.I32(0, 1); r.I32(0, 1); r.U32(8, 3); r.End(); }, false},
        {"a record short of its size", [](RecordWriter& r) { r.I32(0, 1); r.F32(4, 2.0f); r.End(); }, false},
    };
    for (const Case& c : cases) {
        ContainerWriter w;
        w.Begin("TEST");
        RecordWriter record(w, 12);
        c.write(record);
        std::vector<uint8_t> out;
        std::string error;
        // The writing calls return no error; a misplaced field comes to light when the container
        // is finished.
        EXPECT_EQ(w.Finish(&out, &error), c.finishes) << c.what;
        if (!c.finishes) {
            EXPECT_NE(error.find("a record's field belongs at offset"), std::string::npos) << error;
        }
    }
}

TEST(Builder, TheLineFormat) {
    BuildDiagnostics diag;
    std::vector<Statement> sts =
        Text_Parse("# a comment\n\n  tile bg 1 2 colour=#ff0000 label=\"a b\" visible \"quoted \\\"word\\\"\"\n",
                   "f", diag);
    ASSERT_TRUE(diag.Ok()) << diag.Text();
    ASSERT_EQ(sts.size(), 1u);
    const Statement& st = sts[0];
    // Comments and blank lines produce no statement but still count as lines, which keeps the
    // reported numbers true to the file.
    EXPECT_EQ(st.line, 3);
    EXPECT_EQ(st.keyword, "tile");
    // The three values are bg, 1 and 2. The word visible and the quoted text come after them, and
    // the options with "=" are not counted either.
    EXPECT_TRUE(st.Arity(3, 3, diag));
    EXPECT_EQ(st.Word(0), "bg");
    EXPECT_EQ(st.Int(2, diag), 2);
    EXPECT_TRUE(st.Flag("visible"));
    EXPECT_FALSE(st.Flag("bg")) << "a positional value is no flag";
    EXPECT_EQ(st.Option("label"), "a b");
    EXPECT_EQ(st.OptionColour("colour", Colour{}, diag), (Colour{255, 0, 0, 255}));
    EXPECT_EQ(st.words.back().text, "quoted \"word\"");
    // This call adds to diag, so it follows the checks that need a clean parse. The option label
    // was read without complaint above and is reported now because it is not among the allowed
    // names; the quoted text is neither a value nor an allowed flag.
    st.CheckNames({"visible", "colour"}, diag);
    EXPECT_NE(diag.Text().find("unknown option label"), std::string::npos);
    EXPECT_NE(diag.Text().find("unexpected \"quoted \"word\"\""), std::string::npos);

    int64_t n;
    // The number is compared only after the conversion succeeds, as n holds nothing before that.
    // The whole word must be a number, so "12px" is refused and not read as 12.
    EXPECT_TRUE(Text_ToInt("0x1F", &n) && n == 31);
    EXPECT_TRUE(Text_ToInt("-12", &n) && n == -12);
    EXPECT_FALSE(Text_ToInt("12px", &n));
    Colour c;
    EXPECT_TRUE(Text_ToColour("#10203040", &c) && c == (Colour{0x10, 0x20, 0x30, 0x40}));
    // Red goes into the lowest byte and alpha is left out: 0x10, 0x20, 0x30 become 0x302010.
    EXPECT_EQ((Colour{0x10, 0x20, 0x30, 0xFF}).Bgr(), 0x302010u);
}

TEST(Builder, DrawingCoversWholePixels) {
    Image img(12, 12);
    BuildDiagnostics diag;
    // The operations are drawn in order, each over what is there already. The outline and the
    // circle set no colour and rely on the default being opaque.
    std::vector<DrawOp> ops(4);
    ops[0].kind = DrawOp::Rect;
    int32_t rect[4] = {1, 1, 3, 2};
    std::copy(rect, rect + 4, ops[0].v);
    ops[0].colour = Colour{255, 0, 0, 255};
    ops[1].kind = DrawOp::Outline;
    int32_t outline[4] = {6, 0, 6, 6};
    // The outline's box covers x 6 to 11 and y 0 to 5. Two pixels of border on each side leave 8
    // to 9 by 2 to 3 clear.
    std::copy(outline, outline + 4, ops[1].v);
    ops[1].width = 2;
    ops[2].kind = DrawOp::Circle;
    int32_t circle[3] = {3, 8, 2};
    std::copy(circle, circle + 3, ops[2].v);
    ops[3].kind = DrawOp::Rect;  // half-transparent white over the red
    int32_t over[4] = {1, 1, 1, 1};
    std::copy(over, over + 4, ops[3].v);
    ops[3].colour = Colour{255, 255, 255, 128};
    ASSERT_TRUE(Image_Draw(&img, ops, diag, "test"));
    EXPECT_EQ(img.Alpha(3, 2), 255);
    EXPECT_EQ(img.Alpha(4, 2), 0) << "a rectangle ends before x + w";
    EXPECT_EQ(img.Alpha(1, 3), 0);
    EXPECT_EQ(img.Alpha(7, 1), 255);
    EXPECT_EQ(img.Alpha(8, 2), 0) << "an outline of width 2 leaves the inside clear";
    EXPECT_EQ(img.Alpha(11, 5), 255);
    EXPECT_EQ(img.Alpha(3, 10), 255);
    EXPECT_EQ(img.Alpha(4, 10), 0) << "radius 2: (1, 2) lies outside";
    EXPECT_EQ(img.Alpha(5, 8), 255);
    const uint8_t* blended = img.At(1, 1);
    // Green and blue rise from 0 to 255 * 128 / 255 = 128, red stays at 255, and the opaque pixel
    // below keeps the alpha at 255.
    EXPECT_EQ((std::vector<int>{blended[0], blended[1], blended[2], blended[3]}),
              (std::vector<int>{255, 128, 128, 255}));
    int32_t box[4];
    ASSERT_TRUE(Image_OpaqueBox(img, box));
    // The box holds the first and last opaque column and row, both inclusive: left 1 from the
    // rectangle, top 0 and right 11 from the outline, bottom 10 from the circle at 8 + 2.
    EXPECT_EQ((std::vector<int32_t>(box, box + 4)), (std::vector<int32_t>{1, 0, 11, 10}));
}

TEST(Builder, PackingKeepsPicturesApartAndOnTheirPages) {
    std::vector<PackRect> rects;
    uint32_t seed = 12345;
    for (int i = 0; i < 400; i++) {
        // A fixed seed and unsigned arithmetic that wraps give the same 400 sizes in every run.
        // The shifted values fit a positive int32_t, so widths stay within 1 to 60 and heights
        // within 1 to 45.
        seed = seed * 1103515245 + 12345;
        PackRect r;
        r.width = 1 + int32_t(seed >> 16) % 60;
        r.height = 1 + int32_t(seed >> 8) % 45;
        rects.push_back(r);
    }
    PackResult result;
    std::string error;
    ASSERT_TRUE(Pack_Rectangles(&rects, 256, 2, &result, &error)) << error;
    EXPECT_GT(result.pageCount, 1);
    for (size_t i = 0; i < rects.size(); i++) {
        const PackRect& a = rects[i];
        // The page is checked with an ASSERT because it indexes pageSizes on the next line.
        ASSERT_GE(a.page, 0);
        auto [pw, ph] = result.pageSizes[a.page];
        EXPECT_GE(a.x, 2);
        EXPECT_GE(a.y, 2);
        EXPECT_LE(a.x + a.width + 2, pw);
        EXPECT_LE(a.y + a.height + 2, ph);
        for (size_t j = 0; j < i; j++) {
            const PackRect& b = rects[j];
            if (a.page != b.page) continue;
            // Two pictures need the gap of 2 between them along one axis only, and they share it:
            // a picture ending at 50 allows the next to begin at 52.
            bool apart = a.x + a.width + 2 <= b.x || b.x + b.width + 2 <= a.x || a.y + a.height + 2 <= b.y ||
                         b.y + b.height + 2 <= a.y;
            ASSERT_TRUE(apart) << i << " and " << j;
        }
    }
}

// A picture larger than a page has a page of its own, of its size and the
// gaps, which nothing else shares; one larger than the largest page is
// refused.
TEST(Builder, PackingGivesAPictureLargerThanAPageItsOwnPage) {
    auto rect = [](int32_t w, int32_t h) {
        PackRect r;
        r.width = w;
        r.height = h;
        return r;
    };
    // The gap counts on both sides, so 252 is the widest picture a page of 256 takes and 253 is
    // too wide by one pixel. Positions are written into the vector, whose order stays as given, so
    // the indexes below still name these pictures.
    std::vector<PackRect> rects = {rect(20, 20), rect(253, 10), rect(300, 600), rect(20, 20)};
    PackResult result;
    std::string error;
    ASSERT_TRUE(Pack_Rectangles(&rects, 256, 2, &result, &error)) << error;
    ASSERT_EQ(result.pageCount, 3);
    EXPECT_EQ(rects[0].page, rects[3].page) << "the small pictures share a page";
    EXPECT_NE(rects[1].page, rects[2].page);
    for (int i : {1, 2}) {
        const PackRect& r = rects[i];
        EXPECT_NE(r.page, rects[0].page);
        EXPECT_EQ(r.x, 2);
        EXPECT_EQ(r.y, 2);
        EXPECT_EQ(result.pageSizes[r.page], std::make_pair(r.width + 4, r.height + 4));
    }
    // The limit includes the gaps as well: 4093 + 4 is 4097 and is refused, while 4092 + 4 fills
    // the largest page exactly.
    std::vector<PackRect> huge = {rect(4093, 10)};
    EXPECT_FALSE(Pack_Rectangles(&huge, 256, 2, &result, &error));
    EXPECT_EQ(error, "a picture of 4093x10 pixels does not fit a texture page of 4096x4096");
    huge = {rect(4092, 4092)};
    EXPECT_TRUE(Pack_Rectangles(&huge, 4096, 2, &result, &error)) << error;
}

// Pictures wanted together are placed together: a lower group first, even
// past larger pictures of a later group, and a later group's small pictures
// still fill what room earlier pages keep. A page is only as large as the
// pictures on it and the gap after them.
TEST(Builder, PackingPlacesGroupsInOrderOnPagesOfTheirExtent) {
    auto rect = [](int32_t w, int32_t h, int32_t group) {
        PackRect r;
        r.width = w;
        r.height = h;
        r.group = group;
        return r;
    };
    // Four pictures of 100 take 2 + 100 + 2 + 100 + 2 = 206 pixels each way and leave a strip of
    // 50. That is too narrow for the 200 but wide enough for the 10, which therefore goes back to
    // the first page.
    std::vector<PackRect> rects = {rect(200, 200, 1), rect(100, 100, 0), rect(100, 100, 0),
                                   rect(100, 100, 0), rect(100, 100, 0), rect(10, 10, 2)};
    PackResult result;
    std::string error;
    ASSERT_TRUE(Pack_Rectangles(&rects, 256, 2, &result, &error)) << error;
    ASSERT_EQ(result.pageCount, 2);
    for (int i = 1; i <= 4; i++) EXPECT_EQ(rects[i].page, 0) << "the first group shares the first page";
    EXPECT_EQ(rects[0].page, 1) << "the larger picture of a later group opens a page";
    EXPECT_EQ(rects[5].page, 0) << "a small picture fills the room the first page keeps";
    // The expected sizes are worked out from the positions given, so the test does not depend on
    // how the first page is arranged.
    std::vector<std::pair<int32_t, int32_t>> extents(2, {0, 0});
    for (const PackRect& r : rects) {
        extents[r.page].first = std::max(extents[r.page].first, r.x + r.width + 2);
        extents[r.page].second = std::max(extents[r.page].second, r.y + r.height + 2);
    }
    EXPECT_EQ(result.pageSizes, extents);
    EXPECT_EQ(result.pageSizes[1], std::make_pair(204, 204));
}

TEST(Builder, SoundsAreMixedClippedAndEnveloped) {
    SoundDef s;
    s.rate = 1000;
    ToneDef t;
    t.wave = ToneDef::Square;
    t.frequency = 100;
    t.duration = 0.1;
    t.amplitude = 0.8;
    // Without ramps the first and last samples have full height, so single samples can be compared
    // exactly.
    t.attack = t.release = 0;
    s.tones = {t, t};  // two in phase: 1.6, clipped to full scale
    ToneDef late = t;
    late.start = 0.15;
    late.duration = 0.05;
    late.amplitude = 0.25;
    s.tones.push_back(late);
    std::vector<int16_t> samples = Sound_Synthesize(s);
    ASSERT_EQ(samples.size(), 200u);
    // At 1000 samples a second a cycle of 100 Hz takes 10 samples, so sample 0 lies in the high
    // half and sample 6 in the low one. Clipping is symmetric and ends at -32767, not at -32768.
    EXPECT_EQ(samples[0], 32767);
    EXPECT_EQ(samples[6], -32767);
    EXPECT_EQ(samples[120], 0) << "silence between the tones";
    // Sample 150 is the first of the late tone: 0.25 * 32767 = 8191.75, rounded to 8192.
    EXPECT_EQ(samples[150], 8192);

    SoundDef faded;
    faded.rate = 1000;
    ToneDef f;
    f.wave = ToneDef::Square;
    // One cycle lasts the whole second, so the wave stays high for the first 500 samples, the
    // length of the attack. Sample 250 then shows the envelope alone: half of 32767 is 16383.5,
    // rounded up.
    f.frequency = 1;
    f.duration = 1;
    f.amplitude = 1;
    f.attack = 0.5;
    f.release = 0;
    faded.tones = {f};
    samples = Sound_Synthesize(faded);
    EXPECT_EQ(samples[250], 16384) << "halfway through the attack";

    std::vector<uint8_t> wav = Sound_WaveFile({1, -1}, 22050);
    // The header takes 44 bytes and two samples of 16 bits take 4. The size at offset 4 leaves out
    // the first 8 bytes, hence 40, and byte 46 is the low byte of the second sample, -1.
    ASSERT_EQ(wav.size(), 48u);
    EXPECT_EQ(GetU32(wav, 4), 40u);
    EXPECT_EQ(GetU32(wav, 24), 22050u);
    EXPECT_EQ(GetU32(wav, 40), 4u);
    EXPECT_EQ(wav[46], 0xFF);
}

}  // namespace
