// The two loading passes over built and hand-made containers: what a good
// container leaves loaded, and how every kind of bad one is refused.
#include <cstring>
#include <string>
#include <vector>

#include "Files/Code/Code_Game.h"
#include "Files/Code/Code_Main.h"
#include "Files/Function/Function_Table.h"
#include "Files/Option/Options_Main.h"
#include "Files/Runner/Runner_Load.h"
#include "Files/Variable/Variable_BuiltinInit.h"
#include "Linux/SystemM.h"
#include "tests/data/DataTestSupport.h"
#include "tools/builder/Builder_Writer.h"

namespace {

// A registered reader of one chunk kind that keeps the names of its records.
std::vector<std::string> sprite_names;
int sprite_frames_found = 0;
int sprite_clears = 0;

// Reads the list at the start of the chunk and follows its entries to the records. The names are
// kept in list order, so the test can compare positions as well as names.
bool LoadSprites(const FormReader& chunk) {
    FormList list = chunk.List(0, "SPRT list");
    for (uint32_t i = 0; i < list.count; i++) {
        uint32_t offset = list.Offset(i);
        if (!offset) {
            // An entry of 0 has no record. The empty name keeps the place, so later sprites stay
            // at their own index.
            sprite_names.push_back("");
            continue;
        }
        FormReader record = chunk.From(offset, "sprite");
        sprite_names.push_back(record.Text(0).Copy());
        // The frames' page entries, which TPAG holds further on in the file.
        for (uint32_t f = 0; f < record.U32(56); f++) {
            if (Form_PageEntries().Find(record.U32(60 + 4 * f))) sprite_frames_found++;
        }
    }
    // Readers made with From share the status of the reader they come from, so this answer covers
    // failures inside the records too.
    return chunk.Ok();
}

void ClearSprites() {
    sprite_names.clear();
    sprite_clears++;
}

// Refuses without recording a failure in the reader's status, so the load error has to come from
// the loader itself.
bool RefuseObjects(const FormReader&) { return false; }

// The offset of the characters of a text in the STRG chunk.
uint32_t TextOffset(const std::vector<uint8_t>& bytes, const std::string& text) {
    FormChunk strg = FindChunk(bytes, "STRG");
    uint32_t count = GetU32(bytes, strg.offset);
    for (uint32_t i = 0; i < count; i++) {
        // The list entry names the length word. The characters start 4 bytes later, and that later
        // offset is what other chunks store to name a text, so it is what this function returns.
        uint32_t record = GetU32(bytes, strg.offset + 4 + 4 * i);
        uint32_t length = GetU32(bytes, record);
        if (length == text.size() && std::memcmp(&bytes[record + 4], text.data(), length) == 0) return record + 4;
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, so a value still has
    // to be returned.
    ADD_FAILURE() << "no text " << text;
    return 0;
}

class Loading : public LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        // These are globals of the test program and outlive a single test, so what an earlier test
        // counted has to be reset here.
        sprite_names.clear();
        sprite_frames_found = 0;
        sprite_clears = 0;
    }

    // What a failed load must leave: nothing.
    void ExpectNothingLoaded() {
        EXPECT_FALSE(Game_Header.present);
        EXPECT_EQ(Form_StringCount(), 0);
        EXPECT_EQ(Form_Container().size, 0u);
        EXPECT_TRUE(Form_PageEntries().entries.empty());
        EXPECT_TRUE(Form_TexturePages().empty());
        EXPECT_TRUE(Code_Entries().empty());
        EXPECT_FALSE(Options.newAudio);
        EXPECT_TRUE(Options.constants.empty());
        // This list belongs to the test and not to the loader. It can be empty after sprites were
        // read only if the loader called the clear function registered with the reader.
        EXPECT_TRUE(sprite_names.empty());
    }
};

