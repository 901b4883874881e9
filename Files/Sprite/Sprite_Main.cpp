/*
 * Keeps two parallel vectors, one of sprites and one of their names, and hands out an index as the
 * handle to both. Entries arrive from the game data, through Append while the game runs, or by
 * refilling an empty index through Live. Local images load at once, while an address returns early
 * and its callback fills the sprite later, looking it up again by index. After a load or
 * assignment, Identify puts the table's name and index back on the sprite. Changes to the set of
 * names mark the lookup map stale, and the next Sprite_Find rebuilds it.
 */
#include "Files/Sprite/Sprite_Main.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Constant.h"
#include "Files/IO/LoadSave.h"
#include "Files/Graphics/Graphics_ImageDownload.h"
#include "Files/IO/LoadSave_Http.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_Container.h"
#include "Platform/MemoryManager.h"

namespace {

// The table owns these sprites. This vector and Names must grow, shrink and be cleared together,
// because one index reads both.
std::vector<CSprite*> Sprites;  // null for an empty index
std::vector<char*> Names;       // tracked texts, null for an empty index
// The first sprite of each name, for Sprite_Find: made again after any
// change to the table (the compiled game finds every sprite it names as it
// loads).
std::unordered_map<std::string_view, int32_t> NameIndex;
// The map's keys are views into the texts of Names, so they dangle once a name is freed. Code that
// adds or frees a name must set this flag, which makes Sprite_Find clear the map before it looks
// anything up.
bool NameIndexStale = true;

bool InRange(int32_t index) { return index >= 0 && index < static_cast<int32_t>(Sprites.size()); }

// The sprite at an index takes its table name and index again.
void Identify(int32_t index) {
    if (!Sprites[index]) return;
    Sprites[index]->name = Names[index];
    Sprites[index]->index = index;
}

// Index 12 gives "__newsprite12". The caller owns the copy, and the table later releases it with
// Memory_Free.
char* RunTimeName(int32_t index) { return String_Duplicate(("__newsprite" + std::to_string(index)).c_str()); }

int32_t Append() {
    NameIndexStale = true;
    // The size before the push is the new index: with three entries, empty ones included, the new
    // sprite gets 3.
    auto index = static_cast<int32_t>(Sprites.size());
    Sprites.push_back(new CSprite);
    Names.push_back(RunTimeName(index));
    Identify(index);
    return index;
}

// A slot that was never handed out goes again, so the next add gets its index.
void DropLast() {
    // Call this only right after an Append whose index has not been returned to anyone. It removes
    // whatever is last, so another Append in between would make it delete the wrong sprite.
    NameIndexStale = true;
    delete Sprites.back();
    Memory_Free(Names.back());
    Sprites.pop_back();
    Names.pop_back();
}

// A live sprite at an index (made when the index is empty).
CSprite* Live(int32_t index) {
    // The index must already be in range, since nothing here checks it or grows the table.
    // Refilling an empty index adds a name, hence the stale flag.
    if (!Sprites[index]) {
        NameIndexStale = true;
        Sprites[index] = new CSprite;
        if (!Names[index]) Names[index] = RunTimeName(index);
        Identify(index);
    }
    return Sprites[index];
}

bool LocalFileExists(const char* name) { return LoadSave_SaveFileExists(name) || LoadSave_BundleFileExists(name); }

// ---- Downloads ---------------------------------------------------------------

constexpr uint32_t REQUEST_PRECISE = 1, REQUEST_REMOVE_BACKGROUND = 2, REQUEST_SMOOTH = 4, REQUEST_PRELOAD = 8;

// Carries the arguments of a download across the wait. It holds an index and not a sprite pointer,
// because the sprite may be deleted before the answer comes.
struct SpriteRequest {
    int32_t index;
    int32_t frames;
    int32_t xOrigin, yOrigin;
    uint32_t flags;
};

// The body is decoded into the sprite when the answer was 200 with data and
// the sprite is still there; the event goes out in every case.
int32_t Sprite_OnHttpLoaded(HTTP_REQ_CONTEXT* http, void* argument, int32_t* map_index) {
    auto* request = static_cast<SpriteRequest*>(argument);
    *map_index = ImageDownload_MakeMap(http, request->index);
    ImageDownloadBody body = ImageDownload_Body(http);
    // The index is checked again here, as Sprite_Delete may have emptied it since the request
    // began.
    if (body.answered && Sprite_Exists(request->index)) {
        CSprite* sprite = Sprites[request->index];
        bool precise = request->flags & REQUEST_PRECISE, remove = request->flags & REQUEST_REMOVE_BACKGROUND;
        bool smooth = request->flags & REQUEST_SMOOTH;
        bool loaded = false;
        switch (body.kind) {
            case ImageDownloadKind::JPEG:
                loaded = sprite->LoadFromJPEG(body.data, body.size, request->frames, precise, remove, smooth,
                                              request->xOrigin, request->yOrigin, !remove);
                break;
            case ImageDownloadKind::GIF:
                loaded = sprite->LoadFromGIF(body.data, body.size, request->frames, precise, remove, smooth,
                                             request->xOrigin, request->yOrigin, !remove);
                break;
            case ImageDownloadKind::PNG:
                loaded = sprite->LoadFromPNG(body.data, body.size, request->frames, precise, remove, smooth,
                                             request->xOrigin, request->yOrigin, !remove);
                break;
            case ImageDownloadKind::None: break;
        }
        // An answer of kind None also ends up here, because no decoder ran and loaded stayed
        // false.
        if (!loaded) Console_Debug->Output("Failed to decode data in Sprite_Add %s\n", http->url);
        Identify(request->index);
    }
    return ASYNC_EVENT_IMAGE_LOADED;
}

// Ends the life of a request that was accepted by LoadSave_HttpGet, so the request must not be
// used after this callback.
void Sprite_OnHttpDone(HTTP_REQ_CONTEXT* http) { delete static_cast<SpriteRequest*>(http->argument); }

void StartDownload(int32_t index, const char* url, int32_t frames, bool precise, bool removeBackground, bool smooth,
                   bool preload, int32_t xOrigin, int32_t yOrigin) {
    // The switches are packed as bits: precise and smooth alone give 1 | 4 = 5.
    auto* request = new SpriteRequest{index, frames, xOrigin, yOrigin,
                                      (precise ? REQUEST_PRECISE : 0) | (removeBackground ? REQUEST_REMOVE_BACKGROUND : 0) |
                                          (smooth ? REQUEST_SMOOTH : 0) | (preload ? REQUEST_PRELOAD : 0)};
    // Ownership of the request passes on only when the call succeeds; otherwise it is freed here.
    if (!LoadSave_HttpGet(url, IMAGE_DOWNLOAD_SPRITE, Sprite_OnHttpLoaded, Sprite_OnHttpDone, request)) delete request;
}

void DeleteAll() {
    NameIndexStale = true;
    for (CSprite* sprite : Sprites) delete sprite;
    for (char* name : Names) Memory_Free(name);
    Sprites.clear();
    Names.clear();
}

}  // namespace

