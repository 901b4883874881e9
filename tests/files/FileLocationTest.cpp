#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Support/Support_File.h"
#include "tests/files/FileTestArea.h"

namespace {

class FileLocations : public testing::Test {
protected:
    FileTestArea area;

    // The entries of a directory, "." and ".." left out.
    static std::vector<std::string> Listing(const std::string& directory) {
        std::vector<std::string> names;
        if (DIR* listing = opendir(directory.c_str())) {
            while (dirent* entry = readdir(listing))
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    names.push_back(entry->d_name);
            closedir(listing);
        }
        return names;
    }
};

std::string Taken(char* text) {
    std::string copy = text ? text : "<null>";
    Memory_Free(text);
    return copy;
}

}  // namespace

TEST_F(FileLocations, NamesStayInsideTheirArea) {
    const std::string bundle = area.bundle, save = area.save;
    LoadSave_SetWorkingDirectory((area.root + "game/").c_str());
    struct Case {
        std::string name, in_bundle, in_save;
    } cases[] = {
        {"slot1.ini", bundle + "slot1.ini", save + "slot1.ini"},
        {"saves\\slot1.ini", bundle + "saves/slot1.ini", save + "saves/slot1.ini"},
        {"./a//b/../c.txt", bundle + "a/c.txt", save + "a/c.txt"},
        {"../outside.txt", "", ""},
        {"a/../../outside.txt", "", ""},
        {"/etc/passwd", "", ""},
        {"C:\\temp\\x.txt", "", ""},
        {"c:x.txt", "", ""},
        {area.current + "sub/x.txt", bundle + "sub/x.txt", save + "sub/x.txt"},
        {area.current + "../x.txt", "", ""},
        {area.root + "game/x.txt", bundle + "x.txt", save + "x.txt"},
        {save + "x.txt", "", save + "x.txt"},
        {bundle + "x.txt", bundle + "x.txt", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadSave_MapToBundle(c.name.c_str()), c.in_bundle) << c.name;
        EXPECT_EQ(LoadSave_MapToSave(c.name.c_str()), c.in_save) << c.name;
    }
    EXPECT_EQ(LoadSave_MapToSave(nullptr), "");
    EXPECT_EQ(LoadSave_MapToCurrent("log.txt"), area.current + "log.txt");
    EXPECT_EQ(LoadSave_MapToCurrent("../log.txt"), "");
}

TEST_F(FileLocations, PickedPathsAreHonouredByTheirOwnMappingOnly) {
    const std::string picked = area.root + "elsewhere/Chosen.TXT";
    EXPECT_EQ(LoadSave_MapToBundle(picked.c_str()), "");
    LoadSave_AddOpenedPath((area.root + "elsewhere/chosen.txt").c_str());
    EXPECT_EQ(LoadSave_MapToBundle(picked.c_str()), picked);
    EXPECT_EQ(LoadSave_MapToSave(picked.c_str()), "");
    LoadSave_AddSavedPath(picked.c_str());
    EXPECT_EQ(LoadSave_MapToSave(picked.c_str()), picked);
}

TEST_F(FileLocations, BufferFormsRefusePathsThatDoNotFit) {
    // Room for the save area's path of a.txt and its zero, whatever the
    // temporary folder's length.
    std::vector<char> room(area.save.size() + sizeof("a.txt"));
    char* buffer = room.data();
    int32_t capacity = static_cast<int32_t>(room.size());
    LoadSave_SavePath(buffer, capacity, "a.txt");
    EXPECT_EQ(std::string(buffer), area.save + "a.txt");
    LoadSave_BundlePath(buffer, capacity, std::string(capacity, 'x').c_str());
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(LoadSave_ReadSaveFile(std::string(2100, 'y').c_str(), nullptr), nullptr);
}

TEST_F(FileLocations, MissingNamesFallBackToAnotherLetterCase) {
    area.Put(area.bundle + "Data/Level1.INI", "x");
    EXPECT_EQ(LoadSave_MapToBundle("data\\level1.ini"), area.bundle + "Data/Level1.INI");
    EXPECT_EQ(LoadSave_MapToBundle("DATA/new.ini"), area.bundle + "Data/new.ini") << "the new part keeps its case";
    EXPECT_EQ(LoadSave_MapToBundle("other/level1.ini"), area.bundle + "other/level1.ini");
    area.Put(area.bundle + "data/level1.ini", "exact");
    EXPECT_EQ(LoadSave_MapToBundle("data/level1.ini"), area.bundle + "data/level1.ini") << "an exact name wins";
}

