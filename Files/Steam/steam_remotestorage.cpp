// Cloud files and the workshop: cloud state and quota, writing, reading,
// deleting and describing cloud files, copying a local file into the
// cloud, sharing a file, and the two-stage workshop publish (the item's
// file and preview are shared first, then the item is published). Results
// of shares and of the publish are only logged.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "Files/Base/Console_Class.h"
#include "Files/IO/LoadSave.h"
#include "Files/Steam/Steam_Glue.h"
#include "Files/Steam/Steam_Main.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr uint32_t SYNC_ALL_PLATFORMS = 0xFFFFFFFFu;
constexpr int32_t VISIBILITY_PUBLIC = 0;
constexpr int32_t FILE_TYPE_COMMUNITY = 0;

struct RemoteStorageCallbacks {
    // 0 means that no publish call is bound.
    StoreCall boundCall = 0;  // the publish waiting for its result
};
// Null before the start and after shutdown; the result handlers test for that.
RemoteStorageCallbacks* publish_callbacks = nullptr;

// Spans the whole publish, from the accepted request through the shares to the publish result, and
// refuses a second request meanwhile. A failed share ends it early.
bool publish_in_progress = false;
bool share_failed = false;
// Workshop shares whose results are still to come: 1 for the file alone, 2 with a preview.
int32_t pending_shares = 0;
// Copies of the request's texts, because the item is published in a later callback, when the
// caller's pointers may no longer be valid.
std::string kept_file, kept_preview, kept_title, kept_description;

enum class ShareKind { Plain, Workshop };
// Tells a workshop share's result from a plain one by its call handle. An entry lasts from the
// request until its result arrives or the glue shuts down.
std::map<StoreCall, ShareKind> share_handlers;

StoreService* With(StoreInterface which) {
    StoreService* service = Steam_Service();
    return service && service->Has(which) ? service : nullptr;
}
StoreService* Storage() { return With(StoreInterface::RemoteStorage); }

double Flag(bool value) { return value ? 1 : 0; }

bool LoggedOn() {
    StoreService* user = With(StoreInterface::User);
    return user && user->LoggedOn();
}

bool CloudFileExists(const char* name) {
    StoreService* storage = Storage();
    return storage && storage->FileExists(name);
}

void Share(const char* name, ShareKind kind) {
    StoreService* storage = Storage();
    StoreCall call = storage ? storage->FileShare(name) : 0;
    // Handle 0 means that no call was made, so there is no result to bind.
    if (call) share_handlers[call] = kind;
}

// Runs once for each workshop share, and the last one decides. With a preview the count goes from
// 2 to 1 and returns, then from 1 to 0 and publishes.
void Steam_OnWorkshopFileShared(int32_t result, bool io_failure) {
    if (result == STORE_RESULT_OK && !io_failure) {
        Console_Debug->Output("File share success\n");
    } else {
        if (io_failure)
            Console_Debug->Output("File share failed: IO Failure\n");
        else
            Console_Debug->Output("File share failed with error: %d\n", result);
        // Remembered instead of acted on at once: the other share may still be outstanding, and
        // publish_in_progress must hold until its result is in too.
        share_failed = true;
    }
    pending_shares -= 1;
    if (pending_shares > 0) return;
    if (share_failed) {
        publish_in_progress = false;
        return;
    }
    StoreService* storage = Storage();
    StoreService* utils = With(StoreInterface::Utils);
    StoreCall call = 0;
    if (storage) {
        // Without the utils interface the application id goes out as 0. An empty kept_preview
        // stands for no preview.
        call = storage->PublishWorkshopFile(kept_file.c_str(), kept_preview.c_str(), utils ? utils->AppId() : 0,
                                            kept_title.c_str(), kept_description.c_str(), VISIBILITY_PUBLIC,
                                            FILE_TYPE_COMMUNITY);
    }
    // Steam_OnPublishResult accepts only this handle, so it has to be kept before the callbacks
    // run again.
    if (publish_callbacks) publish_callbacks->boundCall = call;
}

void Steam_OnFileShared(int32_t result, bool io_failure) {
    if (io_failure)
        Console_Debug->Output("File share failed : IO Failure\n");
    else if (result == STORE_RESULT_OK)
        Console_Debug->Output("File share success\n");
    else
        Console_Debug->Output("File share failed with error: %d\n", result);
}

}  // namespace

void Steam_InitRemoteStorage() {
    publish_callbacks = new RemoteStorageCallbacks();
    publish_in_progress = false;
    share_failed = false;
    pending_shares = 0;
}

