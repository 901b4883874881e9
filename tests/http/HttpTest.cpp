#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Function/Function_File.h"
#include "Files/IO/LoadSave_Http.h"
#include "Files/Run/Run_Events.h"
#include "Files/Support/Support_Data_Structures_Map.h"
#include "tests/files/FileTestArea.h"
#include "tests/support/LocalHttpServer.h"

namespace {

struct Answer {
    double id = -100, httpStatus = -100, status = -100;
    std::string url, result;
};

class Http : public testing::Test {
protected:
    // Answers by path; "/hold" answers only once released.
    HttpReply Reply(const std::string& path, const std::string& body) {
        HttpReply reply;
        if (path == "/hello") reply.body = "hello";
        else if (path == "/empty") reply.status = "204 No Content";
        else if (path == "/missing") reply = {"404 Not Found", "no"};
        else if (path == "/big") reply.body = std::string(200000, 'b') + "end";
        else if (path == "/echo") reply.body = body;
        else if (path == "/to-file") reply.status = "302 Found\r\nLocation: file:///etc/hostname";
        else if (path == "/to-hello") reply.status = "302 Found\r\nLocation: /hello";
        else if (path == "/chunked") reply = {"200 OK", Pattern(300001), true};
        else if (path == "/silent") reply.silentAfterHead = true, reply.body = "never sent";
        else if (path == "/hold") {
            held++;
            for (int i = 0; i < 1000 && !released; i++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            reply.body = "held";
        }
        return reply;
    }

    void SetUp() override {
        BuiltinFunction_Free();
        DS_FreeAll();
        File_RegisterHttpBuiltins();
    }
    void TearDown() override {
        released = true;
        LoadSave_HttpShutdown();
        LoadSave_HttpSetReceiveTimeout(0);
        DS_FreeAll();
        BuiltinFunction_Free();
    }

    // Polls until `count` requests have finished (at most ten seconds) and
    // reads their maps, oldest first.
    std::vector<Answer> Finish(size_t count) {
        std::vector<Answer> answers;
        for (int i = 0; i < 1000 && answers.size() < count; i++) {
            LoadSave_HttpPoll();
            while (HTTP_REQ_CONTEXT* request = AsyncRequest_TakeFinished()) {
                int32_t map_index = -1;
                EXPECT_EQ(request->completion(request, request->argument, &map_index), 62);
                answers.push_back(Read(map_index));
                DS_MapDestroy(map_index);
                delete request;
            }
            if (answers.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return answers;
    }

    static Answer Read(int32_t map_index) {
        CDS_Map* map = DS_TableGet(DS_Maps, map_index);
        Answer answer;
        if (!map) return answer;
        auto get = [&](const char* key) -> const ScriptValue* {
            ScriptValue k = Text(key);
            DS_MapEntry* entry = map->Find(&k);
            Value_Free(&k);
            return entry ? &entry->value : nullptr;
        };
        answer.id = get("id")->real;
        answer.url = Value_Text(get("url"));
        answer.result = Value_Text(get("result"));
        answer.httpStatus = get("http_status")->real;
        answer.status = get("status")->real;
        return answer;
    }

    // Bytes that differ from place to place, so a lost or doubled piece shows.
    static std::string Pattern(size_t size) {
        std::string bytes(size, 0);
        for (size_t i = 0; i < size; i++) bytes[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
        return bytes;
    }

    std::atomic<bool> released{false};
    std::atomic<int> held{0};
    LocalHttpServer server{[this](const std::string& path, const std::string& body) { return Reply(path, body); }};
};

}  // namespace

TEST_F(Http, GetDeliversTheBodyStatusAndId) {
    double first = CallReal("http_get", {Text(server.Url("/hello").c_str())});
    double second = CallReal("http_get", {Text(server.Url("/missing").c_str())});
    EXPECT_EQ(second, first + 1);
    std::vector<Answer> answers = Finish(2);
    ASSERT_EQ(answers.size(), 2u);
    for (const Answer& answer : answers) {
        if (answer.id == first) {
            EXPECT_EQ(answer.result, "hello");
            EXPECT_EQ(answer.httpStatus, 200);
            EXPECT_EQ(answer.status, 0);
            EXPECT_EQ(answer.url, server.Url("/hello"));
        } else {
            EXPECT_EQ(answer.id, second);
            EXPECT_EQ(answer.httpStatus, 404);
            EXPECT_EQ(answer.result, "no");
        }
    }
    std::lock_guard<std::mutex> guard(server.lock);
    EXPECT_NE(server.requests[0].find("User-Agent: Hollin HTTP"), std::string::npos);
}

TEST_F(Http, EmptyBodiesAndLongBodies) {
    CallReal("http_get", {Text(server.Url("/empty").c_str())});
    std::vector<Answer> empty = Finish(1);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].status, -1);
    EXPECT_EQ(empty[0].result, "");
    EXPECT_EQ(empty[0].httpStatus, 204);

    CallReal("http_get", {Text(server.Url("/big").c_str())});
    std::vector<Answer> big = Finish(1);
    ASSERT_EQ(big.size(), 1u);
    EXPECT_EQ(big[0].result.size(), 200003u);
    EXPECT_EQ(big[0].result.substr(199998), "bbend");
}

TEST_F(Http, PostSendsAFormBodyWhole) {
    std::string body = "a=1&b=" + std::string(150000, 'z');
    CallReal("http_post_string", {Text(server.Url("/echo").c_str()), Text(body.c_str())});
    std::vector<Answer> answers = Finish(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, body);
    std::lock_guard<std::mutex> guard(server.lock);
    EXPECT_EQ(server.requests[0].rfind("POST /echo ", 0), 0u);
    EXPECT_NE(server.requests[0].find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
}

TEST_F(Http, OnlyHttpAndHttpsAreAccepted) {
    int32_t before = AsyncRequest_NextId();
    for (const char* url : {"ftp://127.0.0.1/x", "HTTP://127.0.0.1/x", "file:///etc/passwd", "127.0.0.1"}) {
        EXPECT_EQ(CallReal("http_get", {Text(url)}), -1) << url;
        EXPECT_EQ(CallReal("http_post_string", {Text(url), Text("x")}), -1) << url;
    }
    EXPECT_EQ(CallReal("http_get", {Real(3)}), -1);
    EXPECT_EQ(AsyncRequest_NextId(), before);
    EXPECT_EQ(AsyncRequest_Head(), nullptr);
}

TEST_F(Http, RequestsWithoutAnAnswerStillFinish) {
    // A port on which nothing listens: the connection is refused at once.
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    std::string refused = "http://user:secret@127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    // A plain server spoken to over TLS: the handshake fails.
    std::string no_tls = "https://" + server.Url("/hello").substr(7);
    struct Case {
        std::string url;
        double id;
    };
    std::vector<Case> cases = {{refused, 0}, {no_tls, 0}};
    for (Case& c : cases) c.id = CallReal("http_get", {Text(c.url.c_str())});
    std::vector<Answer> answers = Finish(cases.size());
    ASSERT_EQ(answers.size(), cases.size());
    for (const Case& c : cases) {
        auto answer = std::find_if(answers.begin(), answers.end(), [&](const Answer& a) { return a.id == c.id; });
        ASSERT_NE(answer, answers.end()) << c.url;
        EXPECT_EQ(answer->url, c.url);
        EXPECT_EQ(answer->status, -1) << c.url;
        EXPECT_EQ(answer->httpStatus, 0) << c.url;
        EXPECT_EQ(answer->result, "") << c.url;
    }
    EXPECT_EQ(AsyncRequest_Head(), nullptr);
}

TEST_F(Http, EightRunAtOnceAndTheRestWaitOldestFirst) {
    std::vector<double> ids;
    for (int i = 0; i < 10; i++) ids.push_back(CallReal("http_get", {Text(server.Url("/hold").c_str())}));
    EXPECT_EQ(LoadSave_HttpRunning(), 8);
    int waiting = 0;
    HTTP_REQ_CONTEXT* oldest_waiting = nullptr;
    for (HTTP_REQ_CONTEXT* r = AsyncRequest_Head(); r; r = r->next) {
        if (r->state == HTTP_STATE_WAITING_GET) {
            waiting++;
            oldest_waiting = r;
        }
    }
    EXPECT_EQ(waiting, 2);
    ASSERT_NE(oldest_waiting, nullptr);
    EXPECT_EQ(oldest_waiting->id, ids[8]);
    released = true;
    std::vector<Answer> answers = Finish(10);
    EXPECT_EQ(answers.size(), 10u);
    for (const Answer& answer : answers) EXPECT_EQ(answer.result, "held");
}

TEST_F(Http, TheAsynchronousStageDeliversAndForgetsTheRequest) {
    CallReal("http_get", {Text(server.Url("/hello").c_str())});
    for (int i = 0; i < 1000 && LoadSave_HttpRunning() > 0; i++) {
        LoadSave_HttpPoll();
        if (LoadSave_HttpRunning() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(AsyncRequest_Head(), nullptr);
    Events_Async();
    EXPECT_EQ(AsyncRequest_Head(), nullptr);
    EXPECT_EQ(Async_LoadMap, -1);
    EXPECT_EQ(DS_TableGet(DS_Maps, 0), nullptr);  // the event's map is gone
}

TEST_F(Http, RedirectsStayOnHttpAndPasswordsAreNotSent) {
    std::string base = server.Url("");
    std::string with_password = "http://player:secret@" + base.substr(7) + "/to-hello";
    CallReal("http_get", {Text(with_password.c_str())});
    CallReal("http_get", {Text(server.Url("/to-file").c_str())});
    std::vector<Answer> answers = Finish(2);
    for (int i = 0; i < 100 && LoadSave_HttpRunning() > 0; i++) {
        LoadSave_HttpPoll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The redirect to a local file is not followed: its answer is the
    // redirect itself, without a body.
    ASSERT_EQ(answers.size(), 2u);
    for (const Answer& answer : answers) {
        if (answer.url == with_password) {
            EXPECT_EQ(answer.result, "hello");
            EXPECT_EQ(answer.httpStatus, 200);
        } else {
            EXPECT_EQ(answer.httpStatus, 302);
            EXPECT_EQ(answer.result, "");
            EXPECT_EQ(answer.status, -1);
        }
    }
    std::lock_guard<std::mutex> guard(server.lock);
    for (const std::string& request : server.requests) {
        EXPECT_EQ(request.find("cGxheWVyOnNlY3JldA"), std::string::npos);  // base64 of player:secret
        EXPECT_EQ(request.find("secret"), std::string::npos);
    }
}


TEST_F(Http, ABodyWithoutALengthIsReadWhole) {
    CallReal("http_get", {Text(server.Url("/chunked").c_str())});
    std::vector<Answer> answers = Finish(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].httpStatus, 200);
    EXPECT_EQ(answers[0].status, 0);
    EXPECT_EQ(answers[0].result.size(), 300001u);
    EXPECT_TRUE(answers[0].result == Pattern(300001)) << "the body as it was sent";
}

// A server that sends its head and then nothing holds no worker beyond the
// receive time-out: eight of them do not keep a good request waiting for
// ever, and each ends in an event that reports no body.
TEST_F(Http, SilentServersFailWithinTheReceiveTimeOut) {
    LoadSave_HttpSetReceiveTimeout(1);
    for (int i = 0; i < 8; i++) CallReal("http_get", {Text(server.Url("/silent").c_str())});
    double good = CallReal("http_get", {Text(server.Url("/hello").c_str())});
    EXPECT_EQ(LoadSave_HttpRunning(), 8);
    testing::internal::CaptureStdout();
    std::vector<Answer> answers = Finish(9);
    std::string log = testing::internal::GetCapturedStdout();
    ASSERT_EQ(answers.size(), 9u);
    for (const Answer& answer : answers) {
        if (answer.id == good) {
            EXPECT_EQ(answer.result, "hello");
            continue;
        }
        EXPECT_EQ(answer.httpStatus, 200);
        EXPECT_EQ(answer.status, -1);
        EXPECT_EQ(answer.result, "");
    }
    EXPECT_NE(log.find("HttpError:"), std::string::npos) << log;
}

// Dropping the requests (a game's end) stops the running ones at once and
// deletes them, with those waiting for a worker and one finished but not yet
// delivered, each after its clean-up; none is delivered afterwards. A
// request of another kind stays for the shutdown.
TEST_F(Http, DroppedRequestsAreStoppedAndNeverDelivered) {
    struct Counts {
        int completions = 0, cleanups = 0;
    } counts;
    auto complete = [](HTTP_REQ_CONTEXT*, void* argument, int32_t*) -> int32_t {
        static_cast<Counts*>(argument)->completions++;
        return 62;
    };
    auto clean = [](HTTP_REQ_CONTEXT* request) { static_cast<Counts*>(request->argument)->cleanups++; };
    ASSERT_TRUE(LoadSave_HttpGet(server.Url("/hello").c_str(), -1, complete, clean, &counts));
    bool finished = false;
    for (int i = 0; i < 1000 && !finished; i++) {
        LoadSave_HttpPoll();
        finished = AsyncRequest_Head() && AsyncRequest_Head()->state == HTTP_STATE_FINISHED;
        if (!finished) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(finished);
    LoadSave_HttpSetReceiveTimeout(60);
    for (int i = 0; i < 9; i++) ASSERT_TRUE(LoadSave_HttpGet(server.Url("/silent").c_str(), -1, complete, clean, &counts));
    EXPECT_EQ(LoadSave_HttpRunning(), 8);
    HTTP_REQ_CONTEXT* other = new HTTP_REQ_CONTEXT(nullptr, 0, nullptr, nullptr, nullptr);
    auto before = std::chrono::steady_clock::now();
    LoadSave_HttpDropAll();
    auto took = std::chrono::steady_clock::now() - before;
    EXPECT_LT(took, std::chrono::seconds(20)) << "the silent transfers were stopped, not timed out";
    EXPECT_EQ(LoadSave_HttpRunning(), 0);
    EXPECT_EQ(counts.cleanups, 10);
    EXPECT_EQ(AsyncRequest_Head(), other);
    EXPECT_EQ(other->next, nullptr);
    LoadSave_HttpPoll();
    EXPECT_EQ(AsyncRequest_TakeFinished(), nullptr);
    EXPECT_EQ(counts.completions, 0);
    LoadSave_HttpShutdown();
    EXPECT_EQ(AsyncRequest_Head(), nullptr);
}
