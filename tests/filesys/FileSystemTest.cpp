/*
 * Calls the runtime's file, folder, search, file name, command line, process and registry
 * built-ins by name, as a game would, and compares their answers with real files on disk. Tests
 * put files into the bundle and save folders of a FileTestArea, run a built-in through Call,
 * CallReal or CallText, then look at the folders directly. The built-in table, the registry values
 * and the open search are shared by the whole process, so the fixture resets them around each
 * test. Registry_Clear also serves inside tests as the start of a new run, because it drops the
 * loaded values but not the stored ones.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "Files/Function/Function_File.h"
#include "Files/Run/Run_Startup.h"
#include "tests/files/FileTestArea.h"

namespace {

class FileSystem : public testing::Test {
protected:
    // The table is emptied before registering, so entries left by an earlier test can't shift the
    // indexes that the order test pins.
    void SetUp() override {
        Error_Reset();
        BuiltinFunction_Free();
        File_RegisterBuiltins();
        Registry_Clear();
    }
    void TearDown() override {
        // The search is closed through the built-in table, so this has to come before
        // BuiltinFunction_Free.
        Call("file_find_close");
        Registry_Clear();
        File_ResetTables();
        BuiltinFunction_Free();
        Error_Reset();
    }

    // Collects a whole search in the order the runtime gives it; no match gives an empty list.
    std::vector<std::string> FindAll(const char* mask, double attributes) {
        std::vector<std::string> names;
        // An empty name marks the end. file_find_next takes no arguments: it carries on the search
        // that file_find_first began.
        for (std::string name = CallText("file_find_first", {Text(mask), Real(attributes)}); !name.empty();
             name = CallText("file_find_next"))
            names.push_back(name);
        Call("file_find_close");
        return names;
    }

    // As a member, the area exists before SetUp and outlives TearDown, so its folders are there
    // for the whole reset.
    FileTestArea area;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(FileSystem, RegisteredInTheDesignedOrderBetweenLegacyFilesAndIni) {
    // The indexes are fixed numbers: this block runs from 32 to 63, and ini_open_from_string
    // follows at 64. A built-in added or removed inside the block moves every later index, and
    // these numbers with it.
    EXPECT_EQ(BuiltinFunction_Find("file_writeln"), 31);
    EXPECT_EQ(BuiltinFunction_Find("file_exists"), 32);
    EXPECT_EQ(BuiltinFunction_Find("environment_get_variable"), 52);
    EXPECT_EQ(BuiltinFunction_Find("registry_set_root"), 63);
    EXPECT_EQ(BuiltinFunction_Find("ini_open_from_string"), 64);
    EXPECT_EQ(BuiltinFunction_Find("http_post_string"), 75);
    EXPECT_EQ(BuiltinFunction_Find("json_decode"), 78);
    EXPECT_EQ(BuiltinFunction_Get(BuiltinFunction_Find("file_attributes"))->argumentCount, 2);
    EXPECT_EQ(BuiltinFunction_Get(BuiltinFunction_Find("execute_program"))->argumentCount, 3);
}

TEST_F(FileSystem, ExistsDeleteRenameStayInTheirAreas) {
    area.Put(area.bundle + "b.txt", "bundle");
    area.Put(area.save + "s.txt", "save");
    EXPECT_EQ(CallReal("file_exists", {Text("b.txt")}), 1);
    EXPECT_EQ(CallReal("file_exists", {Text("s.txt")}), 1);
    EXPECT_EQ(CallReal("file_exists", {Text("none.txt")}), 0);
    // A path with a parent step answers 0, although s.txt was just found by its plain name.
    EXPECT_EQ(CallReal("file_exists", {Text("../Game/s.txt")}), 0);

    // Only save-area files are deleted.
    EXPECT_EQ(CallReal("file_delete", {Text("b.txt")}), 0);
    EXPECT_TRUE(FileTestArea::Exists(area.bundle + "b.txt"));
    EXPECT_EQ(CallReal("file_delete", {Text("../bundle/b.txt")}), 0);
    EXPECT_TRUE(FileTestArea::Exists(area.bundle + "b.txt"));

    // Rename and delete answer 1 for done and 0 for refused; file_copy uses 0 and -1 instead.
    EXPECT_EQ(CallReal("file_rename", {Text("s.txt"), Text("t.txt")}), 1);
    EXPECT_EQ(FileTestArea::Get(area.save + "t.txt"), "save");
    // The source exists only in the bundle, which rename does not touch.
    EXPECT_EQ(CallReal("file_rename", {Text("b.txt"), Text("c.txt")}), 0);
    // An absolute target is refused too, and the source has to stay where it was.
    EXPECT_EQ(CallReal("file_rename", {Text("t.txt"), Text("/tmp/escaped.txt")}), 0);
    EXPECT_TRUE(FileTestArea::Exists(area.save + "t.txt"));

    // Renaming never replaces another file.
    area.Put(area.save + "other.txt", "keep me");
    EXPECT_EQ(CallReal("file_rename", {Text("t.txt"), Text("other.txt")}), 0);
    EXPECT_EQ(FileTestArea::Get(area.save + "other.txt"), "keep me");
    EXPECT_EQ(FileTestArea::Get(area.save + "t.txt"), "save");

    EXPECT_EQ(CallReal("file_delete", {Text("t.txt")}), 1);
    EXPECT_FALSE(FileTestArea::Exists(area.save + "t.txt"));
}

TEST_F(FileSystem, CopyReadsEitherAreaAndWritesTheSaveArea) {
    std::string big(10000, 'x');
    // One odd byte in the middle shows up blocks that are lost, repeated or swapped, which 10000
    // equal characters would hide.
    big[5000] = 'y';
    area.Put(area.bundle + "big.bin", big);
    EXPECT_EQ(CallReal("file_copy", {Text("big.bin"), Text("copy.bin")}), 0);
    // Compared with == inside EXPECT_TRUE, so a failure doesn't print both 10000-byte texts.
    EXPECT_TRUE(FileTestArea::Get(area.save + "copy.bin") == big);
    EXPECT_EQ(CallReal("file_copy", {Text("missing"), Text("x")}), -1);
    EXPECT_EQ(CallReal("file_copy", {Text("big.bin"), Text("nodir/x.bin")}), -1);  // no parents are made
    EXPECT_EQ(CallReal("file_copy", {Text("big.bin"), Text("../escape.bin")}), -1);
    EXPECT_FALSE(FileTestArea::Exists(area.data + "/escape.bin"));
    // A copy onto itself keeps the file whole.
    EXPECT_EQ(CallReal("file_copy", {Text("copy.bin"), Text("COPY.bin")}), 0);
    // Emptying the target before reading the source would lose the content here, since both names
    // lead to one file despite their case.
    EXPECT_TRUE(FileTestArea::Get(area.save + "copy.bin") == big);
}

TEST_F(FileSystem, DirectoriesAreMadeInTheSaveArea) {
    // All three levels are made in one call, unlike file_copy, which fails when the target's
    // folder is missing.
    Call("directory_create", {Text("a/b/c")});
    EXPECT_TRUE(FileTestArea::Exists(area.save + "a/b/c"));
    // A backslash in the path counts as a separator.
    EXPECT_EQ(CallReal("directory_exists", {Text("a\\b")}), 1);
    // Made directly on disk, since directory_create writes to the save area; directory_exists has
    // to look in both areas.
    System_MakeDirectories(area.bundle + "levels");
    EXPECT_EQ(CallReal("directory_exists", {Text("levels")}), 1);
    EXPECT_EQ(CallReal("directory_exists", {Text("nothing")}), 0);
    Call("directory_create", {Text("../../outside")});
    EXPECT_FALSE(FileTestArea::Exists(area.root + "outside"));
}

TEST_F(FileSystem, SearchesByAttributeAndListsEachNameOnce) {
    area.Put(area.save + "a.txt", "1");
    area.Put(area.save + "both.txt", "1");
    area.Put(area.bundle + "both.txt", "2");
    area.Put(area.bundle + "c.TXT", "3");
    area.Put(area.save + "ro.txt", "4");
    chmod((area.save + "ro.txt").c_str(), 0444);
    area.Put(area.save + "other.dat", "5");
    System_MakeDirectories(area.save + "dir.txt");
    // Save-area names come first in sorted order, then the bundle names not yet listed, so
    // both.txt appears once. The mask ignores case, which lets c.TXT match. Attribute 0 includes
    // the read-only file but leaves out the folder dir.txt.
    EXPECT_EQ(FindAll("*.txt", 0), (Names{"a.txt", "both.txt", "ro.txt", "c.TXT"}));
    // 16 adds folders to the files, while 1 in the next search narrows the list to read-only
    // files.
    EXPECT_EQ(FindAll("*.txt", 16), (Names{"a.txt", "both.txt", "dir.txt", "ro.txt", "c.TXT"}));
    EXPECT_EQ(FindAll("*.txt", 1), (Names{"ro.txt"}));
    EXPECT_EQ(FindAll("*.*", 0), (Names{"a.txt", "both.txt", "other.dat", "ro.txt", "c.TXT"}));
    EXPECT_EQ(FindAll("nomatch*", 0), Names{});
    EXPECT_EQ(FindAll("../*", 0), Names{});
    // Past the last name, and after closing, the next name is empty.
    EXPECT_EQ(CallText("file_find_first", {Text("a.*"), Real(0)}), "a.txt");
    EXPECT_EQ(CallText("file_find_next"), "");
    EXPECT_EQ(CallText("file_find_next"), "");
    EXPECT_EQ(CallReal("file_attributes", {Text("a.txt"), Real(0)}), 0);
}

TEST_F(FileSystem, FileNamesAreTakenApart) {
    // The path and dir forms differ only at a doubled separator: filename_path drops the last
    // backslash and keeps the one before it, filename_dir drops both. A bare name has an empty
    // path.
    struct Case {
        const char* builtin;
        const char* path;
        const char* expected;
    } cases[] = {
        {"filename_path", "C:\\games\\save\\slot1.ini", "C:\\games\\save"},
        {"filename_dir", "C:\\games\\save\\slot1.ini", "C:\\games\\save"},
        {"filename_path", "C:\\games\\save\\\\slot1.ini", "C:\\games\\save\\"},
        {"filename_dir", "C:\\games\\save\\\\slot1.ini", "C:\\games\\save"},
        {"filename_name", "C:\\games\\save\\slot1.ini", "slot1.ini"},
        {"filename_drive", "C:\\games\\save\\slot1.ini", "C:"},
        {"filename_ext", "C:\\games\\save\\slot1.ini", ".ini"},
        {"filename_path", "bare.txt", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CallText(c.builtin, {Text(c.path)}), c.expected) << c.builtin << " " << c.path;
    // A name without an extension gets the missing dot. With an old extension, everything from its
    // dot on is replaced by the new text as given, so "notes.old" with "txt" becomes "notestxt".
    EXPECT_EQ(CallText("filename_change_ext", {Text("notes"), Text("txt")}), "notes.txt");
    EXPECT_EQ(CallText("filename_change_ext", {Text("notes.old"), Text(".txt")}), "notes.txt");
    EXPECT_EQ(CallText("filename_change_ext", {Text("notes.old"), Text("txt")}), "notestxt");
    // An extension that is a number, not a text, gives an empty result.
    EXPECT_EQ(CallText("filename_change_ext", {Text("notes.old"), Real(1)}), "");
}

TEST_F(FileSystem, ParametersAndEnvironment) {
    // The command line belongs to the whole process, so it is kept here and put back once the
    // parameter checks are done.
    std::string old = Startup_FullCommandLine();
    Startup_SetCommandLine("/usr/games/hollin -debug \"a b\"");
    // The program itself counts, so the three parameters have indexes 0 to 2. Quotes hold "a b"
    // together and are removed; an index outside the range gives an empty text.
    EXPECT_EQ(CallReal("parameter_count"), 3);
    EXPECT_EQ(CallText("parameter_string", {Real(0)}), "/usr/games/hollin");
    EXPECT_EQ(CallText("parameter_string", {Real(2)}), "a b");
    EXPECT_EQ(CallText("parameter_string", {Real(3)}), "");
    EXPECT_EQ(CallText("parameter_string", {Real(-1)}), "");
    Startup_SetCommandLine("/usr/games/hollin");
    EXPECT_EQ(CallReal("parameter_count"), 1);
    Startup_SetCommandLine(old.c_str());
    setenv("HOLLIN_TEST_VARIABLE", "value 1", 1);
    EXPECT_EQ(CallText("environment_get_variable", {Text("HOLLIN_TEST_VARIABLE")}), "value 1");
    EXPECT_EQ(CallText("environment_get_variable", {Text("HOLLIN_NO_SUCH_VARIABLE")}), "");
}

TEST_F(FileSystem, ProgramsGetTheirArgumentsWithoutAShell) {
    // touch runs in the current directory; the text is split into arguments
    // and never read by a shell, so the $( ) makes no other program run.
    EXPECT_EQ(CallReal("execute_program", {Text("touch"), Text("\"a b.txt\" c.txt $(touch pwned) ;x"), Real(1)}), 0);
    // The files are looked for right after the call, so with 1 as its last argument
    // execute_program must not return before the program has ended.
    EXPECT_TRUE(FileTestArea::Exists(area.current + "a b.txt"));
    EXPECT_TRUE(FileTestArea::Exists(area.current + "c.txt"));
    EXPECT_TRUE(FileTestArea::Exists(area.current + "$(touch"));
    EXPECT_TRUE(FileTestArea::Exists(area.current + "pwned)"));
    // A shell would have run the inner touch and made this file; plain splitting gives "$(touch"
    // and "pwned)" instead.
    EXPECT_FALSE(FileTestArea::Exists(area.current + "pwned"));
    EXPECT_TRUE(FileTestArea::Exists(area.current + ";x"));
    // Our open files stay ours: the program sees none but the standard ones.
    int kept = open(area.root.c_str(), O_RDONLY);
    // dup2 gives a known number to search for, and its copy is not marked close-on-exec, so it
    // would reach the program unless the runtime keeps it back.
    ASSERT_GE(dup2(kept, 57), 0);
    // The shell is the named program here, and the quotes hand it the whole command as one
    // argument after -c.
    EXPECT_EQ(CallReal("execute_program", {Text("sh"), Text("-c \"ls /proc/self/fd > fds.txt\""), Real(1)}), 0);
    std::string fds = FileTestArea::Get(area.current + "fds.txt");
    // Finding descriptor 2 proves that the listing worked; an empty file would pass the check for
    // 57 as well.
    EXPECT_NE(fds.find("2\n"), std::string::npos) << fds;
    EXPECT_EQ(fds.find("57"), std::string::npos) << fds;
    close(57);
    close(kept);
    EXPECT_EQ(CallReal("execute_program", {Text("/no/such/program"), Text(""), Real(1)}), -1);
    EXPECT_EQ(CallReal("execute_program", {Text(""), Text(""), Real(0)}), -1);
    EXPECT_EQ(CallReal("execute_shell", {Text("-h"), Text("")}), -1);
}

TEST_F(FileSystem, RegistryKeysIgnoreCaseAndLastAcrossRuns) {
    Call("registry_write_real", {Text("Volume"), Real(0.5)});
    // A real is readable as text with six decimals, so 0.5 comes back as "0.500000".
    EXPECT_EQ(CallText("registry_read_string", {Text("VOLUME")}), "0.500000");
    EXPECT_EQ(CallReal("registry_read_real", {Text("volume")}), 0.5);
    EXPECT_EQ(CallReal("registry_exists", {Text("volume")}), 1);
    EXPECT_EQ(CallText("registry_read_string", {Text("missing")}), "");
    EXPECT_EQ(CallReal("registry_read_real", {Text("missing")}), 0);
    EXPECT_EQ(CallReal("registry_exists", {Text("missing")}), 0);
    // Texts the INI form would misread come back exactly.
    const char* awkward = "a=b [x] ; #c \"q\" 100%\r\nnext";
    Call("registry_write_string", {Text("key = [odd]"), Text(awkward)});
    Call("registry_write_string_ext", {Text("k"), Text("v"), Text("w")});
    // The _ext forms store nothing: after the write the value is empty and the key does not exist.
    EXPECT_EQ(CallText("registry_read_string_ext", {Text("k"), Text("v")}), "");
    EXPECT_EQ(CallReal("registry_exists_ext", {Text("k"), Text("v")}), 0);

    // A new run reads the values from the save area.
    Registry_Clear();
    // The loaded values are gone, so this answer can only come from the store.
    EXPECT_EQ(CallReal("registry_read_real", {Text("VoLuMe")}), 0.5);
    EXPECT_EQ(CallText("registry_read_string", {Text("KEY = [ODD]")}), awkward);
    // Written in another case, this replaces the value of "Volume" and makes no second key.
    Call("registry_write_string", {Text("volume"), Text("0.25")});
    Registry_Clear();
    EXPECT_EQ(CallText("registry_read_string", {Text("Volume")}), "0.25");
}

// A run whose first registry built-in is a write keeps the keys that the
// runs before wrote: the store is read before it is written back.
TEST_F(FileSystem, TheFirstWriteOfARunKeepsTheKeysOfTheRunsBefore) {
    Call("registry_write_string", {Text("first"), Text("one")});
    // Ends the first run: "first" is now only in the store when the next write comes.
    Registry_Clear();
    Call("registry_write_string", {Text("second"), Text("two")});
    Registry_Clear();
    EXPECT_EQ(CallText("registry_read_string", {Text("first")}), "one");
    EXPECT_EQ(CallText("registry_read_string", {Text("second")}), "two");
}
