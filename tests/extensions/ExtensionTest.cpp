// Extension packages from an EXTN chunk: reading and refusing chunks,
// preparation, lookups by name and id, calls of native functions, and the
// initialisation and finalisation functions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Support/Support_DLL.h"
#include "Linux/SystemM.h"
#include "tests/misc/BuiltinCall.h"

namespace {

// Builds EXTN chunks in memory, loads them through a FormReader and checks what the extension
// registry then offers. ExtnBuilder appends to one buffer and hands out container offsets, so a
// record is written before whatever points to it, and the package list at the front is patched
// last. After Load, Extension_Prepare comes before lookups by name or id, and then initialisation,
// calls and finalisation. The registry, the loaded libraries and the last error are global, so the
// fixture resets them around each test.
constexpr uint32_t BODY_START = 16;  // "FORM", its length, "EXTN", its size

// Builds a game-data container with one EXTN chunk. Offsets are container
// offsets; texts carry their length word before them.
class ExtnBuilder {
public:
    uint32_t Here() const { return BODY_START + static_cast<uint32_t>(body.size()); }
    // Appends the value low byte first, so 0x0102 becomes 02 01 00 00, and returns the offset of
    // its first byte. A record's offset is therefore the result of its first Word call.
    uint32_t Word(uint32_t value) {
        uint32_t at = Here();
        for (int i = 0; i < 4; i++) body.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return at;
    }
    // Overwrites a word already written and never grows the body; `at` is a container offset, as
    // returned by Word, not an index into the body.
    void Patch(uint32_t at, uint32_t value) {
        for (int i = 0; i < 4; i++) body[at - BODY_START + i] = static_cast<uint8_t>(value >> (8 * i));
    }
    // Returns the offset of the first character, past the length word. The length leaves out the
    // closing zero, and padding keeps later words aligned: "nope" has length 4 but takes 8 bytes
    // after its length word.
    uint32_t Text(const std::string& text) {
        Word(static_cast<uint32_t>(text.size()));
        uint32_t at = Here();
        body.insert(body.end(), text.begin(), text.end());
        body.push_back(0);
        while (body.size() % 4) body.push_back(0);
        return at;
    }
    struct Function {
        std::string name, external;
        int32_t id, convention, result;
        std::vector<int32_t> types;
    };
    uint32_t FunctionRecord(const Function& f) {
        // Both texts go in before the record starts, since text written later would land between
        // its words. The record then holds name, id, convention, result, external name and type
        // count at +0 to +20, with the types from +24.
        uint32_t name = Text(f.name), external = Text(f.external);
        uint32_t at = Word(name);
        Word(static_cast<uint32_t>(f.id));
        Word(static_cast<uint32_t>(f.convention));
        Word(static_cast<uint32_t>(f.result));
        Word(external);
        Word(static_cast<uint32_t>(f.types.size()));
        for (int32_t t : f.types) Word(static_cast<uint32_t>(t));
        return at;
    }
    // The final name comes before the init name, both here and in the record; swapping them would
    // still load but run the wrong function at each end. The functions must already be written, as
    // only their offsets are stored.
    uint32_t FileRecord(const std::string& file, const std::string& final_name, const std::string& init_name,
                        int32_t kind, const std::vector<uint32_t>& functions) {
        uint32_t f = Text(file), fin = Text(final_name), ini = Text(init_name);
        uint32_t at = Word(f);
        Word(fin);
        Word(ini);
        Word(static_cast<uint32_t>(kind));
        Word(static_cast<uint32_t>(functions.size()));
        for (uint32_t o : functions) Word(o);
        return at;
    }
    uint32_t PackageRecord(const char* identity, const std::string& name, const std::vector<uint32_t>& files) {
        // A null identity is stored as offset 0, which differs from the offset of an empty text.
        uint32_t id = identity ? Text(identity) : 0, n = Text(name);
        uint32_t at = Word(id);
        Word(n);
        Word(static_cast<uint32_t>(files.size()));
        for (uint32_t o : files) Word(o);
        return at;
    }
    // The chunk body begins with the package list; call first, then patch.
    uint32_t List(uint32_t count) {
        // Slot i lies at the returned offset + 4 + 4 * i, so list + 4 is the first package and
        // list + 8 the second. A slot stays 0 until patched.
        uint32_t at = Word(count);
        for (uint32_t i = 0; i < count; i++) Word(0);
        return at;
    }
    std::vector<uint8_t> Container() const {
        std::vector<uint8_t> out;
        auto word = [&](uint32_t v) {
            for (int i = 0; i < 4; i++) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        out.insert(out.end(), {'F', 'O', 'R', 'M'});
        // The FORM length also counts the EXTN tag and its size word, hence the 8: an empty list
        // has a 4-byte body, giving 12 here and 4 for the chunk.
        word(static_cast<uint32_t>(body.size() + 8));
        out.insert(out.end(), {'E', 'X', 'T', 'N'});
        word(static_cast<uint32_t>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }
    std::vector<uint8_t> body;
};

// The image only points into the container, and callers pass temporaries that are gone before
// Extension_Prepare runs. Whatever the loader keeps for later must therefore be its own copy.
bool Load(const std::vector<uint8_t>& container, std::string* message = nullptr) {
    FormImage image{container.data(), static_cast<uint32_t>(container.size())};
    FormStatus status;
    FormChunk chunk{Form_Tag("EXTN"), BODY_START, static_cast<uint32_t>(container.size() - BODY_START)};
    FormReader reader = Form_ChunkReader(image, chunk, status);
    // Loading counts as successful only if the loader returns true and the reader recorded no
    // error on the way.
    bool ok = Extension_LoadChunk(reader) && status.Ok();
    if (message) *message = status.Message();
    return ok;
}

// Works only after Extension_Prepare, as the function is found by name. A failed call is reported
// as a test failure but does not stop the test.
double Counter(const char* name) {
    int32_t id = Extension_FindFunction(name);
    ScriptValue result{};
    EXPECT_TRUE(Extension_CallDll(id, 0, nullptr, &result)) << name;
    return result.real;
}

class Extensions : public testing::Test {
protected:
    void SetUp() override {
        Extension_Clear();
        Dll_Reset();
        Error_Reset();
    }
    void TearDown() override {
        Extension_Clear();
        Dll_Reset();
        Error_Reset();
        System_TakeQuit();
    }

    // One package with one library file and its functions; the package's
    // identity, and the init and final names, as the test asks.
    std::vector<uint8_t> LibraryPackage(const char* identity, const std::string& init_name) {
        ExtnBuilder b;
        uint32_t list = b.List(1);
        // Type 2 is a real and 1 a text, for results and arguments alike. Each id equals its
        // position here, so tests can call by number: 2 is lib_add, 5 is lib_greet.
        std::vector<uint32_t> functions = {
            b.FunctionRecord({"ext_init", "ext_init", 0, 12, 2, {}}),
            b.FunctionRecord({"ext_final", "ext_final", 1, 12, 2, {}}),
            b.FunctionRecord({"lib_add", "add_reals", 2, 12, 2, {2, 2}}),
            b.FunctionRecord({"init_count", "init_count", 3, 12, 2, {}}),
            b.FunctionRecord({"final_count", "final_count", 4, 0, 2, {}}),
            b.FunctionRecord({"lib_greet", "greet", 5, 12, 1, {1}}),
        };
        uint32_t file = b.FileRecord("testextlib.so", "ext_final", init_name, 1, functions);
        uint32_t package = b.PackageRecord(identity, "pkg", {file});
        b.Patch(list + 4, package);
        return b.Container();
    }
};

TEST_F(Extensions, AnEmptyChunkPreparesToNothing) {
    ExtnBuilder b;
    b.List(0);
    ASSERT_TRUE(Load(b.Container()));
    EXPECT_TRUE(Extension_Prepare());
    EXPECT_EQ(Extension_FindFunction("anything"), -1);
    // An unknown id gives -100, so it can't be confused with a function that takes no arguments;
    // an unknown name gives -1.
    EXPECT_EQ(Extension_GetArgCount(0), -100);
    EXPECT_TRUE(Extension_RunInit());
    EXPECT_TRUE(Extension_RunFinal());
    ScriptValue result{};
    EXPECT_FALSE(Extension_CallDll(1, 0, nullptr, &result));
}

TEST_F(Extensions, APackageRunsItsInitialisationAndFinalisation) {
    ASSERT_TRUE(Load(LibraryPackage(nullptr, "ext_init")));
    ASSERT_TRUE(Extension_Prepare());
    EXPECT_EQ(Extension_FindFunction("lib_add"), 2);
    EXPECT_EQ(Extension_GetArgCount(2), 2);
    EXPECT_EQ(Extension_GetArgCount(9), -100);
    char* name = Extension_GetFunctionName(5);
    EXPECT_STREQ(name, "lib_greet");
    // The name is handed over as an allocated string that the caller must release.
    Memory_Free(name);

    // The counts are static in the library and may carry over if it stays loaded between tests, so
    // the checks compare against these starting values instead of 0 and 1.
    double inits = Counter("init_count"), finals = Counter("final_count");
    EXPECT_TRUE(Extension_RunInit());
    EXPECT_EQ(Counter("init_count"), inits + 1);
    EXPECT_EQ(Counter("final_count"), finals);
    EXPECT_TRUE(Extension_RunFinal());
    EXPECT_EQ(Counter("final_count"), finals + 1);

    ScriptValue args[2] = {Real(2), Real(5)};
    ScriptValue result{};
    EXPECT_TRUE(Extension_CallDll(2, 2, args, &result));
    EXPECT_EQ(result.real, 7);
    ScriptValue text_arg[1] = {Text("ext")};
    // Extension_Call takes the function id plus 500000, so 500005 reaches id 5, lib_greet. 500099
    // would be id 99, which doesn't exist, and the call returns false.
    EXPECT_TRUE(Extension_Call(500005, nullptr, nullptr, 1, text_arg, &result));
    EXPECT_STREQ(Value_Text(&result), "hello, ext");
    Value_Free(&result);
    Value_Free(&text_arg[0]);
    EXPECT_FALSE(Extension_Call(500099, nullptr, nullptr, 0, nullptr, &result));
}

TEST_F(Extensions, AReservedPackageTakesNoPart) {
    // The same package as in the test above apart from its identity. It loads and prepares without
    // error, but its functions can't be found, and RunInit succeeds because nothing is left to
    // run.
    ASSERT_TRUE(Load(LibraryPackage("ZibboWorks", "ext_init")));
    ASSERT_TRUE(Extension_Prepare());
    EXPECT_EQ(Extension_FindFunction("lib_add"), -1);
    EXPECT_EQ(Extension_GetArgCount(2), -100);
    EXPECT_TRUE(Extension_RunInit());
}

TEST_F(Extensions, AMissingInitialisationFunctionStopsTheStart) {
    ASSERT_TRUE(Load(LibraryPackage(nullptr, "nope")));
    // A wrong init name does not stop preparation; it comes to light only when RunInit looks for
    // the function.
    ASSERT_TRUE(Extension_Prepare());
    EXPECT_FALSE(Extension_RunInit());
    EXPECT_EQ(LastError(), "Could not locate initialization function nope");
}

TEST_F(Extensions, ArgumentTypesBeyondSixteenReadAsReal) {
    ExtnBuilder b;
    uint32_t list = b.List(1);
    std::vector<int32_t> twenty(20, 1);
    uint32_t f = b.FunctionRecord({"wide", "", 0, 0, 1, twenty});
    uint32_t file = b.FileRecord("", "", "", 4, {f});
    b.Patch(list + 4, b.PackageRecord(nullptr, "p", {file}));
    ASSERT_TRUE(Load(b.Container()));
    ASSERT_TRUE(Extension_Prepare());
    EXPECT_EQ(Extension_GetArgCount(0), 20);
    // Preset to 9 to show that the call reports success and leaves the result untouched.
    ScriptValue result = Real(9);
    EXPECT_TRUE(Extension_CallDll(0, 0, nullptr, &result));  // a function that does nothing
    EXPECT_EQ(result.real, 9);
}

TEST_F(Extensions, BadChunksAreRefusedWhole) {
    struct Case {
        const char* what;
        std::vector<uint8_t> container;
    };
    std::vector<Case> cases;
    {
        ExtnBuilder b;
        // A thousand offsets would need 4000 bytes, but the body ends right after this count.
        b.Word(1000);  // more packages than the chunk holds
        cases.push_back({"package count", b.Container()});
    }
    {
        ExtnBuilder b;
        uint32_t list = b.List(1);
        b.Patch(list + 4, 0x7FFFFFF0u);
        cases.push_back({"package offset", b.Container()});
    }
    {
        ExtnBuilder b;
        uint32_t list = b.List(2);
        // A valid package comes first, so this case shows that one bad entry also discards the
        // good ones read before it.
        uint32_t good = b.PackageRecord(nullptr, "good", {});
        uint32_t bad = b.Word(0);
        b.Word(0);
        // Times four bytes per offset, this count wraps to 0xFFFFFFFC in 32 bits, so a bounds
        // check must not rely on that product.
        b.Word(0x7FFFFFFFu);  // file count
        b.Patch(list + 4, good);
        b.Patch(list + 8, bad);
        cases.push_back({"file count", b.Container()});
    }
    {
        ExtnBuilder b;
        uint32_t list = b.List(1);
        uint32_t f = b.FunctionRecord({"f", "f", 0, 0, 2, {}});
        // The sixth word of the function record, at +20, is its type count.
        b.Patch(f + 20, 0xFFFFFFFFu);  // argument count -1
        uint32_t file = b.FileRecord("x", "", "", 4, {f});
        b.Patch(list + 4, b.PackageRecord(nullptr, "p", {file}));
        cases.push_back({"argument count", b.Container()});
    }
    {
        ExtnBuilder b;
        uint32_t list = b.List(1);
        uint32_t p = b.PackageRecord(nullptr, "p", {});
        b.Patch(p + 4, 0x00FFFFFFu);  // the name's text lies outside the file
        b.Patch(list + 4, p);
        cases.push_back({"text offset", b.Container()});
    }
    for (const Case& c : cases) {
        std::string message;
        EXPECT_FALSE(Load(c.container, &message)) << c.what;
        EXPECT_FALSE(message.empty()) << c.what;
        // Nothing is cleared between cases, so a package left behind by one refused chunk would
        // also show up in the next.
        EXPECT_EQ(Extension_PackageCount(), 0) << c.what;
        EXPECT_EQ(Extension_FindFunction("f"), -1) << c.what;
    }
}

}  // namespace
