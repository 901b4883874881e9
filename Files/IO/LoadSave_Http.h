// Asynchronous requests and HTTP.
//
// Every asynchronous request (an HTTP request, a dialog's answer) is an
// HTTP_REQ_CONTEXT in one list, newest first. Its id comes from a counter
// shared by all of them. When a request is finished (state 7), the
// asynchronous stage of the next frame takes it out of the list
// (AsyncRequest_TakeFinished), calls its completion, which may leave a map
// for async_load and answers the other-event number to raise, then its
// clean-up, and deletes it.
//
// HTTP requests run on worker threads (at most eight at once; more wait in
// the list and start oldest first as threads end). A worker touches only its
// own request; the main thread reads the results only after the worker has
// ended. A request that gets no answer at all (refused, no such host, a
// failed TLS handshake, a time-out) finishes too, with HTTP status 0 and no
// body; an answer whose body cannot be read whole (the receive time-out, a
// body longer than HTTP_MAX_BODY) finishes with its status and no body.
// Requests belong to the game that made them: ending the game drops them
// (LoadSave_HttpDropAll), running or waiting, and none is delivered later. The transfers use libcurl (Linux/LoadSave_HttpM.cpp) with its
// certificate checks; only http and https are spoken, also on redirects; a
// password in the URL is never sent, and nothing of the URL's user part is
// printed.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

class HTTP_REQ_CONTEXT;

// The completion: (request, argument, where to leave a map index) answers
// an event number (60 or more raises that other event).
using AsyncCompletion = int32_t (*)(HTTP_REQ_CONTEXT* request, void* argument, int32_t* map_index);
using AsyncCleanup = void (*)(HTTP_REQ_CONTEXT* request);

enum HttpRequestState : int32_t {
    HTTP_STATE_RUNNING = 1,
    HTTP_STATE_SENT = 5,
    HTTP_STATE_FINISHED = 7,
    HTTP_STATE_WAITING_POST = 8,
    HTTP_STATE_WAITING_GET = 9,
};

constexpr int32_t HTTP_BUFFER_SIZE = 0x20000;
constexpr int32_t HTTP_MAX_THREADS = 8;
// The largest body read, announced or not; the buffer grows to it as the
// body comes.
constexpr int64_t HTTP_MAX_BODY = 256LL * 1024 * 1024;
// Seconds a transfer may go without receiving a byte before it fails.
constexpr int32_t HTTP_RECEIVE_TIMEOUT = 30;

class HTTP_REQ_CONTEXT {
public:
    // Takes the next id, copies the URL, makes a buffer of `buffer_size`
    // bytes of 0xFF and links the request at the head of the list.
    HTTP_REQ_CONTEXT(const char* url, int32_t buffer_size, AsyncCompletion completion, AsyncCleanup cleanup,
                     void* argument);
    virtual ~HTTP_REQ_CONTEXT();
    HTTP_REQ_CONTEXT(const HTTP_REQ_CONTEXT&) = delete;
    HTTP_REQ_CONTEXT& operator=(const HTTP_REQ_CONTEXT&) = delete;

    HTTP_REQ_CONTEXT* next = nullptr;
    bool active = true;
    std::atomic<int32_t> state{HTTP_STATE_RUNNING};
    AsyncCompletion completion;
    AsyncCleanup cleanup;
    void* argument;
    char* url;  // tracked
    int32_t id;
    int32_t httpStatus = 200;
    std::vector<uint8_t> buffer;  // the body, then a zero byte
    int32_t length = 0;           // bytes of body read
};

// The ids handed out so far; the next request takes this one.
int32_t AsyncRequest_NextId();
// Takes the next id (for requests that are not HTTP_REQ_CONTEXTs).
int32_t AsyncRequest_TakeId();
// The newest request, or null.
HTTP_REQ_CONTEXT* AsyncRequest_Head();
// Unlinks and deletes a request of the list; others are left alone.
void AsyncRequest_Remove(HTTP_REQ_CONTEXT* request);
// Unlinks and answers the first active request in state 7, or null.
HTTP_REQ_CONTEXT* AsyncRequest_TakeFinished();

// Start a request; false when no request was made (the transfer layer could
// not be set up; the reason is printed). `kind` is not used.
[[nodiscard]] bool LoadSave_HttpGet(const char* url, int32_t kind, AsyncCompletion completion,
                                    AsyncCleanup cleanup, void* argument);
[[nodiscard]] bool LoadSave_HttpPost(const char* url, const char* body, AsyncCompletion completion,
                                     AsyncCleanup cleanup, void* argument);
// The per-frame poll: collects ended workers (a failed one prints
// "HttpError:<reason>" and its request is deleted; a good one is marked
// finished) and starts waiting requests as threads come free.
void LoadSave_HttpPoll();
// Workers still running.
int32_t LoadSave_HttpRunning();
// The receive time-out of transfers started from now on (tests shorten it);
// 0 or less restores HTTP_RECEIVE_TIMEOUT.
void LoadSave_HttpSetReceiveTimeout(int32_t seconds);
// Stops every HTTP request's transfer, waits for its worker and deletes it
// after its clean-up, running, waiting or finished: none is delivered (the
// end of a game). Other asynchronous requests stay in the list.
void LoadSave_HttpDropAll();
// LoadSave_HttpDropAll, then every other request of the list is deleted too
// (the runtime's reset, and so the program's exit).
void LoadSave_HttpShutdown();
