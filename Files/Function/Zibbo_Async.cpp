// The runner's side of late answers from platform services: the script
// callbacks a platform layer queues, the purchase events, the store
// built-ins of this platform (no store: they say so) and the cloud saves
// with the completion that turns a finished cloud request into its event.
#include "Files/Function/Zibbo_Async.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Main.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Function/Platform_Hooks.h"
#include "Files/Function/Zibbo_Builtins.h"
#include "Files/IO/LoadSave.h"
#include "Files/IO/LoadSave_Http.h"
#include "Files/Run/Run_Events.h"
#include "Files/Script/Script_Main.h"
#include "Linux/ThreadM.h"
#include "Platform/MemoryManager.h"

namespace {

// Platform_CreateMutexes sets these up. Their users test the created field before locking and do
// their work without a lock while it is unset.
CMutex achievement_mutex, iap_mutex, callback_mutex;

// A negative index means that no queue has been set, and the drain then returns at once.
int32_t callback_queue = -1;
bool iap_event_raised = false;
int32_t iap_event_queue = -1;

constexpr int STORE_EXTRA_MAPS = 128;
int32_t store_status_map = -1;
int32_t store_purchases_map = -1;
std::vector<int32_t> store_other_indexes;  // the list and the 128 further maps

constexpr int32_t EVENT_ASYNC_PURCHASE = 66;
constexpr int32_t EVENT_ASYNC_CLOUD = 67;
constexpr int32_t PATH_CAPACITY = 2048;

// Calls a built-in of the data-structure family by name, as scripts do.
ScriptValue CallByName(const char* name, std::vector<ScriptValue> arguments) {
    ScriptValue result{};
    int32_t id = BuiltinFunction_Find(name);
    if (id < 0) return result;
    std::vector<ScriptValue*> pointers;
    // These point into the arguments vector, which must not grow or shrink until the call is over.
    for (ScriptValue& v : arguments) pointers.push_back(&v);
    Function_CallBuiltin(id, nullptr, nullptr, &result, static_cast<int>(pointers.size()), pointers.data());
    for (ScriptValue& v : arguments) Value_Free(&v);
    return result;
}

int32_t NewIndex(const char* creator) {
    ScriptValue made = CallByName(creator, {});
    auto index = static_cast<int32_t>(made.real);
    Value_Free(&made);
    return index;
}

// Makes a copy of the text, because CallByName runs Value_Free on its arguments and must not be
// given a literal to free.
ScriptValue TextValue(const char* text) {
    ScriptValue value{};
    value.kind = VALUE_STRING;
    value.text = String_Duplicate(text);
    return value;
}

// Sets no kind, so it relies on the zero-initialised kind standing for a number.
ScriptValue RealValue(double real) {
    ScriptValue value{};
    value.real = real;
    return value;
}

bool TwoTexts(int argc, const ScriptValue* args) {
    return BuiltinFunction_CheckArgs(argc, args, 2, VALUE_STRING, VALUE_STRING);
}

}  // namespace

void Platform_CreateMutexes() {
    Mutex_Create(&achievement_mutex, "comsachievementcache");
    Mutex_Create(&iap_mutex, "comsiapevents");
    Mutex_Create(&callback_mutex, "comshnlcallbacks");
}
CMutex* Platform_CallbackMutex() { return &callback_mutex; }
CMutex* Platform_IapMutex() { return &iap_mutex; }
CMutex* Platform_AchievementMutex() { return &achievement_mutex; }

void Async_SetCallbackQueue(int32_t queue_index) { callback_queue = queue_index; }
// Raising twice before a drain gives one event, and the later queue index is the one that counts.
void Async_RaiseIapEvent(int32_t queue_index) {
    iap_event_queue = queue_index;
    iap_event_raised = true;
}

