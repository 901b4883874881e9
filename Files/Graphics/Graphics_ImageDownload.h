// Images named by an "http://" or "https://" address (sprite_add,
// background_add and their replace forms). The sprite and background tables
// start each download with LoadSave_HttpGet; when it has ended, their
// completion routine (on the main thread, in the asynchronous stage) makes
// the event's map here, decodes the body by its first bytes into the sprite
// or background and answers the image-loaded event (other event 60), which
// the asynchronous stage raises with the map in async_load.
#pragma once

#include <cstdint>

class HTTP_REQ_CONTEXT;

constexpr int32_t ASYNC_EVENT_IMAGE_LOADED = 60;
// The kind numbers the image loaders hand LoadSave_HttpGet (it does not use them).
constexpr int32_t IMAGE_DOWNLOAD_SPRITE = 5, IMAGE_DOWNLOAD_BACKGROUND = 7;

// Whether a name is an address to download rather than a local file.
bool ImageDownload_IsAddress(const char* name);

// The image-loaded event's map: "filename" the address, "id" the sprite or
// background index, "http_status" the answer's status (0 when no answer
// came), "status" 0 when a body arrived, else -1. Answers the map's index.
int32_t ImageDownload_MakeMap(const HTTP_REQ_CONTEXT* request, int32_t index);

enum class ImageDownloadKind { None, JPEG, GIF, PNG };

// What a finished request brought to decode: the body of an answer with
// status 200, and the decoder its first bytes name (JPEG: FF D8 FF; GIF:
// "GIF8"; PNG: 89 "PNG"). Kind None, and no data, for any other answer, an
// empty body or bytes that name no decoder.
struct ImageDownloadBody {
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    ImageDownloadKind kind = ImageDownloadKind::None;
    bool answered = false;  // status 200 with a body, whatever its bytes
};
ImageDownloadBody ImageDownload_Body(const HTTP_REQ_CONTEXT* request);
