// CThread and CMutex: a worker runs its function with its own CThread, the
// running flag drops when it returns, joining waits for it, and a lock keeps
// the main thread and workers from interleaving inside it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "Linux/ThreadM.h"

namespace {

// Tests threads and locks on one Shared object, which the main thread hands to its workers as
// their argument. The counter is plain data: the mutex guards it while workers run, and it is read
// without the lock only after they have been joined. The two atomic flags can be read without the
// lock, so the main thread can follow a worker that is blocked on it.
struct Shared {
    CMutex mutex;
    int64_t counter = 0;
    std::atomic<bool> waiting{false};
    std::atomic<bool> entered{false};
};

uint32_t AddMany(CThread* thread) {
    auto* shared = static_cast<Shared*>(thread->argument);
    for (int index = 0; index < 20000; index++) {
        Mutex_Lock(&shared->mutex);
        // A read and a later write: without the lock, increments are lost.
        int64_t value = shared->counter;
        shared->counter = value + 1;
        Mutex_Unlock(&shared->mutex);
    }
    // The return value reaches the starter as the CThread's exitCode.
    return 7;
}

uint32_t EnterWhenFree(CThread* thread) {
    auto* shared = static_cast<Shared*>(thread->argument);
    // Set before the lock is tried, since the main thread keeps the lock until it has seen this
    // flag.
    shared->waiting = true;
    Mutex_Lock(&shared->mutex);
    shared->entered = true;
    int64_t seen = shared->counter;
    Mutex_Unlock(&shared->mutex);
    return static_cast<uint32_t>(seen);
}

TEST(ThreadTest, AWorkerRunsItsFunctionAndIsJoined) {
    Shared shared;
    Mutex_Create(&shared.mutex, "TestMutex");
    EXPECT_STREQ(shared.mutex.name, "TestMutex");
    CThread thread;
    ASSERT_TRUE(Thread_Start(&thread, AddMany, &shared));
    EXPECT_EQ(thread.lastError, 0);
    // Refused even if the worker has already returned, because it has not been joined yet.
    EXPECT_FALSE(Thread_Start(&thread, AddMany, &shared)) << "one system thread per object";
    Thread_Join(&thread);
    EXPECT_FALSE(Thread_IsRunning(&thread)) << "the running flag drops when the function returns";
    EXPECT_EQ(thread.exitCode, 7u);
    EXPECT_EQ(shared.counter, 20000);
    Thread_Join(&thread);  // joining again does nothing
    Mutex_Destroy(&shared.mutex);
}

TEST(ThreadTest, TheLockKeepsIncrementsFromBeingLost) {
    Shared shared;
    Mutex_Create(&shared.mutex, "Counter");
    CThread workers[4];
    for (CThread& worker : workers) ASSERT_TRUE(Thread_Start(&worker, AddMany, &shared));
    for (int index = 0; index < 20000; index++) {
        ASSERT_TRUE(Mutex_Lock(&shared.mutex));
        shared.counter++;
        Mutex_Unlock(&shared.mutex);
    }
    for (CThread& worker : workers) Thread_Join(&worker);
    // Four workers and the main thread add 20,000 each, so a single lost update leaves less than
    // 100,000.
    EXPECT_EQ(shared.counter, 5 * 20000);
}

TEST(ThreadTest, ALockedMutexMakesTheOtherThreadWait) {
    Shared shared;
    Mutex_Create(&shared.mutex, "Held");
    ASSERT_TRUE(Mutex_Lock(&shared.mutex));
    CThread thread;
    ASSERT_TRUE(Thread_Start(&thread, EnterWhenFree, &shared));
    while (!shared.waiting) Thread_Sleep(1);
    // The flag tells only that the worker is about to lock; the pause gives it time to get in if
    // the lock did not hold.
    Thread_Sleep(20);
    EXPECT_FALSE(shared.entered) << "the worker waits while the main thread holds the lock";
    shared.counter = 42;
    Mutex_Unlock(&shared.mutex);
    Thread_Join(&thread);
    EXPECT_TRUE(shared.entered);
    EXPECT_EQ(thread.exitCode, 42u) << "it saw what was written under the lock";
}

TEST(ThreadTest, AnObjectGoingAwayJoinsItsThreadAndALockCanBeMadeAgain) {
    Shared shared;
    Mutex_Create(&shared.mutex, "Again");
    {
        // The inner block ends the CThread's life, and its destructor has to join before the
        // counter is read without the lock.
        CThread thread;
        ASSERT_TRUE(Thread_Start(&thread, AddMany, &shared));
    }
    EXPECT_EQ(shared.counter, 20000);
    Mutex_Destroy(&shared.mutex);
    EXPECT_FALSE(Mutex_Lock(&shared.mutex)) << "a destroyed lock is not taken";
    Mutex_Create(&shared.mutex, "Again");
    EXPECT_TRUE(Mutex_Lock(&shared.mutex));
    Mutex_Unlock(&shared.mutex);
}

TEST(ThreadTest, SleepWaitsAtLeastItsTime) {
    auto start = std::chrono::steady_clock::now();
    Thread_Sleep(15);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(15));
}

}  // namespace
