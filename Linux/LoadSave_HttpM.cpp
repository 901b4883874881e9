// HTTP requests through libcurl on worker threads, the list of asynchronous
// requests and the per-frame poll. libcurl is loaded when the first request
// is made: it brings two dozen libraries with it (TLS, Kerberos, LDAP, SSH,
// ...), which a program linked with it would load and relocate at every
// start, web requests or not.
#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#include "Files/Base/Console_Class.h"
#include "Files/Base/String_Main.h"
#include "Files/IO/LoadSave_Http.h"
#include "Linux/ThreadM.h"
#include "Platform/MemoryManager.h"

namespace {

int32_t NextId = 0;
HTTP_REQ_CONTEXT* RequestList = nullptr;
bool CurlReady = false;

// The calls of libcurl the requests make, found in the library once loaded.
struct CurlCalls {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
};
CurlCalls Curl;

// Loads libcurl and finds its calls; false, with the reason on the debug
// console, when the library or one of them is not there.
bool Curl_Load() {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        Console_Debug->Output("HTTP: libcurl cannot be loaded: %s\n", why ? why : "not found");
        return false;
    }
    CurlCalls calls;
    const char* missing = nullptr;
    auto find = [&](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(library, name));
        if (!slot && !missing) missing = name;
    };
    find(calls.global_init, "curl_global_init");
    find(calls.easy_init, "curl_easy_init");
    find(calls.easy_setopt, "curl_easy_setopt");
    find(calls.easy_perform, "curl_easy_perform");
    find(calls.easy_getinfo, "curl_easy_getinfo");
    find(calls.easy_strerror, "curl_easy_strerror");
    find(calls.easy_cleanup, "curl_easy_cleanup");
    find(calls.slist_append, "curl_slist_append");
    find(calls.slist_free_all, "curl_slist_free_all");
    find(calls.url, "curl_url");
    find(calls.url_set, "curl_url_set");
    find(calls.url_cleanup, "curl_url_cleanup");
    find(calls.multi_init, "curl_multi_init");
    find(calls.multi_add_handle, "curl_multi_add_handle");
    find(calls.multi_remove_handle, "curl_multi_remove_handle");
    find(calls.multi_perform, "curl_multi_perform");
    find(calls.multi_poll, "curl_multi_poll");
    find(calls.multi_wakeup, "curl_multi_wakeup");
    find(calls.multi_info_read, "curl_multi_info_read");
    find(calls.multi_cleanup, "curl_multi_cleanup");
    if (missing) {
        Console_Debug->Output("HTTP: libcurl has no %s\n", missing);
        dlclose(library);
        return false;
    }
    // The library stays loaded for the rest of the run.
    Curl = calls;
    return true;
}

// A request with what its worker needs besides the shared record. The
// cancel flag and the transfer's handle are the only fields both threads
// touch, under `lock`: the main thread sets the flag and wakes the transfer,
// which then ends at once.
class HttpRequest : public HTTP_REQ_CONTEXT {
public:
    HttpRequest(const char* url, AsyncCompletion completion, AsyncCleanup cleanup, void* argument, const char* body)
        : HTTP_REQ_CONTEXT(url, HTTP_BUFFER_SIZE, completion, cleanup, argument),
          isPost(body != nullptr), postBody(body ? body : "") {
        Mutex_Create(&lock, "HttpRequest");
    }
    ~HttpRequest() override { Mutex_Destroy(&lock); }

    bool isPost;
    std::string postBody;
    std::string errorText;  // empty until an error
    bool tooLong = false;   // the body ran past HTTP_MAX_BODY

    CMutex lock;
    bool cancelled = false;
    CURLM* transfer = nullptr;  // while the worker waits on it
};

struct HttpThread {
    CThread* thread;
    HttpRequest* request;
};
std::vector<HttpThread> Threads;
int32_t ReceiveTimeout = HTTP_RECEIVE_TIMEOUT;

