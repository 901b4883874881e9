// Leaderboards against the fake client: look-ups, the queue of uploads and
// downloads, retries, and the download's event map with its JSON text.
#include <gtest/gtest.h>

#include "Files/Function/Function_Data_Structures.h"
#include "Files/IO/LoadSave_Http.h"
#include "Files/Run/Run_Events.h"
#include "Files/Steam/Steam_Glue.h"
#include "Files/Steam/Steam_Main.h"
#include "tests/store/FakeStore.h"

namespace {

// Follows leaderboard requests from the script call to their result. An upload or download for an
// unknown board waits in a queue while one look-up runs; the test answers the look-up, which sends
// the queued requests, and then answers those. A finished download becomes an event map, which
// TakeEvents copies into this struct. Answers are matched by call handle, and since each new call
// replaces lastCall, a test must take a handle before anything else is sent.
struct LeaderboardEvent {
    double id = 0, status = 0, count = 0;
    std::string name, entries;
    // Tell a missing text from an empty one: a failed download carries no text for either key.
    bool nameIsText = false, entriesIsText = false;
};

class StoreLeaderboards : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Start(480);
        // 77 is the handle that AnswerFind and AnswerDownload use by default, so the found board
        // is "Best Times" unless a test says otherwise.
        Fake().boardNames[77] = "Best Times";
        Fake().TakeCalls();
        TakeConsole();
    }

    // The finished downloads' events (newest first), as the asynchronous
    // stage would raise them.
    std::vector<LeaderboardEvent> TakeEvents() {
        std::vector<LeaderboardEvent> events;
        // Each take removes a finished request from the list; the loop ends when none is left, and
        // waiting ones stay.
        while (HTTP_REQ_CONTEXT* request = AsyncRequest_TakeFinished()) {
            int32_t map = -1;
            // The completion routine builds the map and hands back its index through the last
            // argument.
            EXPECT_EQ(request->completion(request, request->argument, &map), 69);
            LeaderboardEvent e;
            // Null pointers mark what the caller does not want. The text is copied before the
            // value is freed.
            auto read = [&](const char* key, double* real, std::string* text, bool* is_text) {
                ScriptValue v = CallBuiltin("ds_map_find_value", {Real(map), Text(key)});
                if (real) *real = v.real;
                if (text && Value_IsString(&v)) *text = Value_Text(&v);
                if (is_text) *is_text = Value_IsString(&v);
                Value_Free(&v);
            };
            read("id", &e.id, nullptr, nullptr);
            read("status", &e.status, nullptr, nullptr);
            read("num_entries", &e.count, nullptr, nullptr);
            read("lb_name", nullptr, &e.name, &e.nameIsText);
            read("entries", nullptr, &e.entries, &e.entriesIsText);
            // Once taken, the map and the request belong to this loop, which must release both.
            DS_MapDestroy(map);
            delete request;
            events.push_back(e);
        }
        return events;
    }

    // Answers the last call as a found (or missing) leaderboard.
    void AnswerFind(bool found, bool io_failure = false, StoreLeaderboard board = 77) {
        // Remembered now, because delivering the result may send queued requests and change
        // lastCall.
        StoreCall call = Fake().lastCall;
        Fake().pending.push_back([=](StoreEvents& e) { e.LeaderboardFound(call, board, found, io_failure); });
        Step();
    }

    void AnswerDownload(StoreCall call, int32_t count, bool io_failure = false) {
        // 5 is the handle of the entry list, so tests put their rows in Fake().entries[5]; count
        // is what the client claims to have downloaded.
        Fake().pending.push_back([=](StoreEvents& e) { e.ScoresDownloaded(call, 77, 5, count, io_failure); });
        Step();
    }
};

