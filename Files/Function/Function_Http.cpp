// http_get and http_post_string: requests whose answers reach the instances
// as the other event 62, with a map in async_load holding "id", "url",
// "result", "http_status" and "status" (0 when a body came, else -1).
#include <cstring>

#include "Files/Function/Function_Args.h"
#include "Files/Support/Support_Data_Structures_Tables.h"
#include "Files/Function/Function_File.h"
#include "Files/Function/Function_Table.h"
#include "Files/IO/LoadSave_Http.h"

namespace {

constexpr int32_t ASYNC_EVENT_HTTP = 62;

bool Http_UrlAccepted(const ScriptValue* url) {
    if (!Value_IsString(url) || !url->text) return false;
    return std::strncmp(url->text, "http://", 7) == 0 || std::strncmp(url->text, "https://", 8) == 0;
}

void F_HttpGet(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (argc < 1 || !Http_UrlAccepted(&args[0])) return;
    int32_t id = AsyncRequest_NextId();
    // No request made (the transfer layer could not be set up): -1, not the
    // id the next request will take.
    if (LoadSave_HttpGet(args[0].text, -1, Http_Complete, nullptr, nullptr)) Result_Real(result, id);
}

void F_HttpPostString(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (argc < 2 || !Http_UrlAccepted(&args[0])) return;
    int32_t id = AsyncRequest_NextId();
    if (LoadSave_HttpPost(args[0].text, Arg_Text(args, 1), Http_Complete, nullptr, nullptr)) Result_Real(result, id);
}

}  // namespace

int32_t Http_Complete(HTTP_REQ_CONTEXT* request, void*, int32_t* map_index) {
    std::string body(reinterpret_cast<const char*>(request->buffer.data()),
                     std::min(request->buffer.size(), static_cast<size_t>(std::max(request->length, 0))));
    *map_index = DS_MapCreateFromPairs(5, "id", static_cast<double>(request->id), static_cast<const char*>(nullptr),
                                       "url", 0.0, static_cast<const char*>(request->url),
                                       "result", 0.0, body.c_str(),
                                       "http_status", static_cast<double>(request->httpStatus),
                                       static_cast<const char*>(nullptr),
                                       "status", request->length > 0 ? 0.0 : -1.0, static_cast<const char*>(nullptr));
    return ASYNC_EVENT_HTTP;
}

void File_RegisterHttpBuiltins() {
    BuiltinFunction_Add("http_post_string", F_HttpPostString, 2);
    BuiltinFunction_Add("http_get", F_HttpGet, 1);
}
