// Downloads of images named by an "http://" or "https://" address
// (sprite_add, background_add and their replace forms), and the
// asynchronous event that reports each one. Stand-in until the HTTP layer
// and the event machinery exist: every download is queued and, at the next
// poll of the asynchronous stage, ends as a failed request (HTTP status 0,
// no data); its completion routine still runs and its event (image loaded,
// other event 60, with the keys "filename", "id", "http_status", "status")
// is kept in a list that the event machinery will take over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t ASYNC_EVENT_IMAGE_LOADED = 60;

// What a finished request hands its completion routine.
struct ImageDownloadResult {
    std::string url;
    int32_t httpStatus = 0;
    std::vector<uint8_t> data;
};

// One key of the event's map: a text when `isText`, else a real.
struct AsyncMapEntry {
    std::string key;
    double real = 0;
    std::string text;
    bool isText = false;
};

struct AsyncEvent {
    int32_t event = 0;
    std::vector<AsyncMapEntry> map;
};

// The completion routine fills the event's map and answers the event number;
// the clean-up routine frees the argument. Both run on the main thread.
using ImageDownloadLoaded = int32_t (*)(const ImageDownloadResult& result, void* argument,
                                        std::vector<AsyncMapEntry>* map);
using ImageDownloadDone = void (*)(void* argument);

// Starts a download; true when it was queued.
bool ImageDownload_Start(const char* url, ImageDownloadLoaded loaded, ImageDownloadDone done, void* argument);
// The asynchronous stage: every finished download runs its completion and
// clean-up routines and raises its event.
void ImageDownload_Poll();
// Downloads not yet finished.
int32_t ImageDownload_Pending();

// The events raised so far, oldest first, and forgetting them.
const std::vector<AsyncEvent>& Async_RaisedEvents();
void Async_ClearRaisedEvents();