TEST_F(Loading, FixtureGivesBackItsHeaderOptionsAndTexts) {
    std::string log;
    ASSERT_TRUE(Load(FixtureContainer(), &log)) << Form_LoadError();

    const GameHeader& h = Game_Header;
    EXPECT_EQ(h.flags, 1);
    EXPECT_EQ(h.version, 13);
    EXPECT_EQ(h.fileName, "fixture");
    EXPECT_EQ(h.configName, "Default");
    EXPECT_EQ(h.displayName, "Fixture Game");
    EXPECT_EQ(h.caption, "Fixture caption");
    EXPECT_EQ(h.gameId, 424242);
    const uint8_t guid[16] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                              0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    EXPECT_EQ(std::memcmp(h.guid, guid, 16), 0);
    EXPECT_EQ(h.windowWidth, 800);
    EXPECT_EQ(h.windowHeight, 600);
    EXPECT_EQ(h.infoFlags, GAME_INFO_SHOW_CURSOR | GAME_INFO_INTERPOLATE | GAME_INFO_RESIZABLE);
    EXPECT_EQ(h.optionFlags, GAME_OPTION_GAMEPADS);
    EXPECT_EQ(h.steamAppId, 0u);
    // Two rooms explain the chunk size of 136 expected in the log below: in this version the count
    // is at +124 and the entries start at +128, so 128 + 2 * 4 = 136.
    EXPECT_EQ(h.roomOrder, (std::vector<int32_t>{3, 0}));
    // Two builder-given ids (100001, 100002) and one fixed at 100050; tiles alike.
    EXPECT_EQ(h.lastInstanceId, 100050);
    EXPECT_EQ(h.lastTileId, 10000100);
    EXPECT_EQ(h.generation, FORM_GENERATION_NEW);

    EXPECT_TRUE(Options.newAudio);
    EXPECT_TRUE(Options.freezeWhenInactive);
    EXPECT_TRUE(Options.unsetVariableIsError);
    EXPECT_FALSE(Options.abortOnAllErrors);
    EXPECT_TRUE(Options.cursorShown);
    EXPECT_EQ(Options.windowColour, 0xFF302010u);
    EXPECT_EQ(Options.words[5], 77u);
    ASSERT_EQ(Options.constants.size(), 3u);
    EXPECT_EQ(Options.constants[2].name, "c_speed");
    // A constant's value is kept as text, not as a number.
    EXPECT_EQ(Options.constants[2].value, "4.5");
    EXPECT_TRUE(Options.constants[2].hasValue);
    EXPECT_EQ(Options.versionMajor, 3);
    EXPECT_EQ(Options.versionMinor, 14);

    std::vector<std::string> texts;
    for (int32_t i = 0; i < Form_StringCount(); i++) texts.push_back(Form_String(i).Copy());
    for (const char* wanted : {"fixture", "Fixture Game", "scr_first", "spr_manual", "rm_first", "snd_beep.wav",
                               "void main() {}\n", "DemoPackage"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end()) << wanted;
    }
    // A set drops duplicates, so equal sizes prove that no text occurs twice.
    EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size()) << "texts are stored once";

    EXPECT_NE(log.find("Get Header Information\nInitHNLFunctions\n"), std::string::npos);
    EXPECT_NE(log.find("LoadGameData()\ninitialise everything!\nProcess Chunk: GEN8   136\n"), std::string::npos);
    // DAFL is empty in the fixture. It still gets its progress line, and the walk goes on to TPAG.
    EXPECT_NE(log.find("Process Chunk: DAFL   0\nProcess Chunk: TPAG"), std::string::npos);
    // No reader is registered for SPRT in this test. A known chunk without a reader is logged and
    // passed over, and the load still succeeds.
    EXPECT_NE(log.find("Chunk SPRT has no reader yet: skipped\n"), std::string::npos);
}

TEST_F(Loading, RegisteredReadersGetTheirChunksAndLoseThemWhenALaterChunkFails) {
    Form_RegisterChunkReader(Form_Tag("SPRT"), LoadSprites, ClearSprites);
    ASSERT_TRUE(Load(FixtureContainer())) << Form_LoadError();
    // The two empty names stand for list entries of 0 and keep "spr_manual" at index 5.
    EXPECT_EQ(sprite_names, (std::vector<std::string>{"spr_clear", "spr_drawn", "spr_strip", "", "", "spr_manual"}));
    EXPECT_EQ(sprite_frames_found, 6);

    // The sprite reader stays registered for this second load. SPRT stands before OBJT in the
    // file, so the sprites come first and have to be taken back when the objects are refused. The
    // nullptr shows that a reader may be registered without a clear function.
    Form_RegisterChunkReader(Form_Tag("OBJT"), RefuseObjects, nullptr);
    EXPECT_FALSE(Load(FixtureContainer()));
    EXPECT_EQ(Form_LoadError(), "OBJT: the chunk's reader refused it");
    ExpectNothingLoaded();
    // A lower bound, so the test does not depend on exactly how often the loader clears.
    EXPECT_GE(sprite_clears, 3);
}

