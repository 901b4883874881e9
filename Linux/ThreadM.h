// The platform's two threading primitives: CMutex, a named lock that the main
// thread and worker threads take around the records they share, and
// CThread, one worker thread that runs a function and ends when it returns.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

class CMutex {
public:
    CMutex() = default;
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;
    ~CMutex();

    const char* name = nullptr;  // for diagnostics; not owned
    pthread_mutex_t lock;
    bool created = false;
};

// Makes the lock (the name identifies it in diagnostics); answers the mutex.
CMutex* Mutex_Create(CMutex* mutex, const char* name);
// Waits until the calling thread holds the lock; true.
bool Mutex_Lock(CMutex* mutex);
void Mutex_Unlock(CMutex* mutex);
// Frees the lock; it may be created again.
void Mutex_Destroy(CMutex* mutex);

class CThread;
using ThreadFunction = uint32_t (*)(CThread* thread);

class CThread {
public:
    CThread() = default;
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;
    // A thread still running is joined first: its function must not outlive
    // the object it receives.
    ~CThread();

    pthread_t handle{};
    bool started = false;       // a system thread exists and has not been joined
    int32_t lastError = 0;      // the system's error code of a failed start, else 0
    std::atomic<bool> running{false};
    void* argument = nullptr;
    ThreadFunction function = nullptr;
    std::atomic<uint32_t> exitCode{0};  // the function's result once it has returned
};

// Starts the worker: stores the function and argument, sets the running flag
// and creates the system thread (default stack). False, with the system's
// error code kept and the running flag cleared, when it cannot be created.
bool Thread_Start(CThread* thread, ThreadFunction function, void* argument);
// Waits without time limit for the worker to end; nothing for a thread that
// was never started or is already joined.
void Thread_Join(CThread* thread);
// Suspends the calling thread.
void Thread_Sleep(uint32_t milliseconds);
// Whether the worker's function is still running (read by other threads).
bool Thread_IsRunning(const CThread* thread);
