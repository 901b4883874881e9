// HTTP requests through libcurl on worker threads, the list of asynchronous
// requests and the per-frame poll.
#include <curl/curl.h>

#include <algorithm>
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "Files/Base/Console_Class.h"
#include "Files/Base/String_Main.h"
#include "Files/IO/LoadSave_Http.h"
#include "Linux/ThreadM.h"
#include "Platform/MemoryManager.h"

namespace {

int32_t NextId = 0;
HTTP_REQ_CONTEXT* RequestList = nullptr;
bool CurlReady = false;

// A request with what its worker needs besides the shared record.
class HttpRequest : public HTTP_REQ_CONTEXT {
public:
    HttpRequest(const char* url, AsyncCompletion completion, AsyncCleanup cleanup, void* argument, const char* body)
        : HTTP_REQ_CONTEXT(url, HTTP_BUFFER_SIZE, completion, cleanup, argument),
          isPost(body != nullptr), postBody(body ? body : "") {}

    bool isPost;
    std::string postBody;
    std::string errorText;  // empty until an error
    bool cut = false;       // the body filled the buffer and the rest was dropped
    int64_t limit = HTTP_BUFFER_SIZE;
};

struct HttpThread {
    CThread* thread;
    HttpRequest* request;
};
std::vector<HttpThread> Threads;

size_t Http_Receive(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<HttpRequest*>(user);
    size_t bytes = size * count;
    int64_t room = request->limit - 1 - request->length;
    size_t taken = static_cast<size_t>(std::min<int64_t>(room, static_cast<int64_t>(bytes)));
    if (taken > 0) {
        size_t end = static_cast<size_t>(request->length) + taken;
        if (request->buffer.size() < end + 1) request->buffer.resize(std::max(end + 1, request->buffer.size() * 2), 0xFF);
        std::memcpy(request->buffer.data() + request->length, data, taken);
        request->length += static_cast<int32_t>(taken);
    }
    if (taken < bytes) {
        request->cut = true;
        return 0;  // ends the transfer; what fits is kept
    }
    return bytes;
}

size_t Http_Header(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<HttpRequest*>(user);
    size_t bytes = size * count;
    // A longer body announced by the server may fill a buffer of its length
    // plus one, up to the limit.
    static const char name[] = "content-length:";
    if (bytes > sizeof(name) - 1 && strncasecmp(data, name, sizeof(name) - 1) == 0) {
        std::string value(data + sizeof(name) - 1, bytes - (sizeof(name) - 1));
        char* end = nullptr;
        long long announced = std::strtoll(value.c_str(), &end, 10);
        if (end != value.c_str() && announced >= HTTP_BUFFER_SIZE) {
            request->limit = std::min<int64_t>(announced + 1, HTTP_MAX_BODY + 1);
        }
    }
    return bytes;
}

void Http_SetErrorText(HttpRequest* request, const char* call, const char* message) {
    request->errorText = std::string(call) + ": " + message + "\n";
}

// A request that got no answer (no connection, no name, no TLS, a time-out,
// no worker) still finishes, so whoever waits for it hears of it: no HTTP
// status and no body, which its event reports as status -1.
void Http_FinishUnanswered(HTTP_REQ_CONTEXT* request) {
    request->httpStatus = 0;
    request->length = 0;
    if (request->buffer.empty()) request->buffer.resize(1);
    request->buffer[0] = 0;
    request->state = HTTP_STATE_FINISHED;
}

uint32_t Http_Worker(CThread* thread) {
    auto* request = static_cast<HttpRequest*>(thread->argument);
    CURL* easy = curl_easy_init();
    if (!easy) {
        Http_SetErrorText(request, "curl_easy_init", "cannot make a transfer");
        return static_cast<uint32_t>(-1);
    }
    CURLU* address = curl_url();
    // The user name is kept; a password in the URL is never sent.
    bool url_ok = address && curl_url_set(address, CURLUPART_URL, request->url, 0) == CURLUE_OK;
    if (url_ok) curl_url_set(address, CURLUPART_PASSWORD, nullptr, 0);
    char error[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    uint32_t exit_code = static_cast<uint32_t>(-1);
    if (!url_ok) {
        Http_SetErrorText(request, "curl_url_set", "the URL cannot be read");
    } else {
        curl_easy_setopt(easy, CURLOPT_CURLU, address);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Hollin HTTP");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 60L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Http_Receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, request);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, Http_Header);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, request);
        if (request->isPost) {
            headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
            headers = curl_slist_append(headers, "Accept: */*");
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->postBody.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->postBody.size()));
        }
        request->state = HTTP_STATE_SENT;
        CURLcode code = curl_easy_perform(easy);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && request->cut)) {
            request->httpStatus = static_cast<int32_t>(status);
            exit_code = 0;
        } else {
            Http_SetErrorText(request, "curl_easy_perform", error[0] ? error : curl_easy_strerror(code));
            if (status > 0) {
                // The answer came but its body could not be read whole.
                request->httpStatus = static_cast<int32_t>(status);
                request->length = 0;
                exit_code = 0;
            }
        }
    }
    if (request->buffer.size() < static_cast<size_t>(request->length) + 1) request->buffer.resize(request->length + 1);
    request->buffer[request->length] = 0;
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    curl_url_cleanup(address);
    return exit_code;
}