// The body grows as it comes, whether or not the server announced its
// length, up to HTTP_MAX_BODY; a longer one ends the transfer.
size_t Http_Receive(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<HttpRequest*>(user);
    size_t bytes = size * count;
    if (static_cast<int64_t>(bytes) > HTTP_MAX_BODY - request->length) {
        request->tooLong = true;
        return 0;
    }
    size_t end = static_cast<size_t>(request->length) + bytes;
    if (request->buffer.size() < end + 1) {
        size_t grown = std::max(end + 1, request->buffer.size() * 2);
        request->buffer.resize(std::min(grown, static_cast<size_t>(HTTP_MAX_BODY) + 1), 0xFF);
    }
    std::memcpy(request->buffer.data() + request->length, data, bytes);
    request->length += static_cast<int32_t>(bytes);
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

bool Http_Cancelled(HttpRequest* request) {
    Mutex_Lock(&request->lock);
    bool cancelled = request->cancelled;
    Mutex_Unlock(&request->lock);
    return cancelled;
}

// Stops a request's transfer: a worker waiting on the network wakes and ends.
void Http_Cancel(HttpRequest* request) {
    Mutex_Lock(&request->lock);
    request->cancelled = true;
    if (request->transfer) Curl.multi_wakeup(request->transfer);
    Mutex_Unlock(&request->lock);
}

// Runs the transfer until it is done or cancelled.
CURLcode Http_Transfer(HttpRequest* request, CURL* easy) {
    CURLM* transfer = Curl.multi_init();
    if (!transfer) return CURLE_OUT_OF_MEMORY;
    Mutex_Lock(&request->lock);
    request->transfer = transfer;
    bool cancelled = request->cancelled;
    Mutex_Unlock(&request->lock);
    CURLcode code = CURLE_ABORTED_BY_CALLBACK;
    if (!cancelled && Curl.multi_add_handle(transfer, easy) == CURLM_OK) {
        while (!Http_Cancelled(request)) {
            int running = 0;
            if (Curl.multi_perform(transfer, &running) != CURLM_OK) {
                code = CURLE_FAILED_INIT;
                break;
            }
            int left = 0;
            bool done = false;
            while (CURLMsg* message = Curl.multi_info_read(transfer, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                code = message->data.result;
                done = true;
            }
            if (done) break;
            Curl.multi_poll(transfer, nullptr, 0, 1000, nullptr);
        }
        Curl.multi_remove_handle(transfer, easy);
    }
    Mutex_Lock(&request->lock);
    request->transfer = nullptr;
    Mutex_Unlock(&request->lock);
    Curl.multi_cleanup(transfer);
    return code;
}

uint32_t Http_Worker(CThread* thread) {
    auto* request = static_cast<HttpRequest*>(thread->argument);
    CURL* easy = Curl.easy_init();
    if (!easy) {
        Http_SetErrorText(request, "curl_easy_init", "cannot make a transfer");
        return static_cast<uint32_t>(-1);
    }
    CURLU* address = Curl.url();
    // The user name is kept; a password in the URL is never sent.
    bool url_ok = address && Curl.url_set(address, CURLUPART_URL, request->url, 0) == CURLUE_OK;
    if (url_ok) Curl.url_set(address, CURLUPART_PASSWORD, nullptr, 0);
    char error[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    uint32_t exit_code = static_cast<uint32_t>(-1);
    if (!url_ok) {
        Http_SetErrorText(request, "curl_url_set", "the URL cannot be read");
    } else {
        Curl.easy_setopt(easy, CURLOPT_CURLU, address);
        Curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        Curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        Curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        Curl.easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        Curl.easy_setopt(easy, CURLOPT_USERAGENT, "Hollin HTTP");
        Curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        Curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 60L);
        // The receive time-out: a transfer that gets no byte for so long
        // (the answer's head or its body) fails.
        Curl.easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        Curl.easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(ReceiveTimeout));
        Curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
        Curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, Http_Receive);
        Curl.easy_setopt(easy, CURLOPT_WRITEDATA, request);
        if (request->isPost) {
            headers = Curl.slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
            headers = Curl.slist_append(headers, "Accept: */*");
            Curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
            Curl.easy_setopt(easy, CURLOPT_POSTFIELDS, request->postBody.c_str());
            Curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->postBody.size()));
        }
        request->state = HTTP_STATE_SENT;
        CURLcode code = Http_Transfer(request, easy);
        long status = 0;
        Curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (code == CURLE_OK) {
            request->httpStatus = static_cast<int32_t>(status);
            exit_code = 0;
        } else {
            if (request->tooLong) {
                std::string why = "the body is longer than " + std::to_string(HTTP_MAX_BODY) + " bytes";
                Http_SetErrorText(request, "curl_easy_perform", why.c_str());
            } else {
                Http_SetErrorText(request, "curl_easy_perform", error[0] ? error : Curl.easy_strerror(code));
            }
            if (status > 0) {
                // The answer came but its body could not be read whole: the
                // event reports no body.
                request->httpStatus = static_cast<int32_t>(status);
                request->length = 0;
                exit_code = 0;
            }
        }
    }
    if (request->buffer.size() < static_cast<size_t>(request->length) + 1) request->buffer.resize(request->length + 1);
    request->buffer[request->length] = 0;
    Curl.slist_free_all(headers);
    Curl.easy_cleanup(easy);
    Curl.url_cleanup(address);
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
    if (!Curl.global_init && !Curl_Load()) return false;
    CURLcode code = Curl.global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) {
        Console_Debug->Output("curl_global_init: %s\n", Curl.easy_strerror(code));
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

// Unlinks a request that is never to be delivered, gives its argument back
// through its clean-up and deletes it.
void Discard(HTTP_REQ_CONTEXT* request) {
    Unlink(request);
    if (request->cleanup) request->cleanup(request);
    delete request;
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

void LoadSave_HttpSetReceiveTimeout(int32_t seconds) { ReceiveTimeout = seconds > 0 ? seconds : HTTP_RECEIVE_TIMEOUT; }

void LoadSave_HttpDropAll() {
    for (HttpThread& entry : Threads) Http_Cancel(entry.request);
    for (HttpThread& entry : Threads) {
        Thread_Join(entry.thread);
        delete entry.thread;
    }
    Threads.clear();
    for (HTTP_REQ_CONTEXT* r = RequestList; r;) {
        HTTP_REQ_CONTEXT* next = r->next;
        if (dynamic_cast<HttpRequest*>(r)) Discard(r);
        r = next;
    }
}

void LoadSave_HttpShutdown() {
    LoadSave_HttpDropAll();
    while (RequestList) Discard(RequestList);
}