// One way to spoil a good container. The function edits a copy of the fixture in place and may
// also resize it.
struct BadCase {
    const char* name;
    void (*spoil)(std::vector<uint8_t>& bytes);
    const char* message;  // a part of the load error
};

// A chunk's tag stands 8 bytes before its data and its size 4 bytes before, which is why the cases
// write at offset - 8 and offset - 4. The length word at 4 has to fit the file exactly: one more
// counts as truncated, one less as a disagreement. GEN8 is the first chunk, so its header is at 8
// and its data at 16; the size 0x7FFFFFF0 shows in the message as 2147483632.
const BadCase BAD_CASES[] = {
    {"truncated file", [](std::vector<uint8_t>& b) { b.resize(b.size() / 2); }, "is truncated: its length word says"},
    {"length word one too large", [](std::vector<uint8_t>& b) { SetU32(b, 4, GetU32(b, 4) + 1); },
     "is truncated: its length word says"},
    {"length word one too small", [](std::vector<uint8_t>& b) { SetU32(b, 4, GetU32(b, 4) - 1); },
     "disagrees with the file"},
    {"not a container", [](std::vector<uint8_t>& b) { std::memcpy(b.data(), "RIFF", 4); }, "it begins with \"RIFF\""},
    {"too short", [](std::vector<uint8_t>& b) { b.resize(8); }, "too short to be a container"},
    {"chunk runs past the end",
     [](std::vector<uint8_t>& b) { SetU32(b, FindChunk(b, "GEN8").offset - 4, 0x7FFFFFF0); },
     "chunk GEN8 at offset 8 has 2147483632 bytes"},
    {"text offset outside the file",
     [](std::vector<uint8_t>& b) { SetU32(b, FindChunk(b, "GEN8").offset + 4, static_cast<uint32_t>(b.size()) + 100); },
     "lies outside the file"},
    {"text without its terminator",
     [](std::vector<uint8_t>& b) {
         uint32_t at = TextOffset(b, "Fixture Game");
         // "Fixture Game" has 12 characters, so the byte at +12 is its terminator.
         b[at + 12] = 'x';
     },
     "(length 12) has no terminator"},
    {"text length beyond the file",
     [](std::vector<uint8_t>& b) { SetU32(b, TextOffset(b, "fixture") - 4, 0x40000000); },
     "runs past the end of the file"},
    {"list count larger than the chunk", [](std::vector<uint8_t>& b) { SetU32(b, FindChunk(b, "SPRT").offset, 0x10000); },
     "SPRT: the count 65536 of the list at +0 is larger than it holds"},
    {"list entry outside its chunk", [](std::vector<uint8_t>& b) { SetU32(b, FindChunk(b, "SPRT").offset + 4, 12); },
     "SPRT list: entry 0 names offset 12, outside its range"},
    {"room order count larger than the header",
     [](std::vector<uint8_t>& b) { SetU32(b, FindChunk(b, "GEN8").offset + 124, 1000); },
     "GEN8: the room order: 1000 entries of 4 bytes at +128 are more than it holds"},
    {"texture page outside its chunk",
     [](std::vector<uint8_t>& b) {
         FormChunk txtr = FindChunk(b, "TXTR");
         // The word after the list's count names the record of page 0, and the second word of that
         // record is the offset of its image. Offset 16 is inside the file but belongs to GEN8, so
         // a check against the file's size alone would accept it.
         SetU32(b, GetU32(b, txtr.offset + 4) + 4, 16);
     },
     "TXTR page 0 image at offset 16 lies outside its range"},
    {"unknown chunk tag",
     [](std::vector<uint8_t>& b) { std::memcpy(&b[FindChunk(b, "SHDR").offset - 8], "ABCD", 4); },
     "unknown Chunk ABCD:1145258561"},
};