TEST_F(StoreLeaderboards, ADownloadKeepsOneHundredEntriesAsTheDesignedText) {
    std::vector<StoreLeaderboardEntry> entries;
    for (int i = 0; i < 150; i++) {
        // The fields are user, rank and score: i = 0 has rank 1 and score 1000, i = 99 has rank
        // 100 and score 901.
        entries.push_back({static_cast<uint64_t>(i), i + 1, 1000 - i, 0, 0});
        Fake().personas[static_cast<uint64_t>(i)] = "p" + std::to_string(i);
    }
    Fake().entries[5] = entries;
    // A quote, a backslash, a tab and a control character, each of which would break the JSON text
    // if left as it is.
    Fake().personas[0] = "Q\"uo\\te\tx\x01";
    // Bytes above 0x7F are passed on unchanged, not escaped.
    Fake().personas[1] = "caf\xc3\xa9";

    double id = CallReal("steam_download_scores", {Text("Best Times"), Real(1), Real(150)});
    EXPECT_EQ(Fake().TakeCalls(), (std::vector<std::string>{"FindLeaderboard Best Times"}));
    AnswerFind(true);
    StoreCall download = Fake().lastCall;
    EXPECT_EQ(Fake().TakeCalls(), (std::vector<std::string>{"DownloadLeaderboardEntries 77 0 1 150"}));
    // The board is found and the download sent, but no event may appear before its result.
    EXPECT_TRUE(TakeEvents().empty());
    AnswerDownload(download, 150);

    std::vector<LeaderboardEvent> events = TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    const LeaderboardEvent& e = events[0];
    EXPECT_EQ(e.id, id);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.name, "Best Times");
    // 150 entries were reported; the count tells the script how many were kept.
    EXPECT_EQ(e.count, 100);
    std::string expected = "{\n\"entries\": [\n";
    for (int i = 0; i < 100; i++) {
        std::string name = i == 0 ? "Q\\\"uo\\\\te\\u0009x\\u0001" : i == 1 ? "caf\xc3\xa9" : "p" + std::to_string(i);
        // The comma stands only between entries, so the last one, i = 99, ends with a bare line
        // break.
        expected += "{ \"name\":\"" + name + "\" , \"score\":" + std::to_string(1000 - i) +
                    " , \"rank\":" + std::to_string(i + 1) + " }" + (i < 99 ? ",\n" : "\n");
    }
    expected += "]}";
    EXPECT_EQ(e.entries, expected);
    EXPECT_EQ(TakeConsole(),
              "found leaderboard: Best Times\n"
              "Sending queued LB get: Best Times, " +
                  std::to_string(static_cast<int>(id)) +
                  ", 0, 1, 150 \n"
                  "got scores for lb:Best Times 100 entries\n");
}

TEST_F(StoreLeaderboards, EmptyAndUnfilledDownloads) {
    Fake().entries[5] = {{9, 3, 30, 0, 0}, {9, 4, 40, 0, 0}};
    Fake().personas[9] = "n";
    // Index 1 has values in the list, yet they never reach the caller's buffer.
    Fake().unfilledEntries.insert(1);
    CallReal("steam_download_scores_around_user", {Text("Best Times"), Real(-2), Real(2)});
    AnswerFind(true);
    AnswerDownload(Fake().lastCall, 2);
    // An entry the client leaves alone keeps the buffer's 0xFF bytes.
    std::vector<LeaderboardEvent> events = TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    // An integer of all 0xFF bytes reads as -1, hence score and rank -1. The user id is equally
    // unset and matches no known name.
    EXPECT_EQ(events[0].entries,
              "{\n\"entries\": [\n{ \"name\":\"n\" , \"score\":30 , \"rank\":3 },\n"
              "{ \"name\":\"\" , \"score\":-1 , \"rank\":-1 }\n]}");

    // The board is known now: the download goes straight out.
    Fake().TakeCalls();
    CallReal("steam_download_friends_scores", {Text("Best Times")});
    // No look-up comes first. The friends' download takes no range from the script and sends 0 0.
    EXPECT_EQ(Fake().TakeCalls(), (std::vector<std::string>{"DownloadLeaderboardEntries 77 2 0 0"}));
    AnswerDownload(Fake().lastCall, 0);
    events = TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].count, 0);
    // No entries still gives a complete JSON text with an empty array.
    EXPECT_EQ(events[0].entries, "{\n\"entries\": [\n]}");

    // A failed download is not retried and ends with status -1.
    CallReal("steam_download_scores", {Text("Best Times"), Real(1), Real(10)});
    // The count of 5 is ignored, because the I/O failure ends the download.
    AnswerDownload(Fake().lastCall, 5, true);
    events = TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].status, -1);
    EXPECT_FALSE(events[0].nameIsText);
    EXPECT_FALSE(events[0].entriesIsText);
}

