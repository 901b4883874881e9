#include "Files/Background/Background_Main.h"

#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Constant.h"
#include "Files/IO/LoadSave.h"
#include "Files/Graphics/Graphics_Image.h"
#include "Files/Graphics/Graphics_ImageDownload.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_Load.h"
#include "Platform/MemoryManager.h"

namespace {

std::vector<CBackground*> Backgrounds;  // null for an empty index
std::vector<char*> Names;

constexpr uint32_t BACKGROUND_RECORD_SIZE = 20;

bool InRange(int32_t index) { return index >= 0 && index < static_cast<int32_t>(Backgrounds.size()); }

char* RunTimeName(int32_t index) { return String_Duplicate(("__newbackground" + std::to_string(index)).c_str()); }

int32_t Append() {
    auto index = static_cast<int32_t>(Backgrounds.size());
    Backgrounds.push_back(new CBackground);
    Names.push_back(RunTimeName(index));
    return index;
}

void DropLast() {
    delete Backgrounds.back();
    Memory_Free(Names.back());
    Backgrounds.pop_back();
    Names.pop_back();
}

CBackground* Live(int32_t index) {
    if (!Backgrounds[index]) {
        Backgrounds[index] = new CBackground;
        if (!Names[index]) Names[index] = RunTimeName(index);
    }
    return Backgrounds[index];
}

bool IsAddress(const char* name) { return std::strncmp(name, "http://", 7) == 0 || std::strncmp(name, "https://", 8) == 0; }

bool LocalFileExists(const char* name) { return LoadSave_SaveFileExists(name) || LoadSave_BundleFileExists(name); }

constexpr uint32_t REQUEST_TRANSPARENT = 1, REQUEST_SMOOTH = 2, REQUEST_PRELOAD = 4;

struct BackgroundRequest {
    int32_t index;
    uint32_t flags;
};

int32_t Background_OnHttpLoaded(const ImageDownloadResult& result, void* argument, std::vector<AsyncMapEntry>* map) {
    auto* request = static_cast<BackgroundRequest*>(argument);
    bool empty = result.data.empty();
    map->push_back({"filename", 0, result.url, true});
    map->push_back({"id", static_cast<double>(request->index), "", false});
    map->push_back({"http_status", static_cast<double>(result.httpStatus), "", false});
    map->push_back({"status", empty ? -1.0 : 0.0, "", false});
    if (result.httpStatus == 200 && !empty && Background_Exists(request->index)) {
        CBackground* background = Backgrounds[request->index];
        const uint8_t* data = result.data.data();
        auto size = static_cast<uint32_t>(result.data.size());
        bool transparent = request->flags & REQUEST_TRANSPARENT, smooth = request->flags & REQUEST_SMOOTH;
        bool preload = request->flags & REQUEST_PRELOAD;
        bool loaded =
            (Image_LooksLikeJPEG(data, size) && background->LoadFromJPEG(data, size, transparent, smooth, preload,
                                                                         !transparent)) ||
            (Image_LooksLikeGIF(data, size) &&
             background->LoadFromGIF(data, size, transparent, smooth, preload, !transparent)) ||
            (Image_LooksLikePNG(data, size) &&
             background->LoadFromPNG(data, size, transparent, smooth, preload, !transparent));
        (void)loaded;  // data no decoder takes leaves the background empty
    }
    return ASYNC_EVENT_IMAGE_LOADED;
}

void Background_OnHttpDone(void* argument) { delete static_cast<BackgroundRequest*>(argument); }

void StartDownload(int32_t index, const char* url, bool transparent, bool smooth, bool preload) {
    auto* request = new BackgroundRequest{index, (transparent ? REQUEST_TRANSPARENT : 0) |
                                                     (smooth ? REQUEST_SMOOTH : 0) | (preload ? REQUEST_PRELOAD : 0)};
    if (!ImageDownload_Start(url, Background_OnHttpLoaded, Background_OnHttpDone, request)) delete request;
}

void DeleteAll() {
    for (CBackground* background : Backgrounds) delete background;
    for (char* name : Names) Memory_Free(name);
    Backgrounds.clear();
    Names.clear();
}

}  // namespace

void Background_Init() { DeleteAll(); }

