/*
 * Recognises web addresses among image names and turns a finished request into what its completion
 * routine needs: the event's map and the body to decode. Both go by BodySize, so they agree on
 * whether a body arrived.
 */
#include "Files/Graphics/Graphics_ImageDownload.h"

#include <algorithm>
#include <cstring>

#include "Files/Support/Support_Data_Structures_Tables.h"
#include "Files/Graphics/Graphics_Image.h"
#include "Files/IO/LoadSave_Http.h"

bool ImageDownload_IsAddress(const char* name) {
    return name && (std::strncmp(name, "http://", 7) == 0 || std::strncmp(name, "https://", 8) == 0);
}

namespace {

uint32_t BodySize(const HTTP_REQ_CONTEXT* request) {
    // A negative length would become a huge size in the cast below.
    if (request->length <= 0) return 0;
    return static_cast<uint32_t>(std::min(request->buffer.size(), static_cast<size_t>(request->length)));
}

}  // namespace

int32_t ImageDownload_MakeMap(const HTTP_REQ_CONTEXT* request, int32_t index) {
    const char* none = nullptr;
    // Each key is followed by a number and a string; a null string marks a numeric entry.
    return DS_MapCreateFromPairs(4, "filename", 0.0, static_cast<const char*>(request->url),
                                 "id", static_cast<double>(index), none,
                                 "http_status", static_cast<double>(request->httpStatus), none,
                                 "status", BodySize(request) > 0 ? 0.0 : -1.0, none);
}

ImageDownloadBody ImageDownload_Body(const HTTP_REQ_CONTEXT* request) {
    ImageDownloadBody body;
    uint32_t size = BodySize(request);
    // The map's "status" ignores the HTTP status: a 404 with a page gives 0 there but no body
    // here.
    if (request->httpStatus != 200 || size == 0) return body;
    body.answered = true;
    const uint8_t* data = request->buffer.data();
    if (Image_LooksLikeJPEG(data, size)) body.kind = ImageDownloadKind::JPEG;
    else if (Image_LooksLikeGIF(data, size)) body.kind = ImageDownloadKind::GIF;
    else if (Image_LooksLikePNG(data, size)) body.kind = ImageDownloadKind::PNG;
    if (body.kind != ImageDownloadKind::None) {
        // Points into the request's buffer, so the request must outlive the decoding.
        body.data = data;
        body.size = size;
    }
    return body;
}