// Takes groups off the queue until it is empty. The entries 12, 2, 5, "a" run script 12 with the
// arguments 5 and "a". The size is read anew for each group, so a group queued by a running
// callback is handled in the same call.
void Async_RunScriptCallbacks() {
    if (callback_queue < 0) return;
    // Held until the queue is empty, which includes the time the scripts themselves run.
    bool locked = callback_mutex.created && Mutex_Lock(&callback_mutex);
    while (DS_QueueSize(callback_queue) > 0) {
        ScriptValue head{};
        DS_QueueDequeue(callback_queue, &head);
        // After a bad entry the next one is tried as a script index: with "x", 12, 0 in the queue,
        // "x" is dropped and script 12 still runs.
        if (head.kind != VALUE_REAL || head.real < 0) {
            Value_Free(&head);
            continue;
        }
        int32_t script = Arg_Trunc(&head, 0);
        ScriptValue count_value{};
        DS_QueueDequeue(callback_queue, &count_value);
        // A count that is not a number is taken as 0, and the script runs without arguments.
        int32_t count = count_value.kind == VALUE_REAL ? Arg_Trunc(&count_value, 0) : 0;
        Value_Free(&count_value);
        // Every named argument is taken off the queue; only the first
        // sixteen reach the script.
        std::vector<ScriptValue> values;
        // The size test ends the group early when the count promises more values than the queue
        // holds.
        for (int32_t i = 0; i < count && DS_QueueSize(callback_queue) > 0; i++) {
            ScriptValue value{};
            DS_QueueDequeue(callback_queue, &value);
            values.push_back(value);
        }
        ScriptArgumentBlock block{static_cast<int32_t>(values.size() < SCRIPT_ARGUMENT_COUNT ? values.size()
                                                                                             : SCRIPT_ARGUMENT_COUNT),
                                  values.data()};
        ScriptValue result{};
        // Without this, an error left from earlier code would be reported as one of this callback.
        Code_ClearError();
        Script_Run(script, nullptr, nullptr, block.count, &result, &block);
        if (Code_ErrorFlag) Error_ShowReport(Code_ErrorText ? Code_ErrorText : "", false);
        Value_Free(&result);
        // Done only after the run, because the argument block points into this vector. The loop
        // covers the values beyond the sixteenth too.
        for (ScriptValue& v : values) Value_Free(&v);
    }
    if (locked) Mutex_Unlock(&callback_mutex);
}

void Async_FireIapEvents() {
    bool locked = iap_mutex.created && Mutex_Lock(&iap_mutex);
    if (iap_event_raised) {
        // The event comes before the clearing, so its handlers can still read the entries of the
        // queue, whose index F_IapEventQueue gives them.
        Events_AsyncFire(EVENT_ASYNC_PURCHASE);
        if (iap_event_queue >= 0) DS_QueueClear(iap_event_queue);
        iap_event_raised = false;
    }
    if (locked) Mutex_Unlock(&iap_mutex);
}

// The sign of the status decides where the text goes. With status 200 the buffer "data" becomes
// resultString; with -1 it becomes errorString. With status 0 the buffer holds two texts in a row:
// "ok", a zero byte and "data" give the description "ok" and the resultString "data".
int32_t Cloud_OnComplete(HTTP_REQ_CONTEXT* request, void*, int32_t* map_index) {
    size_t length = request->length > 0 ? static_cast<size_t>(request->length) : 0;
    // The reported length is cut to what the buffer really holds, so the copy can't read past it.
    if (length > request->buffer.size()) length = request->buffer.size();
    // Two spare zero bytes: one ends the first text, the other gives an empty second text when the
    // buffer has just one. For "abc" the block has 5 bytes and the second text starts at offset 4.
    std::vector<char> data(length + 2, 0);
    if (length) std::memcpy(data.data(), request->buffer.data(), length);
    int32_t status = request->httpStatus;
    const char* first = data.data();
    const char* second = first + std::strlen(first) + 1;
    if (second > data.data() + length + 1) second = data.data() + length + 1;  // the closing zero
    // Texts that the status doesn't call for stay null, and their pairs are passed with the number
    // 0.0.
    const char* error_text = status < 0 ? first : nullptr;
    const char* result_text = status > 0 ? first : status == 0 ? second : nullptr;
    const char* description = status == 0 ? first : nullptr;
    *map_index = DS_MapCreateFromPairs(5, "id", static_cast<double>(request->id), nullptr, "errorString", 0.0,
                                       error_text, "resultString", 0.0, result_text, "status",
                                       static_cast<double>(status), nullptr, "description", 0.0, description);
    return EVENT_ASYNC_CLOUD;
}