bool Background_Load(const FormReader& chunk) {
    DeleteAll();
    FormList list = chunk.List(0, "BGND list");
    Backgrounds.assign(list.count, nullptr);
    Names.assign(list.count, nullptr);
    for (uint32_t i = 0; i < list.count && chunk.Ok(); i++) {
        uint32_t offset = list.Offset(i);
        if (offset == 0) continue;
        FormReader record = chunk.Record(offset, BACKGROUND_RECORD_SIZE, "background " + std::to_string(i));
        auto* background = new CBackground;
        Backgrounds[i] = background;
        Names[i] = String_Duplicate(record.Text(0).Copy().c_str());
        if (!background->LoadFromChunk(record)) break;
    }
    return chunk.Ok();
}

void Background_RegisterChunkReader() {
    Form_RegisterChunkReader(Form_Tag("BGND"), Background_Load, Background_Init);
    Constant_SetResourceFinder(CONSTANT_RESOURCE_BACKGROUND, Background_Find);
}

void Background_InitTextures() {
    for (CBackground* background : Backgrounds)
        if (background) background->InitTexture();
}

int32_t Background_Count() { return static_cast<int32_t>(Backgrounds.size()); }

bool Background_Exists(int32_t index) { return InRange(index) && Backgrounds[index]; }

CBackground* Background_Get(int32_t index) { return InRange(index) ? Backgrounds[index] : nullptr; }

const char* Background_GetName(int32_t index) {
    return Background_Exists(index) && Names[index] ? Names[index] : "<undefined>";
}

int32_t Background_Find(const char* name) {
    if (!name) return -1;
    for (size_t i = 0; i < Backgrounds.size(); i++)
        if (Backgrounds[i] && Names[i] && std::strcmp(Names[i], name) == 0) return static_cast<int32_t>(i);
    return -1;
}

int32_t Background_Add(const char* file, bool transparent, bool smooth, bool preload) {
    if (!file || !*file) return -1;
    if (IsAddress(file)) {
        int32_t index = Append();
        StartDownload(index, file, transparent, smooth, preload);
        return index;
    }
    if (!LocalFileExists(file)) return -1;
    int32_t index = Append();
    if (!Backgrounds[index]->LoadFromFile(file, transparent, smooth, preload, !transparent)) {
        DropLast();
        return -1;
    }
    return index;
}

bool Background_Replace(int32_t index, const char* file, bool transparent, bool smooth, bool preload) {
    if (!InRange(index) || !file || !*file) return false;
    if (IsAddress(file)) {
        Live(index);
        StartDownload(index, file, transparent, smooth, preload);
        return false;
    }
    if (!LocalFileExists(file)) return false;
    return Live(index)->LoadFromFile(file, transparent, smooth, preload, !transparent);
}

int32_t Background_AddAlpha(const char* file, bool preload) {
    if (!file || !*file || !LocalFileExists(file)) return -1;
    int32_t index = Append();
    if (!Backgrounds[index]->LoadFromFile(file, true, false, preload, true)) {
        DropLast();
        return -1;
    }
    return index;
}

bool Background_ReplaceAlpha(int32_t index, const char* file, bool preload) {
    if (!InRange(index) || !file || !*file || !LocalFileExists(file)) return false;
    return Live(index)->LoadFromFile(file, true, false, preload, true);
}

bool Background_Delete(int32_t index) {
    if (!Background_Exists(index)) return false;
    delete Backgrounds[index];
    Memory_Free(Names[index]);
    Backgrounds[index] = nullptr;
    Names[index] = nullptr;
    return true;
}

int32_t Background_Duplicate(int32_t index) {
    if (!Background_Exists(index)) return -1;
    const CBackground* source = Backgrounds[index];
    int32_t copy = Append();
    Backgrounds[copy]->Assign(*source);
    Backgrounds[copy]->UnpackTexturePage();
    return copy;
}

bool Background_Assign(int32_t destination, int32_t source) {
    if (!Background_Exists(source) || !InRange(destination)) return false;
    if (destination == source) return true;
    Live(destination)->Assign(*Backgrounds[source]);
    return true;
}

int32_t Background_AddEmpty() { return Append(); }

void Background_NewSlot() { Append(); }

void Background_Shutdown() {
    for (CBackground* background : Backgrounds)
        if (background) background->FreeTexture();
    DeleteAll();
}