// Starts the worker of a request; false when all threads are busy.
bool Http_StartThread(HttpRequest* request) {
    if (static_cast<int32_t>(Threads.size()) >= HTTP_MAX_THREADS) return false;
    auto* thread = new CThread();
    if (!Thread_Start(thread, Http_Worker, request)) {
        Console_Debug->Output("Create Http Thread: error %d\n", thread->lastError);
        delete thread;
        Http_FinishUnanswered(request);
        return true;  // nothing waits
    }
    Threads.push_back({thread, request});
    return true;
}

void Http_StartWaiting() {
    HttpRequest* oldest = nullptr;
    for (HTTP_REQ_CONTEXT* r = RequestList; r; r = r->next) {
        int32_t state = r->state;
        if (r->active && (state == HTTP_STATE_WAITING_GET || state == HTTP_STATE_WAITING_POST))
            oldest = static_cast<HttpRequest*>(r);
    }
    if (!oldest) return;
    oldest->state = HTTP_STATE_RUNNING;
    Http_StartThread(oldest);
}

bool Http_Open() {
    if (CurlReady) return true;
    CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) {
        Console_Debug->Output("curl_global_init: %s\n", curl_easy_strerror(code));
        return false;
    }
    CurlReady = true;
    return true;
}

bool Http_Start(const char* url, const char* body, AsyncCompletion completion, AsyncCleanup cleanup,
                void* argument) {
    if (!url || !Http_Open()) return false;
    auto* request = new HttpRequest(url, completion, cleanup, argument, body);
    if (!Http_StartThread(request)) request->state = body ? HTTP_STATE_WAITING_POST : HTTP_STATE_WAITING_GET;
    return true;
}

}  // namespace

HTTP_REQ_CONTEXT::HTTP_REQ_CONTEXT(const char* url_text, int32_t buffer_size, AsyncCompletion completion_fn,
                                   AsyncCleanup cleanup_fn, void* argument_word)
    : completion(completion_fn), cleanup(cleanup_fn), argument(argument_word),
      url(String_Duplicate(url_text ? url_text : "")), id(NextId++) {
    if (buffer_size > 0) buffer.assign(static_cast<size_t>(buffer_size), 0xFF);
    next = RequestList;
    RequestList = this;
}

HTTP_REQ_CONTEXT::~HTTP_REQ_CONTEXT() { Memory_Free(url); }

int32_t AsyncRequest_NextId() { return NextId; }
int32_t AsyncRequest_TakeId() { return NextId++; }
HTTP_REQ_CONTEXT* AsyncRequest_Head() { return RequestList; }

namespace {
bool Unlink(HTTP_REQ_CONTEXT* request) {
    for (HTTP_REQ_CONTEXT** link = &RequestList; *link; link = &(*link)->next) {
        if (*link == request) {
            *link = request->next;
            request->next = nullptr;
            return true;
        }
    }
    return false;
}
}  // namespace

void AsyncRequest_Remove(HTTP_REQ_CONTEXT* request) {
    if (request && Unlink(request)) delete request;
}

HTTP_REQ_CONTEXT* AsyncRequest_TakeFinished() {
    for (HTTP_REQ_CONTEXT* r = RequestList; r; r = r->next) {
        if (r->active && r->state == HTTP_STATE_FINISHED) {
            Unlink(r);
            return r;
        }
    }
    return nullptr;
}

bool LoadSave_HttpGet(const char* url, int32_t, AsyncCompletion completion, AsyncCleanup cleanup, void* argument) {
    return Http_Start(url, nullptr, completion, cleanup, argument);
}

bool LoadSave_HttpPost(const char* url, const char* body, AsyncCompletion completion, AsyncCleanup cleanup,
                       void* argument) {
    return Http_Start(url, body ? body : "", completion, cleanup, argument);
}

void LoadSave_HttpPoll() {
    for (size_t i = 0; i < Threads.size();) {
        HttpThread entry = Threads[i];
        if (Thread_IsRunning(entry.thread)) {
            i++;
            continue;
        }
        Thread_Join(entry.thread);
        uint32_t exit_code = entry.thread->exitCode;
        delete entry.thread;
        if (!entry.request->errorText.empty()) Console_Debug->Output("HttpError:%s\n", entry.request->errorText.c_str());
        if (exit_code == 0) entry.request->state = HTTP_STATE_FINISHED;
        else Http_FinishUnanswered(entry.request);
        bool was_full = static_cast<int32_t>(Threads.size()) >= HTTP_MAX_THREADS;
        Threads[i] = Threads.back();
        Threads.pop_back();
        if (was_full) Http_StartWaiting();
        // The entry moved here is looked at in the next poll.
        i++;
    }
}

int32_t LoadSave_HttpRunning() { return static_cast<int32_t>(Threads.size()); }

void LoadSave_HttpShutdown() {
    for (HttpThread& entry : Threads) {
        Thread_Join(entry.thread);
        delete entry.thread;
    }
    Threads.clear();
    while (RequestList) AsyncRequest_Remove(RequestList);
}