TEST_F(Loading, BadContainersAreRefusedWithAMessageAndLeaveNothingLoaded) {
    // With this reader registered, the check for an empty sprite_names also covers data held
    // outside the loader.
    Form_RegisterChunkReader(Form_Tag("SPRT"), LoadSprites, ClearSprites);
    for (const BadCase& c : BAD_CASES) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy, so the damage of one case cannot cause the failure
        // of the next.
        std::vector<uint8_t> bytes = FixtureContainer();
        c.spoil(bytes);
        EXPECT_FALSE(Load(bytes));
        EXPECT_NE(Form_LoadError().find(c.message), std::string::npos) << Form_LoadError();
        ExpectNothingLoaded();
    }
}

TEST_F(Loading, TwoUnknownChunksGiveTwoLinesAndOneFailedLoad) {
    std::vector<uint8_t> bytes = FixtureContainer();
    // The number in the message is the tag read as a little-endian word: "ABCD" is 0x44434241, or
    // 1145258561.
    std::memcpy(&bytes[FindChunk(bytes, "SHDR").offset - 8], "ABCD", 4);
    std::memcpy(&bytes[FindChunk(bytes, "PATH").offset - 8], "WXYZ", 4);
    std::memcpy(&bytes[FindChunk(bytes, "DAFL").offset - 8], "NULL", 4);  // size 0: skipped
    std::string log;
    EXPECT_FALSE(Load(bytes, &log));
    EXPECT_NE(log.find("unknown Chunk WXYZ:1515804759\n"), std::string::npos);
    EXPECT_NE(log.find("unknown Chunk ABCD:1145258561\n"), std::string::npos);
    EXPECT_EQ(log.find("unknown Chunk NULL"), std::string::npos);
    EXPECT_NE(log.find("Process Chunk: AUDO"), std::string::npos) << "the walk goes on";
    // PATH stands before SHDR in the file. Its message comes first and is the one kept as the load
    // error, although both lines are logged.
    EXPECT_EQ(Form_LoadError(), "unknown Chunk WXYZ:1515804759");
}

// ---- Hand-made containers ------------------------------------------------------

// A header record of a format version with a room order of {4, 2}.
std::vector<uint8_t> HeaderContainer(uint8_t version) {
    ContainerWriter w;
    w.Begin("GEN8");
    // The fields below are patched relative to this position, because their offsets count from the
    // start of the record.
    uint32_t start = w.Position();
    w.U8(0);
    w.U8(version);
    w.U16(0);
    w.Text("name");
    w.Text("config");
    w.I32(100007);
    w.I32(10000009);
    w.I32(55);
    // Leaves zeroed room behind the first 24 bytes for the patches below. Fields that are not
    // patched read as 0, which tells them apart from fields the loader does not read at all.
    w.Zeros(160);
    uint32_t count_at = GameHeader_RoomCountOffset(version);
    w.Patch32(start + count_at, 2);
    w.Patch32(start + count_at + 4, 4);
    w.Patch32(start + count_at + 8, 2);
    // Version 7 gets none of these three words, and the expected width for it is 0.
    if (version > 7) {
        w.Patch32(start + 60, 1024);
        w.Patch32(start + 64, 768);
        w.Patch32(start + 68, GAME_INFO_FULLSCREEN);
    }
    // Version 14 gets this word too, but its case expects 0. That shows the loader does not take
    // the word at 120 for this field in that version.
    if (version >= 13) w.Patch32(start + 120, 480);
    // STRG is written last, so that it can hold the texts named by the chunks before it.
    w.Begin("STRG");
    w.WriteStrings();
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(w.Finish(&out, &error)) << error;
    return out;
}