TEST_F(FileLocations, ReadsLookInTheSaveAreaFirstThenTheBundle) {
    area.Put(area.bundle + "both.txt", "bundle");
    area.Put(area.save + "both.txt", "save");
    area.Put(area.bundle + "only.txt", "bundle");
    EXPECT_EQ(LoadSave_FindForReading("both.txt"), area.save + "both.txt");
    EXPECT_EQ(LoadSave_FindForReading("only.txt"), area.bundle + "only.txt");
    EXPECT_EQ(LoadSave_FindForReading("none.txt"), "");
    mkdir((area.save + "dir.txt").c_str(), 0755);
    EXPECT_FALSE(LoadSave_SaveFileExists("dir.txt")) << "a directory is no file to read";
    EXPECT_TRUE(LoadSave_BundleFileExists("only.txt"));
}

TEST_F(FileLocations, WholeFileReads) {
    area.Put(area.save + "empty.bin", "");
    int32_t size = 77;
    uint8_t* block = LoadSave_ReadSaveFile("empty.bin", &size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(Memory_Size(block), 1u);
    EXPECT_EQ(block[0], 0);
    Memory_Free(block);
    size = 77;
    EXPECT_EQ(LoadSave_ReadBundleFile("missing.bin", &size), nullptr);
    EXPECT_EQ(size, 77) << "a failed read leaves the size alone";
}

TEST_F(FileLocations, SaveFilesAreReplacedWholeInsideTheSaveArea) {
    ASSERT_TRUE(LoadSave_WriteSaveFile("deep\\dir/file.dat", "first", 5));
    EXPECT_EQ(area.Get(area.save + "deep/dir/file.dat"), "first");
    ASSERT_TRUE(LoadSave_WriteSaveFile("deep/dir/file.dat", "2nd", 3));
    EXPECT_EQ(area.Get(area.save + "deep/dir/file.dat"), "2nd");
    EXPECT_EQ(Listing(area.save + "deep/dir"), std::vector<std::string>{"file.dat"}) << "no file left beside it";
    EXPECT_TRUE(Listing(area.bundle).empty());
    EXPECT_FALSE(LoadSave_WriteSaveFile("../escape.dat", "x", 1));
    EXPECT_FALSE(area.Exists(area.data + "/escape.dat"));
    // A write that cannot be completed reports false and keeps what was there.
    mkdir((area.save + "taken").c_str(), 0755);
    EXPECT_FALSE(LoadSave_WriteSaveFile("taken", "x", 1));
    EXPECT_TRUE(File_DirectoryExists((area.save + "taken").c_str()));
    EXPECT_EQ(Listing(area.save).size(), 2u);
}

TEST_F(FileLocations, TheSaveAreaIsNamedAfterTheGame) {
    // Asked before a game names itself, then after: the runner's answer is
    // the folder the game's own files go to each time.
    Run_SetGameDisplayName(nullptr);
    ASSERT_NE(OS_SaveDirectory(), nullptr);
    EXPECT_EQ(std::string(OS_SaveDirectory()), area.data + "/Hollin/");
    Run_SetGameDisplayName("Odd/Name");
    EXPECT_EQ(LoadSave_SaveDirectory(), area.data + "/Odd_Name/");
    EXPECT_EQ(std::string(OS_SaveDirectory()), LoadSave_SaveDirectory());
    Run_SetGameDisplayName("..");
    EXPECT_EQ(LoadSave_SaveDirectory(), area.data + "/Hollin/");
    unsetenv("XDG_DATA_HOME");
    const char* home = getenv("HOME");
    if (home && home[0]) {
        EXPECT_EQ(LoadSave_SaveDirectory(), std::string(home) + "/.local/share/Hollin/");
    }
}

TEST_F(FileLocations, TemporaryDirectoryIsPrivateAndRemovedWithoutFollowingLinks) {
    setenv("TMPDIR", area.root.c_str(), 1);
    ASSERT_TRUE(File_InitTempDirectory());
    unsetenv("TMPDIR");
    std::string temp = Taken(File_GetTempDirectory());
    EXPECT_EQ(temp.rfind(area.root + "hn_ttt", 0), 0u) << temp;
    EXPECT_NE(temp.back(), '/');
    struct stat info{};
    ASSERT_EQ(stat(temp.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    area.Put(area.root + "outside/keep.txt", "keep");
    area.Put(temp + "/nested/deeper/file.txt", "x");
    area.Put(temp + "/readonly.txt", "x");
    chmod((temp + "/readonly.txt").c_str(), 0444);
    area.Put(temp + "/locked/inner.txt", "x");
    chmod((temp + "/locked").c_str(), 0500);
    ASSERT_EQ(symlink((area.root + "outside").c_str(), (temp + "/link").c_str()), 0);

    File_RemoveTempDirectory();
    EXPECT_FALSE(area.Exists(temp));
    EXPECT_EQ(area.Get(area.root + "outside/keep.txt"), "keep");
    EXPECT_EQ(File_GetTempDirectory(), nullptr);
    File_RemoveTempDirectory();  // nothing left to remove

    setenv("TMPDIR", (area.root + "missing").c_str(), 1);
    EXPECT_FALSE(File_InitTempDirectory());
    unsetenv("TMPDIR");
    EXPECT_EQ(File_GetTempDirectory(), nullptr) << "a directory that was not made is not kept for removal";
}

TEST_F(FileLocations, DirectoriesAreMadeWithTheirParents) {
    std::string deep = area.save + "a/b/c";
    EXPECT_TRUE(File_CreateDirectory((deep + "/").c_str()));
    EXPECT_TRUE(File_DirectoryExists(deep.c_str()));
    EXPECT_TRUE(File_CreateParentDirectory((area.save + "x/y/file.txt").c_str()));
    EXPECT_TRUE(File_DirectoryExists((area.save + "x/y").c_str()));
    EXPECT_FALSE(File_Exists((area.save + "x/y").c_str()));
    EXPECT_FALSE(File_CreateParentDirectory("file.txt"));
    EXPECT_FALSE(File_CreateDirectory(""));
}

TEST_F(FileLocations, FileNameParts) {
    struct Case {
        const char* path;
        const char* directory;
        const char* name;
        const char* drive;
        const char* extension;
    } cases[] = {
        {"C:\\games\\save\\slot1.ini", "C:\\games\\save", "slot1.ini", "C:", ".ini"},
        {"C:\\games\\save\\\\slot1.ini", "C:\\games\\save\\", "slot1.ini", "C:", ".ini"},
        {"/home/u/notes.tar.gz", "/home/u", "notes.tar.gz", "", ".gz"},
        {"a.dir\\plain", "a.dir", "plain", "", ""},
        {"bare.txt", "", "bare.txt", "", ".txt"},
        {"/top", "", "top", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Taken(File_GetPath(c.path)), c.directory) << c.path;
        EXPECT_EQ(Taken(File_GetName(c.path)), c.name) << c.path;
        EXPECT_EQ(Taken(File_GetDrive(c.path)), c.drive) << c.path;
        EXPECT_EQ(Taken(File_GetExtension(c.path)), c.extension) << c.path;
    }
    EXPECT_EQ(Taken(File_GetCurrentDirectory()) + "/", area.current);
}

TEST_F(FileLocations, MemoryFilesReadTheBundleFirstAndStayInBounds) {
    area.Put(area.bundle + "m.txt", "\xEF\xBB\xBF" "bundle 2.5e1!");
    area.Put(area.save + "m.txt", "save");
    MemFile* file = LoadSave_FOpen("m.txt", "rt");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(LoadSave_FTell(file), 3) << "text mode starts after the byte-order mark";
    char bytes[16] = {};
    EXPECT_EQ(LoadSave_FRead(bytes, 2, 3, file), 6);
    EXPECT_STREQ(bytes, "bundle");
    double real = 0;
    LoadSave_FReadReal(file, &real);
    EXPECT_EQ(real, 25);
    EXPECT_EQ(LoadSave_FGetc(file), '!');
    EXPECT_TRUE(LoadSave_FEof(file));
    EXPECT_EQ(LoadSave_FGetc(file), -1);
    EXPECT_EQ(LoadSave_FRead(bytes, 1, 8, file), 0);
    LoadSave_FSeek(file, 1, 2);
    EXPECT_EQ(LoadSave_FGetc(file), '!');
    LoadSave_FSeek(file, -1000, 1);
    EXPECT_EQ(LoadSave_FGetc(file), -1) << "before the start there is nothing to read";
    EXPECT_EQ(LoadSave_FRead(bytes, 1, 8, file), 0);
    LoadSave_FSeek(file, 0x7FFFFFFF, 1);
    LoadSave_FSeek(file, 0x7FFFFFFF, 1);
    EXPECT_TRUE(LoadSave_FEof(file));
    LoadSave_FClose(file);

    file = LoadSave_FOpen((area.save + "m.txt").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->size, 4) << "a mapped save-area path reads that file";
    LoadSave_FClose(file);
    EXPECT_EQ(LoadSave_FOpen("none.txt", "rb"), nullptr);
}

TEST_F(FileLocations, BlockWriterReportsWhatFailed) {
    std::string path = area.save + "block.sav";
    System_MakeDirectories(area.save);
    EXPECT_TRUE(_WriteFile(path.c_str(), "abc", 3));
    EXPECT_EQ(area.Get(path), "abc");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(_WriteFile((area.save + "missing/block.sav").c_str(), "abc", 3));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "_WriteFile: No such file or directory\n");
}
