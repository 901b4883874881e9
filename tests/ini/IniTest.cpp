/*
 * Checks INI handling on two levels: IniFile objects used directly, and the ini_ built-ins with
 * the Ini_ functions, which share one currently open file. The usual path is to put bytes into the
 * save or bundle area, open the file, read or change it, close it, and compare the bytes on disk.
 * Parsed sections and keys sit in linked lists with the newest at the front, which is why expected
 * texts often run in reverse order. Changes stay in memory until the file is closed, flushed or
 * displaced by another open.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/IniFile.h"
#include "Files/Function/Function_File.h"
#include "tests/files/FileTestArea.h"

namespace {

class IniFiles : public testing::Test {
protected:
    // The error state, the room request and the table of built-ins are globals that outlive a
    // fixture, so they are put into a known state here. The ini_ names can be called once
    // File_RegisterBuiltins has filled the emptied table.
    void SetUp() override {
        Error_Reset();
        Run_RoomRequest = ROOM_REQUEST_NONE;
        BuiltinFunction_Free();
        File_RegisterBuiltins();
    }
    void TearDown() override {
        // Ini_Close hands over the file's text, which the caller must free. Closing also writes a
        // changed file, so it has to happen while area still exists; as a member, area is
        // destroyed after TearDown.
        Memory_Free(Ini_Close());
        File_ResetTables();
        BuiltinFunction_Free();
        Error_Reset();
        Run_RoomRequest = ROOM_REQUEST_NONE;
        System_TakeQuit();
    }

    // Every section with its keys in list order: "[a] x=1 y=2 [b] ...".
    static std::string Layout(const IniFile& ini) {
        std::string text;
        // Walks the lists as they stand, without sorting or merging, so the text shows the order
        // in which a lookup meets the entries.
        for (IniSection* s = ini.Sections(); s; s = s->next) {
            text += "[" + std::string(s->name) + "]";
            for (IniKey* k = s->keys; k; k = k->next) text += " " + std::string(k->name) + "=" + k->value;
            // The blank follows the last section too: one section gives "[a] k=1 " with a blank at
            // the end, and a file without sections gives the empty text.
            text += " ";
        }
        return text;
    }

    // The layout of a file holding exactly these bytes.
    std::string ParsedLayout(const std::string& bytes) {
        // Goes through a real file, so the loading of the bytes is tested along with the parsing.
        // Each call overwrites the file of the call before.
        area.Put(area.save + "case.ini", bytes);
        IniFile ini;
        ini.Open("case.ini", false);
        return Layout(ini);
    }

    FileTestArea area;
};

}  // namespace

TEST_F(IniFiles, ReadingRules) {
    struct Case {
        const char* what;
        // A std::string, because the UTF-16 case holds zero bytes and needs its length of 14
        // given. There the section name, the key name and the value each begin with a zero byte,
        // so Layout sees three empty C strings and gives "[] = ".
        std::string text;
        std::string layout;  // newest first, as the lists hold it
    } cases[] = {
        {"keys before the first section are ignored", "x=0\n[a]\nk=1", "[a] k=1 "},
        {"repeated sections stay apart", "[a]\nx=1\n[a]\nx=2", "[a] x=2 [a] x=1 "},
        {"blanks and a comment end a value", "[s]\nk = v  ; note\nj=w#c\n", "[s] j=w k=v "},
        {"quotes keep ';' and blanks and drop the rest of the line", "[s]\nk='a;b'  junk\nj=\" q \"\n",
         "[s] j= q  k=a;b "},
        {"an unclosed quote ends at the line end", "[s]\nk=\"open\r\nj=2", "[s] j=2 k=open "},
        {"an unclosed quote loses the blanks at the line end", "[s]\nk=\" open \t\nj=2", "[s] j=2 k= open "},
        {"no value on the key's line is the empty value", "[s]\nk=\nj=2", "[s] j=2 k= "},
        {"the same with CR LF and blanks", "[s]\r\nk= \t\r\nj=2\r\n", "[s] j=2 k= "},
        {"a comment after '=' leaves the empty value", "[s]\nk=  ; c\nj=1", "[s] j=1 k= "},
        {"'=' as the last byte gives the empty value", "[s]\nk=", "[s] k= "},
        {"a comment line ended by LF alone", "[s]\n# note\nk=1", "[s] k=1 "},
        {"a comment line ended by CR LF", "[s]\r\n; note\r\nk=1\r\n", "[s] k=1 "},
        {"the byte-order mark is passed", "\xEF\xBB\xBF[s]\nk=1", "[s] k=1 "},
        {"CR LF line ends", "[s]\r\nk=v\r\n\r\n[t]\r\nm=n\r\n", "[t] m=n [s] k=v "},
        {"a line without '=' joins the next key's name", "[s]\nlong\nk=1", "[s] long\nk=1 "},
        {"the empty key name", "[s]\n=v", "[s] =v "},
        {"a '[' without ']' ends the reading", "[s]\nk=1\n[t\nj=2", "[s] k=1 "},
        {"no section at all", "k=1\nj=2", ""},
        {"rest of the header line starts a key", "[s] k=1\nj=2", "[s] j=2 k=1 "},
        {"section names are taken as written", "[ a b ]\nk=1", "[ a b ] k=1 "},
        {"UTF-16 is read as bytes", std::string("[\0s\0]\0\n\0k\0=\0" "1\0", 14), "[] = "},
    };
    // For example, "k='a;b'  junk" gives a;b, since the closing quote ends the value; the next
    // line's j then goes in front of k, so the layout is "[s] j= q  k=a;b ".
    for (const Case& c : cases) EXPECT_EQ(ParsedLayout(c.text), c.layout) << c.what;
}

TEST_F(IniFiles, AnEmptyValueWrittenIsReadBack) {
    Call("ini_open", {Text("empty.ini")});
    Call("ini_write_string", {Text("s"), Text("k"), Text("")});
    Call("ini_write_string", {Text("s"), Text("j"), Text("2")});
    Call("ini_close");
    Call("ini_open", {Text("empty.ini")});
    EXPECT_EQ(CallReal("ini_key_exists", {Text("s"), Text("k")}), 1);
    // The third argument is the answer for an absent key. Getting the empty text instead of
    // "default" shows that an empty value and a missing key are kept apart.
    EXPECT_EQ(CallText("ini_read_string", {Text("s"), Text("k"), Text("default")}), "");
    EXPECT_EQ(CallText("ini_read_string", {Text("s"), Text("j"), Text("default")}), "2");
    Call("ini_close");
}

// Values that reading would change are written between quotes; the game's
// own texts (a message ending in a blank) among them.
TEST_F(IniFiles, EveryValueWrittenReadsBackAsItWas) {
    // Quotes are added for a ';' or '#', for blanks or tabs at either end, and for a quote at the
    // start. Double quotes are the rule; a value that itself holds double quotes gets single ones.
    // An apostrophe inside a word, a '=' or a '[' needs none.
    struct Case {
        const char* value;
        const char* line;  // as written
    } cases[] = {
        {"a;b", "k=\"a;b\""},
        {" padded ", "k=\" padded \""},
        {"'quoted'", "k=\"'quoted'\""},
        {"\"double\"", "k='\"double\"'"},
        {"#1", "k=\"#1\""},
        {"HEADSHOT kills: ", "k=\"HEADSHOT kills: \""},
        {"\tlead", "k=\"\tlead\""},
        {"   ", "k=\"   \""},
        {"say \"hi\"; now", "k='say \"hi\"; now'"},
        {"plain words", "k=plain words"},
        {"it's", "k=it's"},
        {"[not a section]", "k=[not a section]"},
        {"a=b", "k=a=b"},
        {"", "k="},
    };
    // From the second round on the file already holds k, so the write must replace the value. A
    // second k line would break the comparison of the whole file.
    for (const Case& c : cases) {
        Call("ini_open", {Text("values.ini")});
        Call("ini_write_string", {Text("s"), Text("k"), Text(c.value)});
        Call("ini_close");
        EXPECT_EQ(area.Get(area.save + "values.ini"), "[s]\r\n" + std::string(c.line) + "\r\n") << c.value;
        Call("ini_open", {Text("values.ini")});
        EXPECT_EQ(CallText("ini_read_string", {Text("s"), Text("k"), Text("default")}), c.value);
        Call("ini_close");
    }
    // A line break cannot stand in a value: it is written as a blank, and
    // no key or section of the value's making appears.
    Call("ini_open", {Text("values.ini")});
    // CR and LF become one blank each, so every CR LF in the value turns into two blanks in the
    // text read back.
    Call("ini_write_string", {Text("s"), Text("k"), Text("one\r\n[s]\r\nj=2")});
    Call("ini_close");
    Call("ini_open", {Text("values.ini")});
    EXPECT_EQ(CallText("ini_read_string", {Text("s"), Text("k"), Text("default")}), "one  [s]  j=2");
    EXPECT_EQ(CallReal("ini_key_exists", {Text("s"), Text("j")}), 0);
    Call("ini_close");
}

TEST_F(IniFiles, LookupsTakeTheNewestAndCompareCase) {
    IniFile ini;
    // The second [a] is the newer one and stands in front, so a lookup of x meets 2 before 1.
    ini.OpenFromString("[a]\nx=1\n[a]\nx=2\n[Save]\nn= 42abc\nm=-7.5e1x");
    EXPECT_STREQ(ini.ReadString("a", "x", "d"), "2");
    EXPECT_STREQ(ini.ReadString("save", "n", "d"), "d") << "names compare case-sensitively";
    // The blank after '=' is dropped and the number ends at the first character that cannot belong
    // to it, so " 42abc" reads as 42.
    EXPECT_EQ(ini.ReadInt("Save", "n", 5), 42);
    EXPECT_EQ(ini.ReadInt("Save", "missing", 5), 5);
    // Deletes one section of that name, the newest. The older [a] then comes to light and x reads
    // as 1.
    EXPECT_TRUE(ini.DeleteSection("a"));
    EXPECT_STREQ(ini.ReadString("a", "x", "d"), "1");
    EXPECT_TRUE(ini.IsChanged());
    EXPECT_EQ(Ini_TextToReal("-7.5e1x"), -75);
    EXPECT_EQ(Ini_TextToReal("  .5"), 0.5);
    // Text without a leading decimal number counts as 0. "0x10" is among them because reading
    // stops at the x; strtod would take it as hexadecimal 16.
    for (const char* not_a_number : {"abc", "", "-", ".", "0x10"}) EXPECT_EQ(Ini_TextToReal(not_a_number), 0) << not_a_number;
}

TEST_F(IniFiles, WritingPutsTheNewestFirstAndOnlyWhenChanged) {
    area.Put(area.save + "order.ini", "[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n");
    Call("ini_open", {Text("order.ini")});
    // The returned text follows the lists and so comes out reversed, even though the file on disk
    // keeps its old order.
    EXPECT_EQ(CallText("ini_close"), "[b]\r\nz=3\r\n[a]\r\ny=2\r\nx=1\r\n");
    EXPECT_EQ(area.Get(area.save + "order.ini"), "[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n") << "unchanged: not written";

    Call("ini_open", {Text("order.ini")});
    // Writing to an existing key leaves it in its place, so x stays behind y, while the new
    // section goes to the front. Reals are written with six decimals.
    Call("ini_write_string", {Text("a"), Text("x"), Text("1")});
    Call("ini_write_real", {Text("new"), Text("r"), Real(-0.5)});
    Call("ini_close");
    EXPECT_EQ(area.Get(area.save + "order.ini"), "[new]\r\nr=-0.500000\r\n[b]\r\nz=3\r\n[a]\r\ny=2\r\nx=1\r\n");

    // No file is left beside it by the replacement.
    std::vector<std::string> names;
    // Lists the whole directory, so a leftover is found whatever its name. With one name expected,
    // the order in which readdir returns entries does not matter.
    DIR* listing = opendir(area.save.c_str());
    while (dirent* entry = readdir(listing))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names.push_back(entry->d_name);
    closedir(listing);
    EXPECT_EQ(names, std::vector<std::string>{"order.ini"});
}

TEST_F(IniFiles, ReadsComeFromTheSaveAreaElseTheBundleAndWritesGoToTheSaveArea) {
    area.Put(area.bundle + "cfg.ini", "[s]\nk=bundle\n");
    Call("ini_open", {Text("cfg.ini")});
    EXPECT_EQ(CallText("ini_read_string", {Text("s"), Text("k"), Text("none")}), "bundle");
    // The file was read from the bundle, but the change goes to a new file in the save area,
    // written when the file is closed.
    Call("ini_write_string", {Text("s"), Text("k"), Text("save")});
    Call("ini_close");
    EXPECT_EQ(area.Get(area.bundle + "cfg.ini"), "[s]\nk=bundle\n");
    EXPECT_EQ(area.Get(area.save + "cfg.ini"), "[s]\r\nk=save\r\n");
    // Both areas now hold a cfg.ini, and the copy in the save area hides the one in the bundle.
    Call("ini_open", {Text("cfg.ini")});
    EXPECT_EQ(CallText("ini_read_string", {Text("s"), Text("k"), Text("none")}), "save");

    // A missing file opens empty and is made on the first write.
    Call("ini_open", {Text("slots/save_slot1.ini")});
    EXPECT_EQ(CallReal("ini_section_exists", {Text("save")}), 0);
    EXPECT_EQ(CallReal("ini_read_real", {Text("save"), Text("hp"), Real(9)}), 9);
    // The C++ functions work on the file that the built-in opened, so the two ways of access can
    // be mixed.
    Ini_WriteReal("save", "hp", 3);
    EXPECT_EQ(Ini_ReadReal("save", "hp", 0), 3);
    // A second open closes (and writes) the first.
    Ini_Open("other.ini");
    EXPECT_EQ(area.Get(area.save + "slots/save_slot1.ini"), "[save]\r\nhp=3.000000\r\n");
    // Opening a missing file creates nothing on disk; the file appears once there is a change to
    // write.
    EXPECT_FALSE(area.Exists(area.save + "other.ini"));
    EXPECT_FALSE(area.Exists(area.current + "slots")) << "no directories outside the save area";
    Ini_Open(nullptr);
    EXPECT_NE(Ini_Current(), nullptr) << "a null name changes nothing";
}

TEST_F(IniFiles, FlushCommandWritesAtOnce) {
    Call("ini_open", {Text("flush.ini")});
    Call("ini_write_string", {Text("s"), Text("k"), Text("v")});
    // A write to this section is a command and not data: the file is saved while it stays open,
    // and no such section is added.
    Call("ini_write_string", {Text("SYSTEM_COMMAND"), Text("INI_FILE_FLUSH"), Text("NOW")});
    EXPECT_EQ(area.Get(area.save + "flush.ini"), "[s]\r\nk=v\r\n");
    EXPECT_EQ(CallReal("ini_section_exists", {Text("SYSTEM_COMMAND")}), 0);
    // Other keys of the command section are swallowed as well, so the closing text shows no trace
    // of them.
    Call("ini_write_string", {Text("SYSTEM_COMMAND"), Text("OTHER"), Text("x")});
    EXPECT_EQ(CallText("ini_close"), "[s]\r\nk=v\r\n");
}

TEST_F(IniFiles, FilesFromTextsAreNeverWritten) {
    Call("ini_open_from_string", {Text("[a]\r\nk=v")});
    Call("ini_write_string", {Text("a"), Text("j"), Text("w")});
    EXPECT_EQ(CallText("ini_close"), "[a]\r\nj=w\r\nk=v\r\n");
    // Not even the save directory has come into being, since nothing in this test wrote a file.
    EXPECT_FALSE(area.Exists(area.save));
    EXPECT_EQ(CallText("ini_close"), "") << "nothing open";
}

TEST_F(IniFiles, MisuseIsReported) {
    CallText("ini_read_string", {Text("s"), Text("k"), Text("d")});
    EXPECT_TRUE(Reported("Trying to read from undefined INI file"));
    Call("ini_write_real", {Text("s"), Text("k"), Real(1)});
    EXPECT_TRUE(Reported("Trying to read from undefined INI file"));
    Call("ini_section_delete", {Text("s")});
    EXPECT_TRUE(Reported("Trying to change undefined INI file"));
    // The C++ function reports the missing file and still returns the caller's default.
    EXPECT_EQ(Ini_ReadReal("s", "k", 4), 4);
    EXPECT_TRUE(Reported("Trying to read from undefined INI file"));

    Call("ini_open_from_string", {Text("[s]\nk=v")});
    // With a file open, a wrong argument type gives the empty text or 0, not the default that was
    // passed.
    EXPECT_EQ(CallText("ini_read_string", {Text("s"), Real(1), Text("d")}), "");
    EXPECT_TRUE(Reported("ini_read_string wrong type of arguments"));
    EXPECT_EQ(CallReal("ini_read_real", {Text("s"), Text("k"), Text("d")}), 0);
    EXPECT_TRUE(Reported("ini_read_real wrong type of arguments"));
    Call("ini_write_string", {Text("s"), Text("k"), Real(2)});
    EXPECT_TRUE(Reported("Wrong argument types for ini_write_string"));
    Call("ini_write_real", {Text("s"), Text("k"), Text("2")});
    EXPECT_TRUE(Reported("Wrong argument types for ini_write_real"));
    // These three calls ignore a number without a report. The last one also leaves the current
    // file open, as the lookup of k below shows.
    Call("ini_key_delete", {Real(0), Real(0)});
    Call("ini_section_delete", {Real(0)});
    Call("ini_open_from_string", {Real(3)});
    EXPECT_EQ(CallReal("ini_key_exists", {Text("s"), Text("k")}), 1) << "arguments that are no texts change nothing";
    EXPECT_EQ(TakeReport(), "");

    // Unlike the calls above, ini_open with a number raises an error that aborts.
    Call("ini_open", {Real(1)});
    EXPECT_TRUE(Error_Aborting);
    EXPECT_TRUE(Reported("invalid parameter"));
}

TEST_F(IniFiles, AFailedWriteIsReportedAndLosesNothing) {
    area.Put(area.save + "keep.ini", "[s]\r\nk=old\r\n");
    Ini_Open("keep.ini");
    // A directory under the file's own name makes the write fail whatever rights the user running
    // the test has.
    mkdir((area.save + "blocked.ini").c_str(), 0755);
    IniFile blocked;
    blocked.Open("blocked.ini", false);
    blocked.WriteKey("s", "k", "v");
    bool failed = false;
    testing::internal::CaptureStderr();
    // Save returns the text even when the write fails, so it has to be freed in both cases; the
    // failure is told through the flag alone.
    Memory_Free(blocked.Save(&failed));
    std::string console = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(failed);
    EXPECT_EQ(console, "Failed to write the INI file " + area.save + "blocked.ini: Is a directory\n")
        << "the terminal hears of it, with the path and the reason";
    EXPECT_TRUE(blocked.IsChanged()) << "the changes are still to be written";
    EXPECT_EQ(area.Get(area.save + "keep.ini"), "[s]\r\nk=old\r\n");

    IniFile options;
    testing::internal::CaptureStdout();
    options.Open("keep.ini", true);
    // With true as the second argument, Open prints the name and the raw bytes, followed by one
    // more line feed.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "keep.ini file contents: [s]\r\nk=old\r\n\n");
    EXPECT_STREQ(options.ReadString("s", "k", ""), "old");
}