TEST_F(Loading, HeaderVersionsPlaceTheirFieldsAsTheFormatSays) {
    struct Case {
        uint8_t version;
        int32_t width;
        uint64_t optionFlags;
        uint32_t steam;
    };
    // An optionFlags value with all bits set is what stays when the version has no such field to
    // read. Versions 12 and 13 do read it and find the 0 that HeaderContainer left there.
    const Case cases[] = {
        {7, 0, ~uint64_t(0), 0},  {8, 1024, ~uint64_t(0), 0}, {10, 1024, ~uint64_t(0), 0},
        {11, 1024, ~uint64_t(0), 0}, {12, 1024, 0, 0},        {13, 1024, 0, 480},
        // From version 14 the room order starts at 104, where the later
        // fields of versions 10 to 13 stand: they are not read.
        {14, 1024, ~uint64_t(0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.version));
        ASSERT_TRUE(Load(HeaderContainer(c.version))) << Form_LoadError();
        EXPECT_EQ(Game_Header.roomOrder, (std::vector<int32_t>{4, 2}));
        EXPECT_EQ(Game_Header.windowWidth, c.width);
        EXPECT_EQ(Game_Header.optionFlags, c.optionFlags);
        EXPECT_EQ(Game_Header.steamAppId, c.steam);
        EXPECT_EQ(Game_Header.lastInstanceId, 100007);
        EXPECT_EQ(Game_Header.lastTileId, 10000009);
        EXPECT_EQ(Game_Header.gameId, 55);
        EXPECT_EQ(Game_Header.fileName, "name");
    }
}

TEST_F(Loading, AGameWithoutOptionsRunsWithTheDefaults) {
    // This container holds just GEN8 and STRG, so nothing overwrites the defaults. The fixture, in
    // contrast, sets words[5] to 77.
    ASSERT_TRUE(Load(HeaderContainer(13)));
    EXPECT_TRUE(Options.cursorShown);
    EXPECT_TRUE(Options.altEnterFullScreen);
    EXPECT_EQ(Options.windowColour, 0xFFFFFFFFu);
    EXPECT_EQ(Options.words[5], 100u);
}

// Bytecode with a string operand, a variable use and a function use, and the
// chunks that bind them.
struct CodeFixture {
    // The default values describe a container that loads. BadCodeChunksAreRefused changes one of
    // them at a time, so each refusal has one cause.
    std::string function = "fixture_fn";
    uint32_t stringIndex = 1;
    uint32_t variableUses = 2;
};

std::vector<uint8_t> CodeContainer(const CodeFixture& f) {
    ContainerWriter w;
    // These two are asked for before any other text, which fixes their indexes. "code_entry", "hp"
    // and the function's name follow, so STRG holds five texts, and index 9 is refused as "text 9
    // of 5".
    w.TextSymbol("zero text");  // STRG index 0
    w.TextSymbol("second text");  // STRG index 1
    w.Begin("GEN8");
    w.U8(1);
    w.U8(13);
    w.Zeros(126);
    w.U32(0);
    w.Begin("CODE");
    w.U32(1);
    // The list entry refers to the record before its place is known; Define sets that place to the
    // position that follows.
    Symbol entry = w.NewSymbol();
    w.Ref(entry);
    w.Define(entry);
    w.Text("code_entry");
    // The length is in bytes: the nine words from here to the end of the chunk.
    w.U32(9 * 4);
    uint32_t first = w.Position();
    w.U32((1u << 30) | (6u << 16));  // push a string
    w.U32(f.stringIndex);
    w.U32((1u << 30) | (5u << 16));  // a variable use; the next use is 8 bytes on
    // The low 29 bits hold the distance from this use's instruction to the next one: first + 8
    // plus 8 is first + 16. The loader replaces them with the variable's id and keeps the top
    // three bits.
    w.U32(0xA0000000u | 8);
    w.U32((1u << 30) | (5u << 16));  // the second variable use, pointing far away
    // With two uses this distance is not followed. With variableUses at 3 the third use would be
    // at first + 16 + 0x1000, far outside the code, and the load is refused at "use 2", counted
    // from 0.
    w.U32(0xE0000000u | 0x1000);
    w.U32((1u << 30) | (2u << 16));  // a function call
    w.U32(0);
    w.U32(0x12345678);  // an instruction without an operand
    w.Begin("VARI");
    w.Text("hp");
    // The record holds the name, the number of uses and the place of the first use. That place is
    // the instruction, and the operand to bind is the word after it. FUNC below has the same
    // layout.
    w.U32(f.variableUses);
    w.U32(first + 8);
    w.Begin("FUNC");
    w.Text(f.function);
    w.U32(1);
    w.U32(first + 24);
    w.Begin("STRG");
    w.WriteStrings();
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(w.Finish(&out, &error)) << error;
    return out;
}

