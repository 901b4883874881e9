#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include <string>

#include "Files/Function/Function_File.h"
#include "tests/files/FileTestArea.h"

namespace {

class OpenFiles : public testing::Test {
protected:
    void SetUp() override {
        Error_Reset();
        BuiltinFunction_Free();
        File_RegisterBuiltins();
    }
    void TearDown() override {
        File_ResetTables();
        BuiltinFunction_Free();
        Error_Reset();
    }

    // Reads a whole text slot with file_text_read_string / file_text_readln
    // as a script would: the pieces joined by '|'.
    static std::string ReadAll(double slot) {
        std::string pieces;
        for (int guard = 0; guard < 100 && CallReal("file_text_eof", {Real(slot)}) == 0; guard++) {
            pieces += CallText("file_text_read_string", {Real(slot)}) + "|";
            CallText("file_text_readln", {Real(slot)});
        }
        return pieces;
    }

    FileTestArea area;
};

}  // namespace

TEST_F(OpenFiles, RegistrationFollowsTheDesignedOrder) {
    const char* order[] = {"file_bin_open", "file_bin_rewrite", "file_bin_close", "file_bin_position",
                           "file_bin_size", "file_bin_seek", "file_bin_read_byte", "file_bin_write_byte",
                           "file_text_open_from_string"};
    for (int i = 0; i < 9; i++) EXPECT_EQ(BuiltinFunction_Find(order[i]), i) << order[i];
    EXPECT_EQ(BuiltinFunction_Find("file_writeln"), 31);
    EXPECT_EQ(BuiltinFunction_Find("ini_open_from_string"), 64);
    EXPECT_EQ(BuiltinFunction_Find("ini_section_delete"), 74);
    EXPECT_EQ(BuiltinFunction_Find("json_decode"), 78);
    EXPECT_EQ(BuiltinFunction_Find("highscore_show"), 79);
    EXPECT_EQ(BuiltinFunction_Find("draw_highscore"), 91);
    EXPECT_EQ(BuiltinFunction_Count(), 92);
    EXPECT_EQ(BuiltinFunction_Get(BuiltinFunction_Find("file_bin_open"))->argumentCount, 2);
    EXPECT_EQ(BuiltinFunction_Get(BuiltinFunction_Find("file_eof"))->argumentCount, 0);
    EXPECT_EQ(BuiltinFunction_Get(BuiltinFunction_Find("highscore_show_ext"))->argumentCount, 7);
}

TEST_F(OpenFiles, TextReadsPreferTheSaveAreaAndWritesGoThere) {
    area.Put(area.bundle + "t.txt", "bundle");
    area.Put(area.save + "t.txt", "save");
    double slot = CallReal("file_text_open_read", {Text("t.txt")});
    EXPECT_EQ(CallText("file_text_read_string", {Real(slot)}), "save");
    Call("file_text_close", {Real(slot)});
    std::remove((area.save + "t.txt").c_str());
    slot = CallReal("file_text_open_read", {Text("t.txt")});
    EXPECT_EQ(CallText("file_text_read_string", {Real(slot)}), "bundle");
    Call("file_text_close", {Real(slot)});

    slot = CallReal("file_text_open_write", {Text("out\\w.txt")});
    ASSERT_EQ(slot, 1);
    Call("file_text_write_string", {Real(slot), Text("a\nb")});
    Call("file_text_writeln", {Real(slot)});
    Call("file_text_write_real", {Real(slot), Real(3)});
    Call("file_text_write_real", {Real(slot), Real(0.1)});
    Call("file_text_close", {Real(slot)});
    EXPECT_EQ(area.Get(area.save + "out/w.txt"), "a\r\nb\r\n3 0.1 ");
    EXPECT_FALSE(area.Exists(area.bundle + "out"));

    EXPECT_EQ(CallReal("file_text_open_read", {Text("missing.txt")}), -1);
    EXPECT_EQ(CallReal("file_text_open_read", {Text("../t.txt")}), -1);
}

