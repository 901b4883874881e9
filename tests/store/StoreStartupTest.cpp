// The store link's life: no store for application id 0, the id file, a
// start that fails once and is never tried again, the platform's loader
// against missing and stand-in client libraries, the per-step update and
// the shutdown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Files/Steam/Steam_Main.h"
#include "tests/store/FakeStore.h"

namespace {

// A file that cannot be opened reads as "<missing>", an empty one as "", so a test can tell a file
// never written from one written with nothing in it.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return "<missing>";
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class StoreStartup : public StoreFixture {};

TEST_F(StoreStartup, ApplicationIdZeroWritesNothingPrintsNothingLoadsNothing) {
    Start(0);
    EXPECT_FALSE(Steam_IsInitialised());
    EXPECT_EQ(FakeStore::made, 0);
    EXPECT_EQ(ReadFile(appIdDirectory + "steam_appid.txt"), "<missing>");
    Step();
    Steam_Shutdown();
    // The console is taken once, after the step and the shutdown, so the empty text covers the
    // start, the update and the shutdown together.
    EXPECT_EQ(TakeConsole(), "");
    EXPECT_EQ(CallReal("steam_initialised", {}), 0);
}

TEST_F(StoreStartup, StartWritesTheIdFileMakesTheGlueAndShutsDownInOrder) {
    Start(12345);
    ASSERT_TRUE(Steam_IsInitialised());
    // The whole content is compared: the bare digits, with no line end after them.
    EXPECT_EQ(ReadFile(appIdDirectory + "steam_appid.txt"), "12345");
    EXPECT_EQ(TakeConsole(), "steamfile:" + appIdDirectory + "steam_appid.txt\nSteam_Init\n");
    EXPECT_EQ(Fake().TakeCalls(), (std::vector<std::string>{"Init", "RequestCurrentStats", "HookScreenshots 1"}));
    EXPECT_EQ(CallReal("steam_initialised", {}), 1);

    // The client's warnings reach the console as they are, not as formats.
    Steam_WarningHook(2, "warned %d times\n");
    EXPECT_EQ(TakeConsole(), "warned %d times\n");

    // A second start leaves the glue in place and makes no other: the count of stores made stays
    // at 1.
    Steam_Init();
    EXPECT_EQ(TakeConsole(), "Steam already initialised\n");
    EXPECT_EQ(FakeStore::made, 1);

    FakeStore* fake = &Fake();
    (void)fake;
    Steam_Shutdown();
    EXPECT_FALSE(Steam_IsInitialised());
    EXPECT_EQ(FakeStore::current, nullptr);  // unloaded
    EXPECT_EQ(TakeConsole(), "Steam_Shutdown\n");
    // With nothing left to shut down, a repeated call prints nothing.
    Steam_Shutdown();
    EXPECT_EQ(TakeConsole(), "");
}

// Unlike 0, a negative id does start the store; what it leaves out is the id file, and with it the
// "steamfile:" line. PlatformLoaderReportsEveryFault relies on this when it starts with -1.
TEST_F(StoreStartup, NegativeIdWritesNoFileButStillStarts) {
    Start(-7);
    EXPECT_TRUE(Steam_IsInitialised());
    EXPECT_EQ(ReadFile(appIdDirectory + "steam_appid.txt"), "<missing>");
    EXPECT_EQ(TakeConsole(), "Steam_Init\n");
}

TEST_F(StoreStartup, AnUnwritableIdFileIsReportedAndTheStartStillTried) {
    // Given without a closing slash, while the path expected below has one before the file name:
    // the separator is put in by the code under test. The directory must be set before Start,
    // which is when the file is written.
    Steam_SetAppIdDirectory((appIdDirectory + "no/such/place").c_str());
    Start(12345);
    EXPECT_TRUE(Steam_IsInitialised());
    std::string path = appIdDirectory + "no/such/place/steam_appid.txt";
    EXPECT_EQ(TakeConsole(), "steamfile:" + path + "\nFailed to open " + path + "\nSteam_Init\n");
}

// A program directory so long that the id file's path would be cut: the
// cut path (here a file "victi" beside the test's directory) is not written.
TEST_F(StoreStartup, AnIdFilePathTooLongForItsBufferIsNotWritten) {
    // The filler of "/" and "./" leaves the path naming the same directory. A character added at
    // an odd length is "/", so the last one, added at length 1017, closes the path with a slash at
    // 1018. The two adjustments after the loop matter when the starting directory is already that
    // long.
    std::string directory = appIdDirectory;
    while (directory.size() < 1018) directory += directory.size() % 2 ? "/" : ".";
    if (directory.back() != '/') directory += "/";
    directory.resize(1018, '/');
    directory += "victim_directory";
    Steam_SetAppIdDirectory(directory.c_str());
    Start(12345);
    EXPECT_TRUE(Steam_IsInitialised());
    // 1018 characters and the 16 of "victim_directory" make 1034. The first 1023 are kept, as a
    // 1024-byte buffer would with its terminator, which leaves "victi" of the name. A write
    // through the cut path would make a file of that name, and the check below would find it.
    std::string cut = directory.substr(0, 1023);
    ASSERT_EQ(cut.substr(cut.size() - 5), "victi");
    EXPECT_EQ(ReadFile(cut), "<missing>");
    EXPECT_EQ(TakeConsole(), "steamfile:" + cut + "\nFailed to open " + cut + "\nSteam_Init\n");
}

TEST_F(StoreStartup, AFailedStartIsSaidOnceAndNeverRetried) {
    FakeStore::startSucceeds = false;
    Start(12345);
    EXPECT_FALSE(Steam_IsInitialised());
    EXPECT_EQ(FakeStore::current, nullptr);  // unloaded at once
    std::string console = TakeConsole();
    // Searched for, not compared whole, because the id file's line comes before it.
    EXPECT_NE(console.find("Steam_Init\nSteamInit failed: the fake client refused to start\n"), std::string::npos)
        << console;

    // The fake would now accept a start, so what keeps the store down below is the memory of the
    // first attempt, not another refusal.
    FakeStore::startSucceeds = true;
    Steam_Init();
    // The message speaks of the attempt, not of its success: Steam_IsInitialised still answers
    // false.
    EXPECT_EQ(TakeConsole(), "Steam already initialised\n");
    EXPECT_EQ(FakeStore::made, 1);
    EXPECT_FALSE(Steam_IsInitialised());

    // The built-ins stay quiet: their designed answers and nothing logged.
    EXPECT_EQ(CallReal("steam_file_exists", {Text("a")}), -1);
    Step();
    Steam_Shutdown();
    EXPECT_EQ(TakeConsole(), "");
}

// The platform's loader against client libraries that are missing, lack
// exports or refuse to start.
TEST_F(StoreStartup, PlatformLoaderReportsEveryFault) {
    Steam_SetLoader(nullptr);
    struct Case {
        const char* library;
        std::vector<std::string> lines;
    };
    // In the order the loader is expected to report them, since the console is compared as one
    // text. With the opening and closing lines the partial library gives 1 + 11 + 1 = 13 lines.
    const std::vector<std::string> missing_exports = {"SteamClient",
                                                      "SteamFriends",
                                                      "SteamRemoteStorage",
                                                      "SteamScreenshots",
                                                      "SteamUser",
                                                      "SteamUserStats",
                                                      "SteamUtils",
                                                      "SteamAPI_RegisterCallback",
                                                      "SteamAPI_UnregisterCallback",
                                                      "SteamAPI_RegisterCallResult",
                                                      "SteamAPI_UnregisterCallResult"};
    std::vector<std::string> partial = {"Steam_Init"};
    for (const std::string& name : missing_exports)
        partial.push_back("ERROR: Failed to find function " + name + " error 2");
    partial.push_back("SteamInit failed: Failed to find steam api functions");
    const Case cases[] = {
        {"absent.so",
         {"Steam_Init", "ERROR: Failed to load steam_api.dll error 2",
          "SteamInit failed: Error loading steam_api.dll"}},
        {"storepartial.so", partial},
        {"storefull.so", {"Steam_Init", "SteamInit failed: SteamAPI_Init failed"}},
    };
    for (const Case& c : cases) {
        // A failed start is not tried again, so without this reset the second and third cases
        // would print "Steam already initialised" in place of their own faults.
        Steam_ResetForTests();
        SteamLoader_SetLibraryPath((std::filesystem::path(STORE_TEST_LIBRARY_DIR) / c.library).c_str());
        // Drops what was printed so far, so that the comparison begins with this case's first
        // line.
        TakeConsole();
        Start(-1);
        EXPECT_FALSE(Steam_IsInitialised()) << c.library;
        std::string expected;
        for (const std::string& line : c.lines) expected += line + "\n";
        EXPECT_EQ(TakeConsole(), expected) << c.library;
    }
}

}  // namespace