TEST_F(StoreLeaderboards, QueuedDownloadsAreSentNewestFirstAndUseOneIdEach) {
    // Reading the next id does not use it up: the first download gets this very number.
    int32_t before = AsyncRequest_NextId();
    double first = CallReal("steam_download_scores", {Text("Best Times"), Real(1), Real(5)});
    double second = CallReal("steam_download_scores", {Text("Best Times"), Real(6), Real(10)});
    EXPECT_EQ(first, before);
    EXPECT_EQ(second, before + 1);
    EXPECT_EQ(AsyncRequest_NextId(), before + 2);
    // One look-up for both.
    EXPECT_EQ(Fake().TakeCalls(), (std::vector<std::string>{"FindLeaderboard Best Times"}));
    // Both wait for the board; neither has been sent.
    EXPECT_EQ(Leaderboard_QueuedRequests(), 2);
    AnswerFind(true);
    // The later request, ranks 6 to 10, goes out before 1 to 5, so results must be matched by
    // handle or id, not by the order of the script's calls.
    EXPECT_EQ(Fake().TakeCalls(), (std::vector<std::string>{"DownloadLeaderboardEntries 77 0 6 10",
                                                            "DownloadLeaderboardEntries 77 0 1 5"}));
    EXPECT_EQ(Leaderboard_QueuedRequests(), 0);
}

TEST_F(StoreLeaderboards, AMissingBoardFailsItsDownloadsAndDropsItsUploads) {
    double id = CallReal("steam_download_scores", {Text("Nope"), Real(1), Real(5)});
    // Accepted with 1 although the board is not known yet; a later failure is only printed.
    EXPECT_EQ(CallReal("steam_upload_score", {Text("Nope"), Real(12)}), 1);
    // The download and the upload name the same board and share one slot.
    EXPECT_EQ(Leaderboard_CountedSlots(), 1);
    AnswerFind(false);
    // The slot is given back, so a missing board does not use up the table.
    EXPECT_EQ(Leaderboard_CountedSlots(), 0);
    EXPECT_EQ(Leaderboard_QueuedRequests(), 0);
    std::vector<LeaderboardEvent> events = TakeEvents();
    // One event for two requests: the upload is dropped without an event, since its caller holds
    // no id to wait for.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, id);
    EXPECT_EQ(events[0].status, -1);
    EXPECT_EQ(events[0].count, 0);
    EXPECT_EQ(TakeConsole(), "Failed to find leaderboard \"Nope\"\n");
}

TEST_F(StoreLeaderboards, LookUpsAndUploadsAreRetried) {
    // 41.5 rounds to the even 42, where truncating would send 41.
    EXPECT_EQ(CallReal("steam_upload_score", {Text("Best Times"), Real(41.5)}), 1);
    AnswerFind(false, true);  // an I/O failure: the same look-up again
    // The first entry is the original look-up, the second the retry; the score stays queued
    // meanwhile.
    EXPECT_EQ(Fake().TakeCalls(),
              (std::vector<std::string>{"FindLeaderboard Best Times", "FindLeaderboard Best Times"}));
    AnswerFind(true);
    EXPECT_EQ(Fake().TakeCalls(), (std::vector<std::string>{"UploadLeaderboardScore 77 1 42"}));
    StoreCall upload = Fake().lastCall;
    // Refused by the client without an I/O failure; this is retried as well.
    Fake().pending.push_back([=](StoreEvents& e) { e.ScoreUploaded(upload, false, 77, 42, false); });
    Step();
    // The retry is a new call with its own handle, so lastCall has to be read again before each
    // answer.
    upload = Fake().lastCall;
    Fake().pending.push_back([=](StoreEvents& e) { e.ScoreUploaded(upload, false, 77, 42, true); });
    Step();
    upload = Fake().lastCall;
    Fake().pending.push_back([=](StoreEvents& e) { e.ScoreUploaded(upload, true, 77, 42, false); });
    Step();
    // Two failures give two retries, and the success sends nothing more. Both retries carry the
    // same score.
    EXPECT_EQ(Fake().TakeCalls(),
              (std::vector<std::string>{"UploadLeaderboardScore 77 1 42", "UploadLeaderboardScore 77 1 42"}));
    EXPECT_EQ(TakeConsole(),
              "IO Error finding leaderboard \"Best Times\" - retrying\n"
              "found leaderboard: Best Times\n"
              "Sending queued LB post: Best Times, 42 \n"
              "Failed to upload score 42 to \"Best Times\"\n"
              "Retrying upload...\n"
              "IO Error uploading score 42 to \"Best Times\"\n"
              "Retrying upload...\n"
              "uploaded score 42 to lb Best Times\n");
}

