/*
 * Keeps the game's backgrounds in a list by index, with their names in a second list of the same
 * length. The BGND chunk fills both at load, and the other functions add, replace, copy and delete
 * entries while the game runs. Deleting empties an index without removing it, so the other indices
 * keep their meaning. An image from a web address gets its index at once and its picture later,
 * when the HTTP callback finds the background by that index.
 */
#include "Files/Background/Background_Main.h"

#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Constant.h"
#include "Files/IO/LoadSave.h"
#include "Files/Graphics/Graphics_ImageDownload.h"
#include "Files/IO/LoadSave_Http.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_Container.h"
#include "Platform/MemoryManager.h"

namespace {

std::vector<CBackground*> Backgrounds;  // null for an empty index
// Owned copies, released with Memory_Free. Each change in length to one list must be made to the
// other.
std::vector<char*> Names;

constexpr uint32_t BACKGROUND_RECORD_SIZE = 20;

bool InRange(int32_t index) { return index >= 0 && index < static_cast<int32_t>(Backgrounds.size()); }

char* RunTimeName(int32_t index) { return String_Duplicate(("__newbackground" + std::to_string(index)).c_str()); }

// New backgrounds go at the end; an index emptied by a delete is not used again here. Index 12
// gets the name "__newbackground12".
int32_t Append() {
    auto index = static_cast<int32_t>(Backgrounds.size());
    Backgrounds.push_back(new CBackground);
    Names.push_back(RunTimeName(index));
    return index;
}

// Takes back an Append whose load failed, so it fits only while that background is still the last.
void DropLast() {
    delete Backgrounds.back();
    Memory_Free(Names.back());
    Backgrounds.pop_back();
    Names.pop_back();
}

// Gives an empty index a fresh background and a run-time name. It does not check the range, so
// callers test InRange first.
CBackground* Live(int32_t index) {
    if (!Backgrounds[index]) {
        Backgrounds[index] = new CBackground;
        if (!Names[index]) Names[index] = RunTimeName(index);
    }
    return Backgrounds[index];
}

bool LocalFileExists(const char* name) { return LoadSave_SaveFileExists(name) || LoadSave_BundleFileExists(name); }

constexpr uint32_t REQUEST_TRANSPARENT = 1, REQUEST_SMOOTH = 2, REQUEST_PRELOAD = 4;

// Holds the index and not a pointer, because the background may be deleted before the answer
// arrives.
struct BackgroundRequest {
    int32_t index;
    uint32_t flags;
};

// The body is decoded into the background when the answer was 200 with data
// and the background is still there (bytes no decoder takes leave it
// empty); the event goes out in every case.
int32_t Background_OnHttpLoaded(HTTP_REQ_CONTEXT* http, void* argument, int32_t* map_index) {
    auto* request = static_cast<BackgroundRequest*>(argument);
    *map_index = ImageDownload_MakeMap(http, request->index);
    ImageDownloadBody body = ImageDownload_Body(http);
    // Checked again here because the list may have changed since the request was sent.
    if (body.data && Background_Exists(request->index)) {
        CBackground* background = Backgrounds[request->index];
        bool transparent = request->flags & REQUEST_TRANSPARENT, smooth = request->flags & REQUEST_SMOOTH;
        bool preload = request->flags & REQUEST_PRELOAD;
        switch (body.kind) {
            case ImageDownloadKind::JPEG:
                // The alpha of the image is kept just when no transparency was asked for, the same
                // rule as for local files.
                background->LoadFromJPEG(body.data, body.size, transparent, smooth, preload, !transparent);
                break;
            case ImageDownloadKind::GIF:
                background->LoadFromGIF(body.data, body.size, transparent, smooth, preload, !transparent);
                break;
            case ImageDownloadKind::PNG:
                background->LoadFromPNG(body.data, body.size, transparent, smooth, preload, !transparent);
                break;
            case ImageDownloadKind::None: break;
        }
    }
    return ASYNC_EVENT_IMAGE_LOADED;
}

void Background_OnHttpDone(HTTP_REQ_CONTEXT* http) { delete static_cast<BackgroundRequest*>(http->argument); }

void StartDownload(int32_t index, const char* url, bool transparent, bool smooth, bool preload) {
    auto* request = new BackgroundRequest{index, (transparent ? REQUEST_TRANSPARENT : 0) |
                                                     (smooth ? REQUEST_SMOOTH : 0) | (preload ? REQUEST_PRELOAD : 0)};
    // A request that could not be started is freed here; a started one is freed in
    // Background_OnHttpDone.
    if (!LoadSave_HttpGet(url, IMAGE_DOWNLOAD_BACKGROUND, Background_OnHttpLoaded, Background_OnHttpDone, request))
        delete request;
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
    // Both lists get their full length first, so a record with offset 0 leaves an empty index and
    // the later ones keep their numbers.
    Backgrounds.assign(list.count, nullptr);
    Names.assign(list.count, nullptr);
    for (uint32_t i = 0; i < list.count && chunk.Ok(); i++) {
        uint32_t offset = list.Offset(i);
        if (offset == 0) continue;
        FormReader record = chunk.Record(offset, BACKGROUND_RECORD_SIZE, "background " + std::to_string(i));
        auto* background = new CBackground;
        // Stored before it is loaded, so that a record that fails still leaves the background in
        // the list, where DeleteAll frees it.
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

// Null stands for both an index out of range and an emptied one, so callers need only one test.
CBackground* Background_Get(int32_t index) { return InRange(index) ? Backgrounds[index] : nullptr; }

const char* Background_GetName(int32_t index) {
    return Background_Exists(index) && Names[index] ? Names[index] : "<undefined>";
}

// The match is exact, case included, and the lowest index wins when names repeat.
int32_t Background_Find(const char* name) {
    if (!name) return -1;
    for (size_t i = 0; i < Backgrounds.size(); i++)
        if (Backgrounds[i] && Names[i] && std::strcmp(Names[i], name) == 0) return static_cast<int32_t>(i);
    return -1;
}

int32_t Background_Add(const char* file, bool transparent, bool smooth, bool preload) {
    if (!file || !*file) return -1;
    if (ImageDownload_IsAddress(file)) {
        // The index is returned while the background is still empty; it has no picture until the
        // download is answered.
        int32_t index = Append();
        StartDownload(index, file, transparent, smooth, preload);
        return index;
    }
    // Tested before Append, so a missing file does not touch the list.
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
    if (ImageDownload_IsAddress(file)) {
        // The index must hold a background before the download starts, since the callback passes
        // over an empty one.
        Live(index);
        StartDownload(index, file, transparent, smooth, preload);
        // False here does not mean failure: the picture has not been replaced yet, and the
        // download may be under way.
        return false;
    }
    // A missing file leaves the old picture alone, while one that exists but does not decode
    // leaves the background empty.
    if (!LocalFileExists(file)) return false;
    return Live(index)->LoadFromFile(file, transparent, smooth, preload, !transparent);
}

// Asks for transparency and kept alpha together, a pair Background_Add never passes. Web addresses
// get no download here.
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

// The index stays in the list, so the count does not drop and a later replace or assign can fill
// it again.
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
    // Append may move the list's storage, but the background itself stays where it is, so this
    // pointer remains good.
    const CBackground* source = Backgrounds[index];
    int32_t copy = Append();
    Backgrounds[copy]->Assign(*source);
    // Gives a copy of a page background its own pixels. The result can be ignored: on failure the
    // copy still draws from the page.
    Backgrounds[copy]->UnpackTexturePage();
    return copy;
}

// The destination may be an emptied index but not one past the end. Unlike a duplicate, a copied
// page background is not unpacked and shares the page entry.
bool Background_Assign(int32_t destination, int32_t source) {
    if (!Background_Exists(source) || !InRange(destination)) return false;
    if (destination == source) return true;
    Live(destination)->Assign(*Backgrounds[source]);
    return true;
}

int32_t Background_AddEmpty() { return Append(); }

void Background_NewSlot() { Append(); }

void Background_Shutdown() {
    // Textures go first; the destructors then find slot -1 and have only the bitmaps left to free.
    for (CBackground* background : Backgrounds)
        if (background) background->FreeTexture();
    DeleteAll();
}
