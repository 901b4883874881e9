// Cloud files and the workshop publish against the fake client.
#include <gtest/gtest.h>

#include "Files/Steam/Steam_Main.h"
#include "tests/platform/ScratchAreas.h"
#include "tests/store/FakeStore.h"

namespace {

// Checks the cloud file built-ins and the workshop publish by the calls they make on the fake
// client, the files it then holds and the console text. SetUp starts the link and drops the
// start's calls and text, so a test sees only its own. Sharing and publishing finish later: the
// built-in starts a call, the test queues a result for that call's handle, and Step delivers it. A
// publish runs in two stages, file shares first and then the publish call.
class StoreCloud : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Start(480);
        Fake().TakeCalls();
        TakeConsole();
    }
    // Only queues the result; Step delivers it. The lambda captures by value because it runs after
    // this method has returned. The handle must be that of the share being answered.
    void AnswerShare(StoreCall call, int32_t result, bool io_failure = false) {
        Fake().pending.push_back([=](StoreEvents& e) { e.FileShared(call, result, io_failure); });
    }
};

TEST_F(StoreCloud, WritingForgetsWritesThenSyncsAndNeverReadsPastTheText) {
    // The size argument cuts the text: 3 of the 5 bytes of "hello" leave "hel".
    EXPECT_EQ(CallReal("steam_file_write", {Text("save.txt"), Text("hello"), Real(3)}), 1);
    // The old file is forgotten before the write, and the sync mask 4294967295 has all 32 bits
    // set.
    EXPECT_EQ(Fake().TakeCalls(), (std::vector<std::string>{"FileForget save.txt", "FileWrite save.txt 3",
                                                            "SetSyncPlatforms save.txt 4294967295"}));
    EXPECT_EQ(Fake().files["save.txt"], "hel");
    // A size beyond the text writes only the text's bytes.
    EXPECT_EQ(CallReal("steam_file_write", {Text("save.txt"), Text("hi"), Real(4096)}), 1);
    EXPECT_EQ(Fake().files["save.txt"], "hi");
    Fake().TakeCalls();
    // A failed write skips the sync.
    Fake().answer = false;
    EXPECT_EQ(CallReal("steam_file_write", {Text("b"), Text("x"), Real(1)}), 0);
    EXPECT_EQ(Fake().TakeCalls(), (std::vector<std::string>{"FileForget b", "FileWrite b 1"}));
}

TEST_F(StoreCloud, ReadingGivesTheBytesOrNoText) {
    Fake().files["a"] = "abc";
    Fake().files["empty"] = "";
    EXPECT_EQ(CallText("steam_file_read", {Text("a")}), "abc");
    EXPECT_EQ(CallReal("steam_file_exists", {Text("a")}), 1);
    EXPECT_EQ(CallReal("steam_file_size", {Text("a")}), 3);
    EXPECT_EQ(CallReal("steam_get_quota_free", {}), 600);
    // Successful queries and reads print nothing.
    EXPECT_EQ(TakeConsole(), "");
    struct Case {
        const char* name;
        int32_t shortRead;
        const char* console;
    };
    // Three ways to get null text: a missing file, which alone is reported, an empty file, and a
    // read that gives 2 of 3 bytes, where the partial data is thrown away.
    const Case cases[] = {{"missing", 0, "File read failed: file does not exist\n"}, {"empty", 0, ""}, {"a", 1, ""}};
    for (const Case& c : cases) {
        // Set for each case, because the fake keeps the value between reads.
        Fake().shortRead = c.shortRead;
        ScriptValue result = CallBuiltin("steam_file_read", {Text(c.name)});
        EXPECT_TRUE(Value_IsString(&result)) << c.name;
        EXPECT_EQ(result.text, nullptr) << c.name;
        Value_Free(&result);
        EXPECT_EQ(TakeConsole(), c.console) << c.name;
    }
}

TEST_F(StoreCloud, ALocalFileIsCopiedFromTheSaveAreaFirst) {
    ScratchAreas areas;
    // The explicit length 5 keeps the zero byte and what follows it; built from the literal alone
    // the string would stop after "sa". The copy must therefore go by size, not by terminator.
    ScratchAreas::Put(areas.save + "level.dat", std::string("sa\0ve", 5));
    ScratchAreas::Put(areas.bundle + "level.dat", "bundle");
    ScratchAreas::Put(areas.bundle + "only.dat", "b");
    EXPECT_EQ(CallReal("steam_file_write_file", {Text("cloud.dat"), Text("level.dat")}), 1);
    EXPECT_EQ(Fake().files["cloud.dat"], std::string("sa\0ve", 5));
    // Not in the save area, so the bundle's copy is used.
    EXPECT_EQ(CallReal("steam_file_write_file", {Text("c2"), Text("only.dat")}), 1);
    EXPECT_EQ(Fake().files["c2"], "b");
    TakeConsole();
    EXPECT_EQ(CallReal("steam_file_write_file", {Text("c3"), Text("none.dat")}), 0);
    EXPECT_EQ(TakeConsole(), "Failed to find local file none.dat\n");
}

