/*
 * Builds a lock and a worker thread on pthreads, with flags that make repeated or premature calls
 * harmless. Thread_Start hands the CThread itself to ThreadEntry, which runs the stored function
 * and publishes its result, so the object must stay at its address until Thread_Join. Join, not
 * the function's end, is what allows the same object to be started again.
 */
#include "Linux/ThreadM.h"

#include <ctime>

#include <cerrno>

#include "Files/Base/Console_Class.h"

namespace {

void* ThreadEntry(void* parameter) {
    auto* thread = static_cast<CThread*>(parameter);
    uint32_t code = thread->function ? thread->function(thread) : 0;
    // The result is stored before the flag is cleared, so a thread that sees running as false can
    // read the final code.
    thread->exitCode = code;
    thread->running = false;
    return nullptr;
}

}  // namespace

CMutex::~CMutex() { Mutex_Destroy(this); }

CMutex* Mutex_Create(CMutex* mutex, const char* name) {
    if (!mutex) return nullptr;
    // Creating twice keeps the existing lock and its first name.
    if (mutex->created) return mutex;
    mutex->name = name;
    int failure = pthread_mutex_init(&mutex->lock, nullptr);
    if (failure != 0) {
        Console_Debug->Output("Mutex \"%s\" could not be made (error %d)\n", name ? name : "", failure);
        // The mutex is returned even on failure, so success shows in created; Mutex_Lock then
        // answers false.
        return mutex;
    }
    mutex->created = true;
    return mutex;
}

bool Mutex_Lock(CMutex* mutex) {
    if (!mutex || !mutex->created) return false;
    return pthread_mutex_lock(&mutex->lock) == 0;
}

void Mutex_Unlock(CMutex* mutex) {
    if (mutex && mutex->created) pthread_mutex_unlock(&mutex->lock);
}

void Mutex_Destroy(CMutex* mutex) {
    if (!mutex || !mutex->created) return;
    pthread_mutex_destroy(&mutex->lock);
    mutex->created = false;
}

CThread::~CThread() { Thread_Join(this); }

bool Thread_Start(CThread* thread, ThreadFunction function, void* argument) {
    if (!thread || thread->started) return false;
    thread->argument = argument;
    thread->function = function;
    thread->lastError = 0;
    // Set before the thread exists, because a short function may finish and clear the flag before
    // pthread_create returns.
    thread->running = true;
    int failure = pthread_create(&thread->handle, nullptr, ThreadEntry, thread);
    if (failure != 0) {
        thread->lastError = failure;
        thread->running = false;
        return false;
    }
    thread->started = true;
    return true;
}

void Thread_Join(CThread* thread) {
    if (!thread || !thread->started) return;
    pthread_join(thread->handle, nullptr);
    thread->started = false;
    thread->running = false;
}

void Thread_Sleep(uint32_t milliseconds) {
    timespec wait{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

bool Thread_IsRunning(const CThread* thread) { return thread && thread->running; }