void Steam_ShutdownRemoteStorage() {
    delete publish_callbacks;
    publish_callbacks = nullptr;
    // Results that arrive for forgotten handles find no entry and are ignored.
    share_handlers.clear();
    publish_in_progress = false;
    kept_file.clear();
    kept_preview.clear();
    kept_title.clear();
    kept_description.clear();
}

void Steam_OnFileShareResult(StoreCall call, int32_t result, bool io_failure) {
    auto bound = share_handlers.find(call);
    if (bound == share_handlers.end()) return;
    // Copied out first, because erasing the entry invalidates the iterator. Erasing before the
    // handler runs also means that a handle is served once.
    ShareKind kind = bound->second;
    share_handlers.erase(bound);
    if (kind == ShareKind::Workshop)
        Steam_OnWorkshopFileShared(result, io_failure);
    else
        Steam_OnFileShared(result, io_failure);
}

void Steam_OnPublishResult(StoreCall call, int32_t result, bool io_failure) {
    // The test for a zero call matters because an idle boundCall is 0 too, and a result with
    // handle 0 would otherwise match it.
    if (!publish_callbacks || !call || publish_callbacks->boundCall != call) return;
    publish_callbacks->boundCall = 0;
    if (result == STORE_RESULT_OK && !io_failure)
        Console_Debug->Output("workshop publish success\n");
    else
        Console_Debug->Output("Error publishing to workshop - error code %d\n", result);
    publish_in_progress = false;
}

double Steam_IsCloudEnabledForApp() {
    StoreService* storage = Storage();
    return Flag(storage && storage->IsCloudEnabledForApp());
}

double Steam_IsCloudEnabledForAccount() {
    StoreService* storage = Storage();
    return Flag(storage && storage->IsCloudEnabledForAccount());
}

double Steam_FilePersisted(const char* name) {
    StoreService* storage = Storage();
    return Flag(storage && storage->FilePersisted(name));
}

double Steam_GetQuotaTotal() {
    StoreService* storage = Storage();
    if (!storage) return 0;
    // GetQuota fills both values, so the unused one still needs a place. A failed call is not told
    // apart: whatever it left in total is returned.
    int32_t total = 0, available = 0;
    storage->GetQuota(&total, &available);
    return total;
}

double Steam_GetQuotaFree() {
    StoreService* storage = Storage();
    if (!storage) return 0;
    int32_t total = 0, available = 0;
    storage->GetQuota(&total, &available);
    return available;
}

// The text holds only its own bytes: a larger size writes only those.
double Steam_FileWrite(const char* name, const char* data, int32_t size) {
    StoreService* storage = Storage();
    if (!storage) return 0;
    if (!data) data = "";
    if (size < 0) size = 0;
    size_t length = std::strlen(data);
    // Keeps the write inside the text: size 10 with "abc" writes 3 bytes, size 2 writes "ab", and
    // a negative size has already become 0.
    if (static_cast<size_t>(size) > length) size = static_cast<int32_t>(length);
    storage->FileForget(name);
    if (!storage->FileWrite(name, data, size)) return 0;
    // Set only after a successful write; its own result does not change the answer.
    storage->SetSyncPlatforms(name, SYNC_ALL_PLATFORMS);
    return 1;
}

double Steam_FileWriteFile(const char* name, const char* local_name) {
    char path[LOADSAVE_PATH_CAPACITY];
    // The save area is searched first, so a saved file hides a bundle file of the same name.
    if (LoadSave_SaveFileExists(local_name)) {
        LoadSave_SavePath(path, sizeof path, local_name);
    } else if (LoadSave_BundleFileExists(local_name)) {
        LoadSave_BundlePath(path, sizeof path, local_name);
    } else {
        Console_Debug->Output("Failed to find local file %s\n", local_name);
        return 0;
    }
    FILE* file = std::fopen(path, "rb");
    if (!file) {
        Console_Debug->Output("ERROR!!! :: Failed to open file: %s\n", path);
        return 0;
    }
    long size = -1;
    // The size is found by seeking to the end; -1 stays in place if the seek fails, and ftell
    // gives -1 on its own failure, so one test below catches both.
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    // The upper limit leaves room for the terminator: 0x7FFFFFFE + 1 still fits in 32 signed bits.
    // The seek back to the start is needed before the read.
    if (size < 0 || size > 0x7FFFFFFE || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        Console_Debug->Output("ERROR!!! :: Failed to open file: %s\n", path);
        return 0;
    }
    // The extra byte is for the closing zero, and also means that an empty file still asks for a
    // block of 1 byte.
    auto* buffer = static_cast<char*>(MEMORY_ALLOC(static_cast<size_t>(size) + 1));
    size_t read = std::fread(buffer, 1, static_cast<size_t>(size), file);
    std::fclose(file);
    buffer[read] = 0;
    // The file's bytes go as they are, zero bytes included.
    StoreService* storage = Storage();
    double written = 0;
    if (storage) {
        storage->FileForget(name);
        // Sends the count actually read, not the measured size, so a short read never uploads
        // unfilled bytes.
        written = storage->FileWrite(name, buffer, static_cast<int32_t>(read)) ? 1 : 0;
        if (written) storage->SetSyncPlatforms(name, SYNC_ALL_PLATFORMS);
    }
    // Reached with or without a storage interface, so the buffer is released on both ways.
    Memory_Free(buffer);
    return written;
}