TEST_F(StoreLeaderboards, CreateSendsOneFindOrCreateForAPendingLookUp) {
    CallReal("steam_upload_score", {Text("Best Times"), Real(1)});
    // The look-up already sent cannot create the board, so a find-or-create call follows it.
    EXPECT_EQ(CallReal("steam_create_leaderboard", {Text("Best Times"), Real(2), Real(1)}), 1);
    // Answers 1 as well but sends nothing, because a creating call is already on its way.
    EXPECT_EQ(CallReal("steam_create_leaderboard", {Text("Best Times"), Real(2), Real(1)}), 1);
    EXPECT_EQ(Fake().TakeCalls(),
              (std::vector<std::string>{"FindLeaderboard Best Times", "FindOrCreateLeaderboard Best Times 2 1"}));
}

TEST_F(StoreLeaderboards, LoggedOffAndAFullTable) {
    Fake().loggedOn = false;
    EXPECT_EQ(CallReal("steam_create_leaderboard", {Text("a"), Real(0), Real(0)}), 0);
    EXPECT_EQ(CallReal("steam_upload_score", {Text("a"), Real(1)}), 0);
    // -1 and not 0, because a download's answer is otherwise the id of its request.
    EXPECT_EQ(CallReal("steam_download_scores", {Text("a"), Real(1), Real(2)}), -1);
    EXPECT_EQ(TakeConsole(),
              "Create leaderboard failed: must be logged on\n"
              "Upload score failed: must be logged on\n"
              "Download scores failed: must be logged on\n");
    Fake().loggedOn = true;

    // 31 names are counted; the 32nd goes to the spare slot, whose result
    // finds no entry.
    for (int i = 0; i < 32; i++) CallReal("steam_upload_score", {Text(("lb" + std::to_string(i)).c_str()), Real(1)});
    // lb0 to lb30 fill the 31 counted slots; lb31, the 32nd, does not raise the count.
    EXPECT_EQ(Leaderboard_CountedSlots(), 31);
    // lastCall is the look-up of lb31, so this answers the one board that has no entry of its own.
    AnswerFind(true);
    EXPECT_EQ(TakeConsole(), "ERROR: failed to find entry for leaderboard: lb31\n");
    // Nothing was sent or dropped: the 31 other boards are still unanswered, and the upload for
    // lb31 stays queued although its board was found.
    EXPECT_EQ(Leaderboard_QueuedRequests(), 32);
}

// The asynchronous stage leaves a waiting download alone and delivers a
// finished one in the step its result arrived.
TEST_F(StoreLeaderboards, TheAsynchronousStageTakesOnlyFinishedDownloads) {
    CallReal("steam_download_scores", {Text("Best Times"), Real(1), Real(5)});
    // A stage that took unfinished requests would remove this one and lose its result.
    Events_Async();
    ASSERT_NE(AsyncRequest_Head(), nullptr);  // still waiting for its board
    // A missing board finishes the download as failed, which is enough for the stage to deliver
    // it.
    AnswerFind(false);
    Events_Async();
    EXPECT_EQ(AsyncRequest_Head(), nullptr);
    // The map exists only while the event runs; after the stage no map index is left for a script
    // to use.
    EXPECT_EQ(Async_LoadMap, -1);
}

}  // namespace