TEST_F(OpenFiles, TextReadingStopsAtLineEnds) {
    struct Case {
        std::string bytes, pieces;
    } cases[] = {
        {"abc\r\ndef", "abc|def|"},
        {"\xEF\xBB\xBFone\ntwo\n", "one|two|"},
        {"", ""},
        {"\n\nx", "||x|"},
    };
    for (const Case& c : cases) {
        area.Put(area.save + "lines.txt", c.bytes);
        double slot = CallReal("file_text_open_read", {Text("lines.txt")});
        EXPECT_EQ(ReadAll(slot), c.pieces) << c.bytes;
        Call("file_text_close", {Real(slot)});
    }

    area.Put(area.save + "crlf.txt", "abc\r\ndef");
    double slot = CallReal("file_text_open_read", {Text("crlf.txt")});
    EXPECT_EQ(CallText("file_text_read_string", {Real(slot)}), "abc");
    EXPECT_EQ(CallReal("file_text_eoln", {Real(slot)}), 1);
    EXPECT_EQ(CallText("file_text_readln", {Real(slot)}), "\r\n");
    EXPECT_EQ(CallText("file_text_read_string", {Real(slot)}), "def");
    EXPECT_EQ(CallReal("file_text_eof", {Real(slot)}), 1);
    EXPECT_EQ(CallText("file_text_read_string", {Real(slot)}), "") << "reading at the end gives nothing";
    EXPECT_EQ(CallText("file_text_readln", {Real(slot)}), "");
    Call("file_text_close", {Real(slot)});

    area.Put(area.save + "num.txt", "  12.5xyz");
    slot = CallReal("file_text_open_read", {Text("num.txt")});
    EXPECT_EQ(CallReal("file_text_read_real", {Real(slot)}), 12.5);
    EXPECT_EQ(CallText("file_text_read_string", {Real(slot)}), "xyz");
    Call("file_text_close", {Real(slot)});

    slot = CallReal("file_text_open_from_string", {Text("7 days\nlater")});
    EXPECT_EQ(CallReal("file_text_read_real", {Real(slot)}), 7);
    EXPECT_EQ(CallText("file_text_readln", {Real(slot)}), " days\n");
    EXPECT_EQ(CallText("file_text_read_string", {Real(slot)}), "later");
    Call("file_text_close", {Real(slot)});
}

TEST_F(OpenFiles, BinaryFilesReadTheirBytesAndWriteIntoTheSaveArea) {
    area.Put(area.save + "bom.txt", "\xEF\xBB\xBFz");
    double slot = CallReal("file_bin_open", {Text("bom.txt"), Real(0)});
    EXPECT_EQ(CallReal("file_bin_size", {Real(slot)}), 4);
    EXPECT_EQ(CallReal("file_bin_read_byte", {Real(slot)}), 0xEF) << "binary reads keep the byte-order mark";
    Call("file_bin_seek", {Real(slot), Real(3)});
    EXPECT_EQ(CallReal("file_bin_read_byte", {Real(slot)}), 'z');
    EXPECT_EQ(CallReal("file_bin_position", {Real(slot)}), 4);
    EXPECT_EQ(CallReal("file_bin_read_byte", {Real(slot)}), 0);
    EXPECT_TRUE(Reported("Error reading byte."));
    Call("file_bin_seek", {Real(slot), Real(-5)});
    EXPECT_EQ(CallReal("file_bin_read_byte", {Real(slot)}), 0);
    EXPECT_TRUE(Reported("Error reading byte.")) << "a position before the start reads nothing";
    Call("file_bin_close", {Real(slot)});

    slot = CallReal("file_bin_open", {Text("bytes.bin"), Real(1)});
    Call("file_bin_write_byte", {Real(slot), Real(300)});
    Call("file_bin_write_byte", {Real(slot), Real(-1)});
    Call("file_bin_write_byte", {Real(slot), Real(10)});
    EXPECT_EQ(CallReal("file_bin_read_byte", {Real(slot)}), 0);
    EXPECT_TRUE(Reported("Error reading byte."));
    Call("file_bin_close", {Real(slot)});
    EXPECT_EQ(area.Get(area.save + "bytes.bin"), std::string("\x2C\xFF\x0A", 3)) << "no line-end translation";
    slot = CallReal("file_bin_open", {Text("bytes.bin"), Real(0)});
    Call("file_bin_seek", {Real(slot), Real(1)});
    EXPECT_EQ(CallReal("file_bin_read_byte", {Real(slot)}), 255) << "the byte 255 is no end of file";
    EXPECT_EQ(TakeReport(), "");
    Call("file_bin_close", {Real(slot)});

    // Mode 5 acts as mode 2: read and write on the existing file.
    slot = CallReal("file_bin_open", {Text("bytes.bin"), Real(5)});
    EXPECT_EQ(CallReal("file_bin_read_byte", {Real(slot)}), 0x2C);
    Call("file_bin_write_byte", {Real(slot), Real('!')});
    EXPECT_EQ(CallReal("file_bin_read_byte", {Real(slot)}), 0x0A);
    EXPECT_EQ(CallReal("file_bin_size", {Real(slot)}), 3);
    Call("file_bin_rewrite", {Real(slot)});
    Call("file_bin_write_byte", {Real(slot), Real('R')});
    Call("file_bin_close", {Real(slot)});
    EXPECT_EQ(area.Get(area.save + "bytes.bin"), "R");
}

