// The store client library on Linux: loaded with dlopen by its full path
// in the program's own directory (never through the library search), its
// fourteen exports resolved by name, and unloaded with the service.
//
// The client's interfaces are C++ objects whose layout is the client's own;
// this side reaches only the library's plain entry points (start, the
// callbacks, shutdown) and reports every interface as absent, so the glue
// gives their neutral answers.
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "Files/Base/Console_Class.h"
#include "Files/Run/Run_Settings.h"
#include "Files/Steam/Steam_Service.h"
#include "Files/Support/Support_DLL.h"

namespace {

constexpr const char* CLIENT_LIBRARY = "libsteam_api.so";

const char* const EXPORT_NAMES[] = {
    "SteamAPI_Init",
    "SteamAPI_RunCallbacks",
    "SteamAPI_Shutdown",
    "SteamClient",
    "SteamFriends",
    "SteamRemoteStorage",
    "SteamScreenshots",
    "SteamUser",
    "SteamUserStats",
    "SteamUtils",
    "SteamAPI_RegisterCallback",
    "SteamAPI_UnregisterCallback",
    "SteamAPI_RegisterCallResult",
    "SteamAPI_UnregisterCallResult",
};
constexpr int EXPORT_COUNT = sizeof EXPORT_NAMES / sizeof EXPORT_NAMES[0];
static_assert(EXPORT_COUNT == 14);
enum ExportIndex { API_INIT = 0, API_RUN_CALLBACKS = 1, API_SHUTDOWN = 2 };

std::string library_path;

class ClientLibraryService : public StoreService {
public:
    ClientLibraryService(void* library, void* const exports[EXPORT_COUNT]) : library_(library) {
        for (int i = 0; i < EXPORT_COUNT; i++) exports_[i] = exports[i];
    }
    ~ClientLibraryService() override { DllM_Release(library_); }
    ClientLibraryService(const ClientLibraryService&) = delete;
    ClientLibraryService& operator=(const ClientLibraryService&) = delete;

    bool Init(std::string* failure) override {
        auto init = reinterpret_cast<bool (*)()>(exports_[API_INIT]);
        if (init()) return true;
        *failure = "SteamAPI_Init failed";
        return false;
    }
    void RunCallbacks(StoreEvents&) override { reinterpret_cast<void (*)()>(exports_[API_RUN_CALLBACKS])(); }
    void Shutdown() override { reinterpret_cast<void (*)()>(exports_[API_SHUTDOWN])(); }

private:
    void* library_;
    void* exports_[EXPORT_COUNT] = {};
};

std::string LibraryPath() {
    if (!library_path.empty()) return library_path;
    std::string program = OS_ModuleFileName();
    size_t slash = program.rfind('/');
    return (slash == std::string::npos ? std::string(".") : program.substr(0, slash)) + "/" + CLIENT_LIBRARY;
}

}  // namespace

void SteamLoader_SetLibraryPath(const char* path) { library_path = path ? path : ""; }

// Looks up every export, in order; each missing one is logged. True when
// all were found.
static bool SteamLoader_ResolveExports(void* library, void* exports[EXPORT_COUNT]) {
    bool missing = false;
    for (int i = 0; i < EXPORT_COUNT; i++) {
        exports[i] = DllM_Symbol(library, EXPORT_NAMES[i]);
        if (!exports[i]) {
            Console_Debug->Output("ERROR: Failed to find function %s error %d\n", EXPORT_NAMES[i], ENOENT);
            missing = true;
        }
    }
    return !missing;
}

StoreService* SteamLoaderM_Load(const char** failure) {
    std::string path = LibraryPath();
    struct stat info {};
    void* library = nullptr;
    int error = 0;
    if (stat(path.c_str(), &info) != 0) {
        error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        error = EISDIR;
    } else {
        library = DllM_Load(path.c_str());
        if (!library) error = ENOEXEC;
    }
    if (!library) {
        Console_Debug->Output("ERROR: Failed to load steam_api.dll error %d\n", error);
        *failure = "Error loading steam_api.dll";
        return nullptr;
    }
    void* exports[EXPORT_COUNT] = {};
    if (!SteamLoader_ResolveExports(library, exports)) {
        DllM_Release(library);
        *failure = "Failed to find steam api functions";
        return nullptr;
    }
    return new ClientLibraryService(library, exports);
}