TEST_F(Loading, CodeChunksBindTheirUsesInTheLoadersCopy) {
    // Takes index 0, so that "fixture_fn" gets index 1. The operand is written as 0, and binding
    // it to index 0 would look the same as not binding it.
    BuiltinFunction_Add("something", nullptr, 0);
    BuiltinFunction_Add("fixture_fn", nullptr, 1);
    std::vector<uint8_t> bytes = CodeContainer(CodeFixture{});
    std::string log;
    ASSERT_TRUE(Load(bytes, &log)) << Form_LoadError();
    EXPECT_NE(log.find("Code_Load()\nVARI_Load()\n"), std::string::npos);
    ASSERT_TRUE(Code_ChunkPresent());
    ASSERT_EQ(Code_Entries().size(), 1u);
    const CodeEntry& e = Code_Entries()[0];
    EXPECT_EQ(e.name.View(), "code_entry");
    ASSERT_EQ(e.words.size(), 9u);
    EXPECT_EQ(e.words[1], 1u);                        // the string index stays
    EXPECT_EQ(Form_String(1).View(), "second text");  // and names this text
    // 100000 is the id given to "hp", the one variable of this container. Both uses get the same
    // id.
    EXPECT_EQ(e.words[3], 0xA0000000u | 100000u);     // top bits kept, the id in the low 29
    EXPECT_EQ(e.words[5], 0xE0000000u | 100000u);
    EXPECT_EQ(e.words[7], 1u);  // the function's table index
    ASSERT_EQ(Form_Container().size, bytes.size());
    EXPECT_EQ(std::memcmp(Form_Container().data, bytes.data(), bytes.size()), 0) << "the container is not changed";
}