// ---- the store

ZIBBO_BUILTIN(F_IapActivate) {
    // Makes 130 maps and one list in a fixed order: the status map, the list, the 128 further maps
    // and at last the purchases map, whose index is the result.
    store_other_indexes.clear();
    store_status_map = NewIndex("ds_map_create");
    store_other_indexes.push_back(NewIndex("ds_list_create"));
    for (int i = 0; i < STORE_EXTRA_MAPS; i++) store_other_indexes.push_back(NewIndex("ds_map_create"));
    store_purchases_map = NewIndex("ds_map_create");
    Result_Real(result, store_purchases_map);
}

// The entry is added on the first call that finds it absent, so a "status" already in the map is
// kept. Before F_IapActivate has run there is no map and the result is -1.
ZIBBO_BUILTIN(F_IapStatus) {
    if (store_status_map >= 0) {
        ScriptValue exists = CallByName("ds_map_exists", {RealValue(store_status_map), TextValue("status")});
        bool present = exists.kind == VALUE_REAL && exists.real != 0;
        Value_Free(&exists);
        if (!present) {
            ScriptValue added =
                CallByName("ds_map_add", {RealValue(store_status_map), TextValue("status"), TextValue("Not Available")});
            Value_Free(&added);
        }
    }
    Result_Real(result, store_status_map);
}

ZIBBO_BUILTIN(F_IapFilesPurchased) { Result_Real(result, store_purchases_map); }
ZIBBO_BUILTIN(F_IapStoreStatus) { Result_Text(result, "Not Available"); }
ZIBBO_BUILTIN(F_IapProductStatus) { Result_Text(result, "Unavailable"); }
ZIBBO_BUILTIN(F_IapEventQueue) { Result_Real(result, iap_event_queue); }
ZIBBO_BUILTIN(F_IapNothing) { Result_Real(result, 0); }
// Writes no result, so whatever the caller put there before the call stands.
ZIBBO_BUILTIN(F_IapRestoreAll) {}

// ---- cloud saves

ZIBBO_BUILTIN(F_CloudFileSave) {
    // The answer for each early return below; a number from AsyncRequest_NextId replaces it only
    // once the contents have been read.
    Result_Real(result, 0);
    if (!TwoTexts(argc, args)) return;
    const char* name = Value_Text(&args[0]);
    // Zeroed, so that an empty first character tells below that neither the save area nor the
    // bundle has the file. The save area is asked first and wins.
    char path[PATH_CAPACITY] = {};
    if (LoadSave_SaveFileExists(name)) LoadSave_SavePath(path, PATH_CAPACITY, name);
    else if (LoadSave_BundleFileExists(name)) LoadSave_BundlePath(path, PATH_CAPACITY, name);
    if (!path[0]) {
        Console_Debug->Output("ERROR!!! :: Failed to open file: %s\n", name);
        return;
    }
    int32_t size = 0;
    uint8_t* bytes = LoadSave_ReadWholeFile(path, &size);
    if (!bytes) {
        Console_Debug->Output("ERROR!!! :: Failed to open file: %s\n", path);
        return;
    }
    // The hook takes the contents as one zero-terminated block.
    std::string contents(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
    // The string above holds its own copy, so the block can go before the hook is called.
    Memory_Free(bytes);
    Result_Real(result, AsyncRequest_NextId());
    OS_CloudSave(contents.c_str(), Value_Text(&args[1]), Cloud_OnComplete);
}

// The first text is itself the contents, so no file is looked up; the second is passed on as it
// is.
ZIBBO_BUILTIN(F_CloudStringSave) {
    Result_Real(result, 0);
    if (!TwoTexts(argc, args)) return;
    Result_Real(result, AsyncRequest_NextId());
    OS_CloudSave(Value_Text(&args[0]), Value_Text(&args[1]), Cloud_OnComplete);
}

// Takes no arguments and checks none, so the hook is called each time.
ZIBBO_BUILTIN(F_CloudSynchronise) {
    Result_Real(result, AsyncRequest_NextId());
    OS_CloudSynchronise(Cloud_OnComplete);
}