TEST_F(OpenFiles, TheBundleIsNeverWritten) {
    area.Put(area.bundle + "level.dat", "ABC");
    double slot = CallReal("file_bin_open", {Text("level.dat"), Real(2)});
    Call("file_bin_seek", {Real(slot), Real(1)});
    Call("file_bin_write_byte", {Real(slot), Real('x')});
    Call("file_bin_close", {Real(slot)});
    EXPECT_EQ(area.Get(area.save + "level.dat"), "AxC") << "edits go to a save-area copy";

    std::remove((area.save + "level.dat").c_str());
    slot = CallReal("file_bin_open", {Text("level.dat"), Real(0)});
    Call("file_bin_rewrite", {Real(slot)});
    Call("file_bin_write_byte", {Real(slot), Real('n')});
    Call("file_bin_close", {Real(slot)});
    EXPECT_EQ(area.Get(area.save + "level.dat"), "n");

    slot = CallReal("file_bin_open", {Text("level.dat"), Real(1)});
    Call("file_bin_close", {Real(slot)});
    EXPECT_EQ(area.Get(area.bundle + "level.dat"), "ABC");

    area.Put(area.bundle + "log.txt", "old\r\n");
    slot = CallReal("file_text_open_append", {Text("log.txt")});
    Call("file_text_write_string", {Real(slot), Text("new")});
    Call("file_text_writeln", {Real(slot)});
    Call("file_text_close", {Real(slot)});
    EXPECT_EQ(area.Get(area.save + "log.txt"), "old\r\nnew\r\n") << "appending continues the bundle's content";
    EXPECT_EQ(area.Get(area.bundle + "log.txt"), "old\r\n");
}

// When the bundle's bytes cannot be copied into the save area (here the
// disk takes no file longer than 32 KB), appending to or editing the file
// fails rather than going on without them, and no part of a copy is left.
TEST_F(OpenFiles, AFailedCopyOfTheBundlesFileFailsTheOpen) {
    std::string content(65536, 'b');
    area.Put(area.bundle + "log.txt", content);
    struct sigaction ignore {}, saved {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &saved);
    rlimit limit{}, small{32768, 32768};
    getrlimit(RLIMIT_FSIZE, &limit);
    small.rlim_max = limit.rlim_max;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    testing::internal::CaptureStdout();
    double text = CallReal("file_text_open_append", {Text("log.txt")});
    double binary = CallReal("file_bin_open", {Text("log.txt"), Real(2)});
    std::string log = testing::internal::GetCapturedStdout();
    setrlimit(RLIMIT_FSIZE, &limit);
    sigaction(SIGXFSZ, &saved, nullptr);
    EXPECT_EQ(text, -1);
    EXPECT_EQ(binary, -1);
    EXPECT_NE(log.find("Cannot copy log.txt from the bundle into the save area"), std::string::npos) << log;
    std::vector<std::string> left;
    if (std::filesystem::is_directory(area.save))
        for (const auto& entry : std::filesystem::directory_iterator(area.save)) left.push_back(entry.path());
    EXPECT_TRUE(left.empty()) << left.front();
    EXPECT_EQ(area.Get(area.bundle + "log.txt"), content);
    double slot = CallReal("file_text_open_append", {Text("log.txt")});
    EXPECT_GE(slot, 1) << "with room for it the copy is made";
    Call("file_text_close", {Real(slot)});
    EXPECT_EQ(area.Get(area.save + "log.txt"), content);
}

