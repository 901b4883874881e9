// Sprites and backgrounds added from an address: downloaded through the HTTP
// layer from a server on 127.0.0.1, empty until the image-loaded event
// (other event 60), which carries "filename", "id", "http_status" and
// "status" whatever the answer was; the body is decoded by its first bytes.
#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Files/Base/String_Main.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Graphics/Graphics_ImageDownload.h"
#include "Files/Base/Error_Main.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/IO/LoadSave_Http.h"
#include "Files/Run/Run_Main.h"
#include "Files/Support/Support_Data_Structures_Map.h"
#include "Files/Variable/Value.h"
#include "tests/sprites/SpritesSupport.h"
#include "tests/support/LocalHttpServer.h"

namespace {

// Each word holds alpha in its top byte, then red, green and blue, so both colours are fully
// opaque.
constexpr uint32_t HALF_RED = 0xFFFF0000u, HALF_BLUE = 0xFF0000FFu;

// What the image-loaded event's map held.
struct Loaded {
    // The defaults are values the tests never expect. Since 0 and -1 are both real statuses, -100
    // shows that the event's map lacked the key or that nothing was delivered.
    int32_t event = -1;
    std::string filename;
    double id = -100, httpStatus = -100, status = -100;
};

// Fixture that plays both ends of a download. SetUp makes the pictures and keeps their bytes in
// `files`, Reply serves them by path, and a test adds a sprite or background and then calls
// Finish, or WaitUntilFinished and Deliver apart when it must look at the state between the two.
class ImageDownloadTest : public SpriteWorld {
protected:
    void SetUp() override {
        SpriteWorld::SetUp();
        DS_FreeAll();
        // 6 x 4: three red columns, then three blue ones.
        std::vector<uint32_t> words(24);
        // i % 6 is the column, as the rows are 6 wide: i = 8 is row 1, column 2, so red. Cut into
        // two frames, the picture gives one wholly red and one wholly blue frame.
        for (int i = 0; i < 24; i++) words[i] = i % 6 < 3 ? HALF_RED : HALF_BLUE;
        SavePicture("picture.png", 6, 4, words);
        // The JPEG and GIF come from the external `convert` program. If it fails, the ASSERT ends
        // SetUp and the test body is skipped, though TearDown still runs.
        ASSERT_EQ(RunProgram({"convert", area + "picture.png", "-quality", "100", area + "picture.jpg"}), 0);
        ASSERT_EQ(RunProgram({"convert", area + "picture.png", area + "picture.gif"}), 0);
        // 300 x 300 pixels of noise: a PNG of over 300 KB.
        std::vector<uint32_t> noise(300 * 300);
        // The fixed seed gives the same noise on each run. It must not be 0, because these xor and
        // shift steps would then yield 0 for ever.
        uint32_t state = 12345;
        for (uint32_t& word : noise) {
            state ^= state << 13, state ^= state >> 17, state ^= state << 5;
            word = 0xFF000000u | (state & 0xFFFFFFu);
        }
        SavePicture("big.png", 300, 300, noise);
        // Index 89999, which is pixel (299, 299): the last one decoded, so it shows whether the
        // end of the file arrived.
        bigCorner = noise.back();
        for (const char* name : {"picture.png", "picture.jpg", "picture.gif", "big.png"}) {
            std::vector<uint8_t> bytes = ReadFileBytes(area + name);
            // The keys carry the leading slash of the request path, so Reply can look them up
            // unchanged. The files also stay in `area`, from where tests add them by plain name.
            files[std::string("/") + name] = std::string(bytes.begin(), bytes.end());
        }
    }
    void TearDown() override {
        // Set before the HTTP layer shuts down, so that a Reply still held on "/held.png" returns
        // after its current 10 ms sleep and does not use up its ten seconds.
        released = true;
        LoadSave_HttpShutdown();
        DS_FreeAll();
        SpriteWorld::TearDown();
    }