// On success the caller receives the block. Null covers no storage, a missing file, an empty file
// and a failed read alike; only the missing file is logged.
char* Steam_FileRead(const char* name) {
    StoreService* storage = Storage();
    if (!storage) return nullptr;
    if (!storage->FileExists(name)) {
        Console_Debug->Output("File read failed: file does not exist\n");
        return nullptr;
    }
    int32_t size = storage->GetFileSize(name);
    if (size <= 0 || size > 0x7FFFFFFE) return nullptr;
    auto* buffer = static_cast<char*>(MEMORY_ALLOC(static_cast<size_t>(size) + 1));
    // Anything but the full size counts as failure, so a partly filled block is freed and never
    // handed out.
    if (storage->FileRead(name, buffer, size) != size) {
        Memory_Free(buffer);
        return nullptr;
    }
    buffer[size] = 0;
    return buffer;
}

double Steam_FileDelete(const char* name) {
    StoreService* storage = Storage();
    return Flag(storage && storage->FileDelete(name));
}

// False also when the storage interface is absent, so 0 does not prove that the file is missing
// from the cloud.
double Steam_FileExists(const char* name) { return Flag(CloudFileExists(name)); }

double Steam_FileSize(const char* name) {
    StoreService* storage = Storage();
    return storage ? storage->GetFileSize(name) : 0;
}

double Steam_FileShare(const char* name) {
    if (!LoggedOn()) {
        Console_Debug->Output("File share failed: must be logged on\n");
        return 0;
    }
    if (!CloudFileExists(name)) {
        Console_Debug->Output("File share failed: \"%s\" does not exist, must write first\n", name);
        return 0;
    }
    Console_Debug->Output("Uploading %s to cloud...\n", name);
    Share(name, ShareKind::Plain);
    // Says that the checks passed and the share was requested; how it ended reaches only the
    // console, through Steam_OnFileShared.
    return 1;
}

// All checks come before the first share, so a refused request leaves the publish state untouched.
double Steam_PublishWorkshopFile(const char* file, const char* preview, const char* title, const char* description) {
    if (publish_in_progress) {
        Console_Debug->Output("Workshop publish already in progress...\n");
        return 0;
    }
    if (!CloudFileExists(file)) {
        Console_Debug->Output("Write file \"%s\" to remote storage first\n", file);
        return 0;
    }
    // A null or empty name means no preview: then one share is awaited instead of two.
    bool with_preview = preview && preview[0];
    if (with_preview && !CloudFileExists(preview)) {
        Console_Debug->Output("Write file \"%s\" to remote storage first\n", preview);
        return 0;
    }
    if (!LoggedOn()) {
        Console_Debug->Output("Workshop publish error - user must be logged on\n");
        return 0;
    }
    Console_Debug->Output("workshop publish - uploading to cloud...\n");
    // Results arrive only inside RunCallbacks, never during this call, so the count, flags and
    // texts set below are in place before the first one is handled.
    Share(file, ShareKind::Workshop);
    pending_shares = 1;
    if (with_preview) {
        Share(preview, ShareKind::Workshop);
        pending_shares = 2;
    }
    publish_in_progress = true;
    // Cleared for each request; a failure left from an earlier publish would otherwise stop this
    // one after its shares succeed.
    share_failed = false;
    kept_file = file ? file : "";
    kept_preview = preview ? preview : "";
    kept_title = title ? title : "";
    kept_description = description ? description : "";
    return 1;
}