void Sprite_Init() { DeleteAll(); }

bool Sprite_Load(const FormReader& chunk) {
    DeleteAll();
    FormList list = chunk.List(0, "SPRT list");
    Sprites.assign(list.count, nullptr);
    Names.assign(list.count, nullptr);
    for (uint32_t i = 0; i < list.count && chunk.Ok(); i++) {
        uint32_t offset = list.Offset(i);
        // A zero offset marks an unused index. It stays null in both vectors, so the sprites after
        // it keep their numbers.
        if (offset == 0) continue;
        FormReader record = chunk.From(offset, "sprite " + std::to_string(i));
        FormText name = record.Text(0);
        auto* sprite = new CSprite;
        // Sprite and name enter the table before the record is read, so DeleteAll can still free
        // them if loading stops halfway.
        Sprites[i] = sprite;
        Names[i] = String_Duplicate(name.Copy().c_str());
        if (!sprite->LoadFromChunk(record)) break;
        Identify(static_cast<int32_t>(i));
    }
    NameIndexStale = true;
    return chunk.Ok();
}

void Sprite_RegisterChunkReader() {
    Form_RegisterChunkReader(Form_Tag("SPRT"), Sprite_Load, Sprite_Init);
    Constant_SetResourceFinder(CONSTANT_RESOURCE_SPRITE, Sprite_Find);
}

void Sprite_InitTextures() {
    for (CSprite* sprite : Sprites) {
        if (!sprite) continue;
        sprite->InitTexture();
        sprite->InitLocalTPE();
    }
}

// Counts empty indexes too, so a loop up to this number must still ask Sprite_Exists.
int32_t Sprite_Count() { return static_cast<int32_t>(Sprites.size()); }

bool Sprite_Exists(int32_t index) { return InRange(index) && Sprites[index]; }

CSprite* Sprite_Get(int32_t index) { return InRange(index) ? Sprites[index] : nullptr; }

const char* Sprite_GetName(int32_t index) {
    return Sprite_Exists(index) && Names[index] ? Names[index] : "<undefined>";
}

int32_t Sprite_Find(const char* name) {
    if (!name) return -1;
    if (NameIndexStale) {
        NameIndex.clear();
        // emplace leaves an existing key alone, so walking upward lets the lowest index win: if 2
        // and 5 share a name, the result is 2.
        for (size_t i = 0; i < Sprites.size(); i++)
            if (Sprites[i] && Names[i]) NameIndex.emplace(Names[i], static_cast<int32_t>(i));
        NameIndexStale = false;
    }
    auto found = NameIndex.find(name);
    return found == NameIndex.end() ? -1 : found->second;
}