    // The stored files are tried first, then the special paths. An unknown path gets a 500, so a
    // mistyped address in a test shows up as a wrong http_status.
    HttpReply Reply(const std::string& path) {
        auto file = files.find(path);
        if (file != files.end()) return {"200 OK", file->second};
        if (path == "/missing.png") return {"404 Not Found", "not here"};
        if (path == "/empty.png") return {"200 OK", ""};
        if (path == "/words.png") return {"200 OK", "words, not a picture"};
        // Forty bytes keep the PNG signature (8) and the header chunk (25) but not the pixel data,
        // so the body is recognised as a PNG and then fails to decode.
        if (path == "/cut.png") return {"200 OK", files["/picture.png"].substr(0, 40)};
        if (path == "/chunked.png") {
            HttpReply reply{"200 OK", files["/big.png"]};
            reply.chunked = true;
            return reply;
        }
        if (path == "/held.png") {
            // The wait is bounded at 1000 x 10 ms, so a test that never sets `released` still gets
            // its answer in the end.
            for (int i = 0; i < 1000 && !released; i++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return {"200 OK", files["/picture.png"]};
        }
        return {"500 Internal Server Error", ""};
    }

    // Waits until the worker of the one request in flight has ended and its
    // request is marked finished (at most ten seconds), without taking it.
    bool WaitUntilFinished() {
        for (int i = 0; i < 1000; i++) {
            LoadSave_HttpPoll();
            // The first finished request in the list ends the wait, whichever it is, so with two
            // in flight the result would not tell which one is done. The request stays in the list
            // for Deliver to take.
            for (HTTP_REQ_CONTEXT* r = AsyncRequest_Head(); r; r = r->next)
                if (r->state == HTTP_STATE_FINISHED) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // The asynchronous stage for the finished request: its completion (the
    // sprite or background table's), the map it leaves, its clean-up.
    Loaded Deliver() {
        Loaded loaded;
        // With nothing finished the defaults go back, and the caller's comparisons fail without a
        // null request being used.
        HTTP_REQ_CONTEXT* request = AsyncRequest_TakeFinished();
        if (!request) return loaded;
        int32_t map_index = -1;
        // The completion does the visible work: it fills the sprite or background, returns the
        // event number and stores the index of the event's map in map_index.
        loaded.event = request->completion(request, request->argument, &map_index);
        if (CDS_Map* map = DS_TableGet(DS_Maps, map_index)) {
            // Looks a key up through a temporary string value, which is freed again before
            // returning. The pointer returned leads into the map's own entry, so the values must
            // be copied into `loaded` before DS_MapDestroy.
            auto get = [&](const char* key) -> const ScriptValue* {
                ScriptValue k{};
                k.kind = VALUE_STRING;
                k.text = String_Duplicate(key);
                DS_MapEntry* entry = map->Find(&k);
                Value_Free(&k);
                return entry ? &entry->value : nullptr;
            };
            if (const ScriptValue* v = get("filename")) loaded.filename = Value_Text(v);
            if (const ScriptValue* v = get("id")) loaded.id = v->real;
            if (const ScriptValue* v = get("http_status")) loaded.httpStatus = v->real;
            if (const ScriptValue* v = get("status")) loaded.status = v->real;
            DS_MapDestroy(map_index);
        }
        // Taking the request off the list made this function its owner. The clean-up is optional
        // and reads the request, so it has to run before the delete.
        if (request->cleanup) request->cleanup(request);
        delete request;
        return loaded;
    }

    // Everything the server answers is a finished request, then its event.
    Loaded Finish() {
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a timeout Deliver still runs and gives the defaults.
        EXPECT_TRUE(WaitUntilFinished());
        return Deliver();
    }

    std::map<std::string, std::string> files;
    uint32_t bigCorner = 0;  // the last pixel of big.png
    // Atomic because Reply polls it while the test body or TearDown sets it.
    std::atomic<bool> released{false};  // "/held.png" is answered once set
    // Declared last and so destroyed first: its handler uses `files` and `released` through
    // `this`, and they must outlive it.
    LocalHttpServer server{[this](const std::string& path, const std::string&) { return Reply(path); }};
};

struct PictureCase {
    const char* path;
    int tolerance;  // per colour byte (the JPEG is lossy)
};
// PNG and GIF keep two flat colours exactly, so their tolerance is 0.
const PictureCase PICTURES[] = {{"/picture.png", 0}, {"/picture.jpg", 24}, {"/picture.gif", 0}};

// Compares the four bytes one by one, alpha included. With a tolerance of 24, a byte of 0xE7 (231)
// still matches 0xFF (255), while 0xE6 does not.
bool Near(uint32_t pixel, uint32_t wanted, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        int a = static_cast<int>(pixel >> shift & 0xFF), b = static_cast<int>(wanted >> shift & 0xFF);
        if (a - b > tolerance || b - a > tolerance) return false;
    }
    return true;
}

TEST_F(ImageDownloadTest, PicturesBecomeSpriteFramesAtTheirEvent) {
    for (const PictureCase& c : PICTURES) {
        SCOPED_TRACE(c.path);
        std::string url = server.Url(c.path);
        int32_t count = Sprite_Count();
        // Two frames with the origin at (1, 2). The sprite takes its place in the table before a
        // byte has arrived, so the index equals the count read just before.
        int32_t index = Sprite_Add(url.c_str(), 2, false, false, false, false, 1, 2);
        EXPECT_EQ(index, count) << "the index comes at once";
        ASSERT_TRUE(Sprite_Exists(index));
        CSprite* sprite = Sprite_Get(index);
        // Waiting and delivering are separate here to show that a finished download changes
        // nothing by itself; only the completion run by Deliver adds the frames.
        ASSERT_TRUE(WaitUntilFinished());
        EXPECT_EQ(sprite->frameCount, 0) << "no frames before the event";
        Loaded loaded = Deliver();
        EXPECT_EQ(loaded.event, ASYNC_EVENT_IMAGE_LOADED);
        EXPECT_EQ(loaded.filename, url);
        EXPECT_EQ(loaded.id, index);
        EXPECT_EQ(loaded.httpStatus, 200);
        EXPECT_EQ(loaded.status, 0);
        // The pointer taken before the download is still the one read, so the completion has to
        // fill the existing sprite in place. Its width is 6 columns / 2 frames = 3.
        ASSERT_EQ(sprite->frameCount, 2);
        EXPECT_EQ(sprite->width, 3);
        EXPECT_EQ(sprite->height, 4);
        EXPECT_EQ(sprite->xOrigin, 1);
        EXPECT_EQ(sprite->yOrigin, 2);
        ASSERT_EQ(sprite->bitmaps.size(), 2u);
        EXPECT_TRUE(Near(sprite->bitmaps[0]->Pixel(1, 1), HALF_RED, c.tolerance))
            << std::hex << sprite->bitmaps[0]->Pixel(1, 1);
        EXPECT_TRUE(Near(sprite->bitmaps[1]->Pixel(1, 1), HALF_BLUE, c.tolerance))
            << std::hex << sprite->bitmaps[1]->Pixel(1, 1);
        EXPECT_EQ(std::string(Sprite_GetName(index)), "__newsprite" + std::to_string(index));
    }
}

struct RefusedCase {
    const char* path;
    double httpStatus;
    double status;  // -1 when no body came
    bool undecodable;  // a body of status 200 that no decoder takes
};
// `status` tells whether a body came, not whether it was a picture: the 404 has a body and gives
// 0, while the empty 200 gives -1. The last two arrive in full as far as HTTP is concerned and
// fail only in the decoder.
const RefusedCase REFUSED[] = {
    {"/missing.png", 404, 0, false},
    {"/empty.png", 200, -1, false},
    {"/words.png", 200, 0, true},
    {"/cut.png", 200, 0, true},
};

TEST_F(ImageDownloadTest, AnswersWithoutAPictureLeaveTheSpriteEmptyAndStillReport) {
    for (const RefusedCase& c : REFUSED) {
        SCOPED_TRACE(c.path);
        std::string url = server.Url(c.path);
        int32_t index = Sprite_Add(url.c_str(), 1, false, false, false, false, 0, 0);
        ASSERT_GE(index, 0);
        // The decoder runs inside Finish, so its message falls within the capture.
        testing::internal::CaptureStdout();
        Loaded loaded = Finish();
        std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(loaded.event, ASYNC_EVENT_IMAGE_LOADED);
        EXPECT_EQ(loaded.id, index);
        EXPECT_EQ(loaded.httpStatus, c.httpStatus);
        EXPECT_EQ(loaded.status, c.status);
        EXPECT_EQ(Sprite_Get(index)->frameCount, 0);
        // Checked both ways: the message must appear for the undecodable bodies and must be absent
        // for the 404 and the empty answer.
        EXPECT_EQ(log.find("Failed to decode data in Sprite_Add " + url) != std::string::npos, c.undecodable) << log;
    }
}

TEST_F(ImageDownloadTest, ReplacingFromAnAddressFillsTheSpriteAtTheEventAndKeepsItsName) {
    int32_t index = Sprite_Add(server.Url("/picture.png").c_str(), 1, false, false, false, false, 0, 0);
    Finish();
    ASSERT_EQ(Sprite_Get(index)->frameCount, 1);
    EXPECT_FALSE(Sprite_Replace(index, server.Url("/picture.gif").c_str(), 3, false, false, false, false, 0, 0))
        << "a download is no replacement yet";
    Loaded loaded = Finish();
    EXPECT_EQ(loaded.id, index);
    // The frame count comes from the replacing call, not from the sprite's earlier one: 6 columns
    // / 3 frames = 2 wide.
    EXPECT_EQ(Sprite_Get(index)->frameCount, 3);
    EXPECT_EQ(Sprite_Get(index)->width, 2);
    EXPECT_EQ(std::string(Sprite_GetName(index)), "__newsprite" + std::to_string(index));
    // A sprite deleted before its picture arrives stays deleted; the event still comes.
    EXPECT_FALSE(Sprite_Replace(index, server.Url("/picture.jpg").c_str(), 1, false, false, false, false, 0, 0));
    // The request still names this index when its completion runs, and that must not bring the
    // sprite back. The status is 0 all the same, since the picture itself arrived.
    ASSERT_TRUE(Sprite_Delete(index));
    loaded = Finish();
    EXPECT_EQ(loaded.status, 0);
    EXPECT_FALSE(Sprite_Exists(index));
}

TEST_F(ImageDownloadTest, BackgroundsComeFromAddressesAsSpritesDo) {
    for (const PictureCase& c : PICTURES) {
        SCOPED_TRACE(c.path);
        std::string url = server.Url(c.path);
        int32_t index = Background_Add(url.c_str(), false, false, false);
        // The count is read after the call here, hence the - 1.
        EXPECT_EQ(index, Background_Count() - 1) << "the index comes at once";
        CBackground* background = Background_Get(index);
        ASSERT_NE(background, nullptr);
        ASSERT_TRUE(WaitUntilFinished());
        EXPECT_EQ(background->width, 0) << "empty before the event";
        EXPECT_EQ(background->texture, -1);
        Loaded loaded = Deliver();
        EXPECT_EQ(loaded.event, ASYNC_EVENT_IMAGE_LOADED);
        EXPECT_EQ(loaded.filename, url);
        EXPECT_EQ(loaded.id, index);
        EXPECT_EQ(loaded.httpStatus, 200);
        EXPECT_EQ(loaded.status, 0);
        EXPECT_EQ(background->width, 6);
        EXPECT_EQ(background->height, 4);
        ASSERT_NE(background->bitmap, nullptr);
        EXPECT_TRUE(Near(background->bitmap->Pixel(0, 0), HALF_RED, c.tolerance));
        // (5, 3) is the last pixel of the 6 x 4 picture; a background is not cut into frames, so
        // both colours lie in one bitmap.
        EXPECT_TRUE(Near(background->bitmap->Pixel(5, 3), HALF_BLUE, c.tolerance));
        EXPECT_TRUE(Texture_Exists(background->texture));
    }
    for (const RefusedCase& c : REFUSED) {
        SCOPED_TRACE(c.path);
        int32_t index = Background_Add(server.Url(c.path).c_str(), false, false, false);
        Loaded loaded = Finish();
        EXPECT_EQ(loaded.id, index);
        EXPECT_EQ(loaded.httpStatus, c.httpStatus);
        EXPECT_EQ(loaded.status, c.status);
        EXPECT_EQ(Background_Get(index)->width, 0);
        EXPECT_EQ(Background_Get(index)->bitmap, nullptr);
    }
    // Replacing answers false at once and fills the background at the event.
    int32_t index = Background_AddEmpty();
    EXPECT_FALSE(Background_Replace(index, server.Url("/picture.gif").c_str(), false, false, false));
    EXPECT_EQ(Finish().id, index);
    EXPECT_EQ(Background_Get(index)->width, 6);
}

// A picture sent in chunks, without a length, is read whole whatever its size.
TEST_F(ImageDownloadTest, APictureSentWithoutALengthLoadsWhole) {
    // Guards the test itself: a small picture would load even if only the first part of a chunked
    // body were read.
    ASSERT_GT(files["/big.png"].size(), 300000u);
    int32_t index = Sprite_Add(server.Url("/chunked.png").c_str(), 1, false, false, false, false, 0, 0);
    Loaded loaded = Finish();
    EXPECT_EQ(loaded.httpStatus, 200);
    EXPECT_EQ(loaded.status, 0);
    CSprite* sprite = Sprite_Get(index);
    ASSERT_EQ(sprite->frameCount, 1);
    EXPECT_EQ(sprite->width, 300);
    EXPECT_EQ(sprite->height, 300);
    EXPECT_EQ(sprite->bitmaps[0]->Pixel(299, 299), bigCorner) << "the last row arrived";
}

// A frame count that would leave a frame without a pixel (more frames than
// the picture is wide) is refused with an error report: a download leaves
// its sprite empty, a file gives no sprite, a replacement changes nothing.
TEST_F(ImageDownloadTest, FrameCountsLargerThanThePictureIsWideAreRefused) {
    // 7 is the first count refused, as 6 columns / 7 frames leaves 0 columns each; the second
    // value is far beyond it.
    for (int32_t frames : {7, 1000000}) {
        SCOPED_TRACE(frames);
        std::string wanted = "into " + std::to_string(frames) + " frames";
        // Clears the report of the round before, which would otherwise still be in Error_Last.
        Error_Reset();
        int32_t index = Sprite_Add(server.Url("/picture.png").c_str(), frames, false, false, false, false, 0, 0);
        testing::internal::CaptureStdout();
        Loaded loaded = Finish();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(loaded.status, 0) << "the picture arrived";
        EXPECT_EQ(Sprite_Get(index)->frameCount, 0);
        ASSERT_NE(Error_Last, nullptr);
        EXPECT_NE(std::string(Error_Last).find(wanted), std::string::npos) << Error_Last;

        int32_t count = Sprite_Count();
        // A file is decoded within the call, so the refusal can be answered with -1 and no table
        // entry. The download above had already handed out its index and can only stay empty.
        EXPECT_EQ(Sprite_Add("picture.png", frames, false, false, false, false, 0, 0), -1);
        EXPECT_EQ(Sprite_Count(), count);
        int32_t kept = Sprite_Add("picture.png", 2, false, false, false, false, 0, 0);
        ASSERT_GE(kept, 0);
        EXPECT_FALSE(Sprite_Replace(kept, "picture.png", frames, false, false, false, false, 0, 0));
        EXPECT_EQ(Sprite_Get(kept)->frameCount, 2);
        EXPECT_EQ(Sprite_Get(kept)->width, 3);
    }
    // The limit itself is allowed: 6 columns / 6 frames = 1 column each.
    int32_t narrow = Sprite_Add("picture.png", 6, false, false, false, false, 0, 0);
    ASSERT_GE(narrow, 0) << "as many frames as columns";
    EXPECT_EQ(Sprite_Get(narrow)->width, 1);
}

// A download still running when its game ends goes with the game: it is
// stopped and deleted, and nothing of it is left to reach the next game.
TEST_F(ImageDownloadTest, ADownloadPendingAtTheGamesEndIsDroppedWithIt) {
    int32_t index = Sprite_Add(server.Url("/held.png").c_str(), 1, false, false, false, false, 0, 0);
    ASSERT_GE(index, 0);
    int32_t background = Background_Add(server.Url("/held.png").c_str(), false, false, false);
    ASSERT_GE(background, 0);
    // Reply holds both answers back, so both requests are sure to be in flight when the game ends.
    EXPECT_EQ(LoadSave_HttpRunning(), 2);
    EndGame();
    EXPECT_EQ(LoadSave_HttpRunning(), 0);
    EXPECT_EQ(AsyncRequest_Head(), nullptr);
    // Lets the held answers go only now, so that a late one would meet the HTTP layer after the
    // requests were dropped.
    released = true;
    LoadSave_HttpPoll();
    EXPECT_EQ(AsyncRequest_TakeFinished(), nullptr);
    EXPECT_EQ(Sprite_Get(index)->frameCount, 0);
}

TEST_F(ImageDownloadTest, AnAddressNoServerAnswersReportsStatusZero) {
    // A port on which nothing listens: the connection is refused at once.
    std::string url = "http://127.0.0.1:1/picture.png";
    int32_t index = Sprite_Add(url.c_str(), 1, false, false, false, false, 0, 0);
    Loaded loaded = Finish();
    EXPECT_EQ(loaded.event, ASYNC_EVENT_IMAGE_LOADED);
    EXPECT_EQ(loaded.filename, url);
    // No answer means no HTTP status, so 0 is reported, and -1 as no body came. The event is still
    // raised, as for the other failures.
    EXPECT_EQ(loaded.httpStatus, 0);
    EXPECT_EQ(loaded.status, -1);
    EXPECT_EQ(Sprite_Get(index)->frameCount, 0);
}

}  // namespace
