/*
 * Runs the platform layer against the real clock, environment, file system and standard streams,
 * with nothing mocked. The tests share the process environment and its pending quit request, so
 * those that touch either first save or drain what they find.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "Linux/SystemM.h"

TEST(System, ClockAdvancesAndSleeps) {
    int64_t start = System_ClockMicros();
    System_SleepMillis(5);
    // Five milliseconds are 5000 microseconds; only the lower bound is checked, since a busy
    // machine may sleep longer.
    EXPECT_GE(System_ClockMicros() - start, 5000);
}

TEST(System, ExecutableDirectory) {
    const std::string& path = System_ExecutablePath();
    EXPECT_NE(path.find("test_core"), std::string::npos);
    const std::string& directory = System_ExecutableDirectory();
    EXPECT_EQ(directory.back(), '/');
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // directory is a prefix of the path.
    EXPECT_EQ(path.rfind(directory, 0), 0u);
}

TEST(System, UserDataRootFollowsXdg) {
    const char* old_xdg = getenv("XDG_DATA_HOME");
    // Copied into a string because the pointer from getenv may no longer hold after the setenv
    // below.
    std::string saved_xdg = old_xdg ? old_xdg : "";
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(System_UserDataRoot(), "/srv/data");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(System_UserDataRoot(), "/home/player/.local/share");
    if (old_xdg) setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
}

TEST(System, TempDirectoryIsPrivateAndRemovedWithoutFollowingLinks) {
    std::string outside = System_MakeTempDirectory("outside");
    std::string keep = outside + "keep.txt";
    close(open(keep.c_str(), O_CREAT | O_WRONLY, 0600));

    std::string dir = System_MakeTempDirectory("hollin-test");
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    struct stat info{};
    ASSERT_EQ(stat(dir.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    ASSERT_TRUE(System_MakeDirectories(dir + "a/b/c"));
    close(open((dir + "a/b/c/file").c_str(), O_CREAT | O_WRONLY, 0600));
    // The link leads to the directory holding keep.txt, so a removal that followed it would delete
    // that file too.
    ASSERT_EQ(symlink(outside.c_str(), (dir + "a/link").c_str()), 0);

    EXPECT_TRUE(System_RemoveTree(dir));
    EXPECT_NE(lstat(dir.c_str(), &info), 0);
    EXPECT_EQ(stat(keep.c_str(), &info), 0) << "the link's target must survive";
    EXPECT_TRUE(System_RemoveTree(outside));
}

TEST(System, MessageBoxFallsBackToStandardError) {
    testing::internal::CaptureStderr();
    System_MessageBox("Caption", "Out of Memory!", MessageBoxKind::Plain);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Caption] Out of Memory!\n");
    const char* buttons[] = {"Abort", "Ignore"};
    testing::internal::CaptureStderr();
    EXPECT_EQ(System_ButtonBox("Code Error...", "text", buttons, 2, MessageBoxKind::Error), -1);
    testing::internal::GetCapturedStderr();
}

TEST(System, QuitMessageIsTakenOnce) {
    // Drops a request left pending earlier, so that the one posted next is the only one.
    System_TakeQuit();
    System_PostQuit();
    EXPECT_TRUE(System_TakeQuit());
    EXPECT_FALSE(System_TakeQuit());
}
