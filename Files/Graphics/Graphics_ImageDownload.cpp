#include "Files/Graphics/Graphics_ImageDownload.h"

namespace {

struct Download {
    std::string url;
    ImageDownloadLoaded loaded;
    ImageDownloadDone done;
    void* argument;
};

std::vector<Download> Queue;
std::vector<AsyncEvent> Raised;

}  // namespace

bool ImageDownload_Start(const char* url, ImageDownloadLoaded loaded, ImageDownloadDone done, void* argument) {
    if (!url || !loaded) return false;
    Queue.push_back({url, loaded, done, argument});
    return true;
}

void ImageDownload_Poll() {
    std::vector<Download> finished;
    finished.swap(Queue);
    for (Download& download : finished) {
        // No HTTP layer yet: the request ends without an answer.
        ImageDownloadResult result;
        result.url = download.url;
        AsyncEvent event;
        event.event = download.loaded(result, download.argument, &event.map);
        if (download.done) download.done(download.argument);
        Raised.push_back(std::move(event));
    }
}

int32_t ImageDownload_Pending() { return static_cast<int32_t>(Queue.size()); }

const std::vector<AsyncEvent>& Async_RaisedEvents() { return Raised; }
void Async_ClearRaisedEvents() { Raised.clear(); }