TEST_F(OpenFiles, SlotNumbersAndLimits) {
    area.Put(area.save + "f.bin", "x");
    for (int i = 1; i <= 31; i++) ASSERT_EQ(CallReal("file_bin_open", {Text("f.bin"), Real(0)}), i);
    EXPECT_EQ(CallReal("file_bin_open", {Text("f.bin"), Real(0)}), -1);
    EXPECT_TRUE(Reported("Cannot open another file (maximum exceeded)."));
    EXPECT_EQ(CallReal("file_bin_size", {Real(31)}), 1) << "the 31 files stay open";
    for (double number : {0.5, 32.0, -1.0}) {
        CallReal("file_bin_size", {Real(number)});
        EXPECT_TRUE(Reported("File is not opened.")) << number;
    }
    Call("file_bin_close", {Real(2)});
    EXPECT_EQ(CallReal("file_bin_size", {Real(1.5)}), 0);
    EXPECT_TRUE(Reported("File is not opened.")) << "1.5 rounds to the closed slot 2";
    Call("file_bin_close", {Real(2)});
    EXPECT_TRUE(Reported("Trying to close unopened file."));
    Call("file_bin_rewrite", {Real(2)});
    EXPECT_TRUE(Reported("Trying to rewrite unopened file."));

    for (int i = 1; i <= 31; i++) ASSERT_EQ(CallReal("file_text_open_from_string", {Text("s")}), i);
    EXPECT_EQ(CallReal("file_text_open_read", {Text("f.bin")}), -1);
    EXPECT_TRUE(Reported("Cannot open another file (maximum exceeded)."));
    Call("file_text_close", {Real(32)});
    EXPECT_TRUE(Reported("Trying to close unexisting text file."));
    Call("file_text_write_string", {Real(3), Text("x")});
    EXPECT_TRUE(Reported("File not opened for writing."));
    Call("file_text_close", {Real(3)});
    Call("file_text_eof", {Real(3)});
    EXPECT_TRUE(Reported("File is not opened for reading."));
    EXPECT_EQ(CallReal("file_text_open_from_string", {Real(4)}), -1) << "a real is no text";
}

TEST_F(OpenFiles, LegacyFileWorksAsTextInTheCurrentDirectory) {
    Call("file_open_write", {Text("log.txt")});
    Call("file_write_string", {Text("a")});
    Call("file_writeln");
    Call("file_write_real", {Real(2.5)});
    Call("file_close");
    EXPECT_EQ(area.Get(area.current + "log.txt"), "a\r\n    2.5000");

    area.Put(area.current + "in.txt", "first\r\nsecond\r\n3.5");
    Call("file_open_read", {Text("in.txt")});
    EXPECT_EQ(CallText("file_read_string"), "first");
    EXPECT_EQ(CallText("file_readln"), "second\n") << "CR before LF is dropped on text reads";
    EXPECT_EQ(CallReal("file_eof"), 0);
    EXPECT_EQ(CallReal("file_read_real"), 3.5);
    EXPECT_EQ(CallReal("file_eof"), 1);
    Call("file_write_string", {Text("x")});
    EXPECT_TRUE(Reported("File not opened for writing."));
    Call("file_close");

    Call("file_open_read", {Text("../cwd/in.txt")});
    CallText("file_read_string");
    EXPECT_TRUE(Reported("File not opened for reading.")) << "names do not leave the current directory";
    CallReal("file_eof");
    EXPECT_TRUE(Reported("File is not opened for reading."));
    Call("file_open_write", {Text("../escape.txt")});
    Call("file_write_string", {Text("x")});
    Call("file_close");
    EXPECT_FALSE(area.Exists(area.root + "escape.txt"));
}