TEST_F(StoreCloud, SharingNeedsALogOnAndAWrittenFile) {
    Fake().files["f"] = "1";
    EXPECT_EQ(CallReal("steam_file_share", {Text("nope")}), 0);
    // 1 says only that the upload has started; its outcome comes with the result.
    EXPECT_EQ(CallReal("steam_file_share", {Text("f")}), 1);
    AnswerShare(Fake().lastCall, 1);
    Step();
    CallReal("steam_file_share", {Text("f")});
    // The result code says success, but the I/O failure flag is looked at first and decides.
    AnswerShare(Fake().lastCall, 1, true);
    Step();
    CallReal("steam_file_share", {Text("f")});
    AnswerShare(Fake().lastCall, 14);
    Step();
    // The file exists, so the refusal comes from the log-on alone.
    Fake().loggedOn = false;
    EXPECT_EQ(CallReal("steam_file_share", {Text("f")}), 0);
    // The console was not taken during the test, so this is the text of all five attempts in
    // order.
    EXPECT_EQ(TakeConsole(),
              "File share failed: \"nope\" does not exist, must write first\n"
              "Uploading f to cloud...\nFile share success\n"
              "Uploading f to cloud...\nFile share failed : IO Failure\n"
              "Uploading f to cloud...\nFile share failed with error: 14\n"
              "File share failed: must be logged on\n");
}

TEST_F(StoreCloud, PublishingSharesThenPublishesOnce) {
    Fake().files["item"] = "i";
    Fake().files["pic"] = "p";
    // A named preview must already be in the cloud. The refused publish makes no client call, as
    // the list taken after the next publish shows.
    EXPECT_EQ(CallReal("steam_publish_workshop_file", {Text("item"), Text("gone"), Text("T"), Text("D")}), 0);
    EXPECT_EQ(TakeConsole(), "Write file \"gone\" to remote storage first\n");

    // With an empty preview only the file is shared.
    EXPECT_EQ(CallReal("steam_publish_workshop_file", {Text("item"), Text(""), Text("T"), Text("D")}), 1);
    EXPECT_EQ(Fake().TakeCalls(), (std::vector<std::string>{"FileShare item"}));
    // Refused while the first is under way. It makes no call either, so lastCall still names the
    // first publish's share.
    EXPECT_EQ(CallReal("steam_publish_workshop_file", {Text("item"), Text(""), Text("T"), Text("D")}), 0);
    AnswerShare(Fake().lastCall, 1);
    Step();
    // The title and description given at the start are kept until the share has succeeded; the
    // empty preview shows as [].
    EXPECT_EQ(Fake().TakeCalls(), (std::vector<std::string>{"PublishWorkshopFile item [] 480 T / D 0 0"}));
    // The share's result caused a new call, so the handle is read again after the step.
    StoreCall publish = Fake().lastCall;
    Fake().pending.push_back([=](StoreEvents& e) { e.WorkshopPublished(publish, 1, false); });
    Step();
    EXPECT_EQ(TakeConsole(),
              "workshop publish - uploading to cloud...\n"
              "Workshop publish already in progress...\n"
              "File share success\nworkshop publish success\n");

    // One of two shares fails: no publish call after the second result.
    EXPECT_EQ(CallReal("steam_publish_workshop_file", {Text("item"), Text("pic"), Text("T2"), Text("D2")}), 1);
    std::vector<std::string> calls = Fake().TakeCalls();
    EXPECT_EQ(calls, (std::vector<std::string>{"FileShare item", "FileShare pic"}));
    StoreCall second = Fake().lastCall;
    // Handles count up by one, so second - 1 is the item's share. It fails first, and the later
    // success of the preview must not lead to a publish.
    AnswerShare(second - 1, 9);
    AnswerShare(second, 1);
    Step();
    EXPECT_TRUE(Fake().TakeCalls().empty());
    EXPECT_EQ(TakeConsole(),
              "workshop publish - uploading to cloud...\n"
              "File share failed with error: 9\nFile share success\n");
    // And the next publish may start.
    EXPECT_EQ(CallReal("steam_publish_workshop_file", {Text("item"), Text(""), Text("T"), Text("D")}), 1);
}

}  // namespace