int32_t Sprite_Add(const char* file, int32_t frames, bool precise, bool removeBackground, bool smooth, bool preload,
                   int32_t xOrigin, int32_t yOrigin) {
    if (!file || !*file) return -1;
    // Tested before Append, so a missing file never touches the table.
    if (!ImageDownload_IsAddress(file) && !LocalFileExists(file)) return -1;
    int32_t index = Append();
    if (ImageDownload_IsAddress(file)) {
        StartDownload(index, file, frames, precise, removeBackground, smooth, preload, xOrigin, yOrigin);
        return index;
    }
    if (!Sprites[index]->LoadFromFile(file, frames, precise, removeBackground, smooth, preload, xOrigin, yOrigin,
                                      !removeBackground)) {
        DropLast();
        return -1;
    }
    Identify(index);
    return index;
}

bool Sprite_Replace(int32_t index, const char* file, int32_t frames, bool precise, bool removeBackground,
                    bool smooth, bool preload, int32_t xOrigin, int32_t yOrigin) {
    if (!InRange(index) || !file || !*file) return false;
    if (ImageDownload_IsAddress(file)) {
        // An empty index needs a live sprite first, or the callback would find nothing to fill.
        Live(index);
        StartDownload(index, file, frames, precise, removeBackground, smooth, preload, xOrigin, yOrigin);
        // False here means only that the image is not loaded yet; the request may well be under
        // way.
        return false;
    }
    if (!LocalFileExists(file)) return false;
    // Unlike Sprite_Add, a failed load keeps the sprite at its index, because that index is
    // already in use.
    bool loaded = Live(index)->LoadFromFile(file, frames, precise, removeBackground, smooth, preload, xOrigin, yOrigin,
                                            !removeBackground);
    Identify(index);
    return loaded;
}

int32_t Sprite_AddAlpha(const char* file, int32_t frames, bool precise, bool, int32_t xOrigin, int32_t yOrigin) {
    if (!file || !*file || !LocalFileExists(file)) return -1;
    int32_t index = Append();
    // The fixed values are removeBackground on, smooth off and preload on. The last argument is
    // true as well, where Sprite_Add passes the reverse of removeBackground.
    if (!Sprites[index]->LoadFromFile(file, frames, precise, true, false, true, xOrigin, yOrigin, true)) {
        DropLast();
        return -1;
    }
    Identify(index);
    return index;
}

bool Sprite_ReplaceAlpha(int32_t index, const char* file, int32_t frames, bool precise, bool, int32_t xOrigin,
                         int32_t yOrigin) {
    if (!InRange(index) || !file || !*file || !LocalFileExists(file)) return false;
    bool loaded = Live(index)->LoadFromFile(file, frames, precise, true, false, true, xOrigin, yOrigin, true);
    Identify(index);
    return loaded;
}

bool Sprite_Delete(int32_t index) {
    if (!Sprite_Exists(index)) return false;
    NameIndexStale = true;
    delete Sprites[index];
    Memory_Free(Names[index]);
    // The entry is emptied and not erased, so higher indexes stay valid and Append does not reuse
    // this one.
    Sprites[index] = nullptr;
    Names[index] = nullptr;
    return true;
}

int32_t Sprite_Duplicate(int32_t index) {
    if (!Sprite_Exists(index)) return -1;
    // This points at the sprite itself and not into the vector, so it stays good when Append makes
    // the vector reallocate.
    const CSprite* source = Sprites[index];
    int32_t copyIndex = Append();
    CSprite* copy = Sprites[copyIndex];
    copy->Assign(*source);
    if (copy->bitmaps.empty() && copy->UnpackTexturePages()) {
        // The copy owns its frames now: the shared entries are let go.
        copy->pageEntries.clear();
        copy->InitTexture();
        copy->InitLocalTPE();
    }
    return copyIndex;
}

bool Sprite_Assign(int32_t destination, int32_t source) {
    if (!Sprite_Exists(source) || !InRange(destination)) return false;
    // Leaves early so that a sprite is never assigned to itself.
    if (destination == source) return true;
    Live(destination)->Assign(*Sprites[source]);
    Identify(destination);
    return true;
}

int32_t Sprite_AddEmpty() { return Append(); }

void Sprite_Shutdown() {
    // Textures are released while the sprites still exist; DeleteAll does not call FreeTextures
    // itself.
    for (CSprite* sprite : Sprites)
        if (sprite) sprite->FreeTextures();
    DeleteAll();
}