TEST_F(Loading, BadCodeChunksAreRefused) {
    // The function is registered, so the cases that keep its name fail for their own reason and
    // not for an unknown function.
    BuiltinFunction_Add("fixture_fn", nullptr, 1);
    struct Case {
        CodeFixture fixture;
        const char* message;
    };
    // The string operand is the second word of the code, hence "+4". The last two cases fail
    // differently: 3 uses are found wrong by following the chain, while 1000 are refused because
    // nine words cannot hold so many.
    Case cases[] = {
        {CodeFixture{"missing_fn", 1, 2}, "Error on load\nUnable to find function missing_fn\n"},
        {CodeFixture{"fixture_fn", 9, 2}, "the string operand at +4 names text 9 of 5"},
        {CodeFixture{"fixture_fn", 1, 3}, "VARI record 0: use 2 at offset"},
        {CodeFixture{"fixture_fn", 1, 1000}, "1000 uses are more than the code holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_FALSE(Load(CodeContainer(c.fixture)));
        EXPECT_NE(Form_LoadError().find(c.message), std::string::npos) << Form_LoadError();
        EXPECT_TRUE(Code_Entries().empty());
    }
}

// The compiled game's names are resolved once, after every chunk was read.
int resolve_calls = 0;
// Runs in the middle of a load, so its checks see what is loaded at that moment. The header and
// all nine page entries have to be there by then.
int32_t RecordResolve() {
    resolve_calls++;
    EXPECT_TRUE(Game_Header.present);
    EXPECT_EQ(Form_PageEntries().entries.size(), 9u);
    return 0;
}

TEST_F(Loading, TheCompiledGamesNamesAreResolvedAfterTheLastChunk) {
    CompiledGame game{nullptr, 0, RecordResolve};
    Code_SetCompiledGame(&game);
    resolve_calls = 0;
    // One load gives exactly one call, although the loader walks the container in two passes.
    ASSERT_TRUE(Load(FixtureContainer()));
    EXPECT_EQ(resolve_calls, 1);
    std::vector<uint8_t> bytes = FixtureContainer();
    SetU32(bytes, FindChunk(bytes, "SPRT").offset, 0x10000);
    EXPECT_FALSE(Load(bytes));
    EXPECT_EQ(resolve_calls, 1) << "not after a failed load";
}

// Stands in for the texture creator and checks that it is handed the PNG bytes of the page. The
// slot 40 differs from the page number 0, so a rebound entry can be told from an untouched one.
int32_t FakeTexture(const uint8_t* data, uint32_t size, uint32_t flags, std::string*) {
    EXPECT_EQ(std::memcmp(data, "\x89PNG", 4), 0);
    EXPECT_GT(size, 8u);
    EXPECT_EQ(flags, 1u);
    return 40;
}

TEST_F(Loading, PageEntriesAreFoundByOffsetAndRebound) {
    const std::vector<uint8_t>& bytes = FixtureContainer();
    ASSERT_TRUE(Load(bytes));
    TPageTable& table = Form_PageEntries();
    FormChunk tpag = FindChunk(bytes, "TPAG");
    ASSERT_EQ(table.entries.size(), GetU32(bytes, tpag.offset));
    // The list starts with its count, so +4 names entry 0 and +8 names entry 1.
    uint32_t second = GetU32(bytes, tpag.offset + 8);
    EXPECT_EQ(table.Find(second), &table.entries[1]);
    // Find matches the exact start of an entry; an offset inside one finds nothing.
    EXPECT_EQ(table.Find(second + 2), nullptr);
    EXPECT_EQ(table.entries[1].texture, 0) << "without textures the entries keep their page numbers";
    ASSERT_EQ(Form_TexturePages().size(), 1u);

    // The creator takes effect with the next load, which then replaces page numbers by texture
    // slots.
    TexturePages_SetCreator(FakeTexture);
    ASSERT_TRUE(Load(bytes));
    EXPECT_EQ(Form_TexturePages()[0].slot, 40);
    EXPECT_EQ(Form_PageEntries().entries[1].texture, 40);

    std::vector<uint8_t> spoiled = bytes;
    // The entry's page number is at +20. The container has a single page, number 0, so page 7 has
    // no slot to bind. The load logs this and still succeeds, and the entry keeps its 7.
    spoiled[second + 20] = 7;  // an entry naming a page that does not exist
    std::string log;
    ASSERT_TRUE(Load(spoiled, &log));
    EXPECT_NE(log.find("what!!!!\n"), std::string::npos);
    EXPECT_EQ(Form_PageEntries().entries[1].texture, 7);
}

// A debug-data container with texts, debug-information records and sources.
std::vector<uint8_t> DebugContainer() {
    ContainerWriter w;
    w.Begin("DBGI");
    w.U32(2);
    Symbol info = w.NewSymbol();
    w.Ref(info);
    // An entry of 0 has no record. It still counts, so the loaded list has two records, the second
    // of them 0.
    w.U32(0);
    w.Define(info);
    w.U32(1234);
    w.Begin("SCPT");
    w.U32(1);
    Symbol source = w.NewSymbol();
    w.Ref(source);
    w.Define(source);
    w.Text("x = 1;");
    // A tag that means nothing here. Unlike the game container, the debug data is still accepted
    // with an unknown chunk in it.
    w.Begin("JUNK");
    w.U32(0);
    w.Begin("STRG");
    w.WriteStrings();
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(w.Finish(&out, &error)) << error;
    return out;
}

TEST_F(Loading, TheGameFileBringsItsOptionsIniAndDebugData) {
    std::string dir = System_MakeTempDirectory("data-test");
    ASSERT_FALSE(dir.empty());
    std::string game = dir + "game.hgd";
    WriteBytes(game, FixtureContainer());
    {
        // The text covers Windows line ends, spaces around '=', a comment after a value, and a key
        // in a section other than [DEFAULT].
        std::string ini = "[DEFAULT]\r\nDebug=1\r\nOrientPortrait = 0 ; no portrait\r\n[OTHER]\r\nTrace=1\r\n";
        WriteBytes(dir + "options.ini", std::vector<uint8_t>(ini.begin(), ini.end()));
    }
    // The debug data is looked for beside the game file, under the same name with another
    // extension.
    WriteBytes(dir + "game.zbdebug", DebugContainer());

    WorkingDirectory_Reset();
    testing::internal::CaptureStdout();
    // The three steps build on each other in this order, and && stops at the first one that fails.
    bool ok = RunnerLoadGame(game.c_str()) && Form_PreLoad() && LoadGameData();
    // The capture is ended before ASSERT_TRUE can leave the test. Google Test allows one capture
    // of stdout at a time, so one left open would break the next.
    std::string log = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << Form_LoadError();
    // The working directory is taken from the name as given, before the name
    // is echoed.
    std::string rule(73, '#');
    EXPECT_NE(log.find("RunnerLoadGame: " + game + "\n" + rule + "\n####!!!!$$$$$$ pwd - " + dir + "\n" + rule +
                       "\nRunnerLoadGame() - " + game + "\nChecking if INIFile " + dir +
                       "options.ini Exists\n" + dir + "options.ini file contents: [DEFAULT]"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Reading File " + game + "\nLoaded File " + game + "\nIFF wad found\n"), std::string::npos);
    EXPECT_TRUE(Options_Ini.debugGiven);
    EXPECT_TRUE(Options_Ini.debug);
    EXPECT_FALSE(Options_Ini.orientPortrait);
    // The file does not name this option, so it keeps its default, which is on.
    EXPECT_TRUE(Options_Ini.orientLandscape);
    EXPECT_FALSE(Options_Ini.traceGiven) << "Trace stands in another section";
    ASSERT_NE(Form_OptionsIniText(), nullptr);

    const DebugData* debug = Form_DebugData();
    ASSERT_NE(debug, nullptr);
    EXPECT_EQ(debug->infoRecords.size(), 2u);
    EXPECT_EQ(debug->infoRecords[1], 0u);
    ASSERT_EQ(debug->scriptSources.size(), 1u);
    EXPECT_EQ(debug->scriptSources[0].View(), "x = 1;");

    // A spoiled debug-data file is refused on its own; the game still loads.
    std::vector<uint8_t> spoiled = DebugContainer();
    // The length word at 4 no longer fits the size of the file.
    SetU32(spoiled, 4, 3);
    WriteBytes(dir + "game.zbdebug", spoiled);
    testing::internal::CaptureStdout();
    ok = RunnerLoadGame(game.c_str()) && Form_PreLoad() && LoadGameData();
    log = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(ok);
    // The debug data of the first load must not survive a second load that refuses its own.
    EXPECT_EQ(Form_DebugData(), nullptr);
    EXPECT_NE(log.find("Debug data " + dir + "game.zbdebug refused: the length word of the debug data (3)"),
              std::string::npos)
        << log;

    // A file that cannot be read.
    testing::internal::CaptureStdout();
    ok = RunnerLoadGame((dir + "missing.hgd").c_str());
    log = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(ok);
    EXPECT_NE(log.find("FAILED to load File " + dir + "missing.hgd\n"), std::string::npos);
    // The container of the load before is dropped as well, so a failed start leaves no old game
    // behind.
    EXPECT_EQ(Form_Container().size, 0u);
    System_RemoveTree(dir);
}

TEST_F(Loading, StartupFileNamesFollowTheGameFilesName) {
    EXPECT_EQ(DebugData_FileName("/a/b/game.hgd"), "/a/b/game.zbdebug");
    EXPECT_EQ(DebugData_FileName("/a/b/game"), "");
    EXPECT_EQ(DebugData_FileName("/a.b/game"), "") << "a folder's '.' is not the file's";
    // The part after the last '.' is replaced, and earlier dots stay in the name.
    EXPECT_EQ(DebugData_FileName("game.v2.hgd"), "game.v2.zbdebug");

    // A name with no folder looks for no options.ini.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(RunnerLoadGame("no-such-file-here"));
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.find("INIFile"), std::string::npos);
    // Neither the line about looking for the file nor the one about not finding it may appear.
    EXPECT_EQ(log.find("!!!!No INI File"), std::string::npos);
}

}  // namespace
