/*
 * Runs the Win32 thread, event, critical section and interlocked calls with real threads. Workers
 * wait on an event until SetEvent lets them go. A wait with timeout 0 reads an object's state
 * without blocking, and an infinite wait on a thread handle joins it.
 */
#include "platform/win32.h"

#include <gtest/gtest.h>

namespace {

// Lives on the test's stack, so the threads must have ended before the test returns normally.
struct Shared {
  CRITICAL_SECTION section;
  LONG total = 0;  // changed under section
  // Changed without the lock, by interlocked calls alone.
  LONG counted = 0;
  HANDLE go = nullptr;
};

DWORD WINAPI AddUnderLock(LPVOID parameter) {
  auto* shared = static_cast<Shared*>(parameter);
  // Holding the threads here until all exist makes them compete for the lock.
  WaitForSingleObject(shared->go, INFINITE);
  for (int i = 0; i < 10000; ++i) {
    EnterCriticalSection(&shared->section);
    EnterCriticalSection(&shared->section);  // taken again by its holder
    ++shared->total;
    LeaveCriticalSection(&shared->section);
    // The section is free for others only after this second leave, one for each enter.
    LeaveCriticalSection(&shared->section);
    InterlockedIncrement(&shared->counted);
  }
  return 0;
}

TEST(KernelThreads, ThreadsUnderACriticalSectionLoseNoUpdate) {
  Shared shared;
  InitializeCriticalSection(&shared.section);
  // Manual reset: a single SetEvent lets all four threads through, where an automatic event would
  // release one.
  shared.go = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(shared.go, nullptr);
  HANDLE threads[4];
  for (HANDLE& t : threads) {
    t = CreateThread(nullptr, 0, AddUnderLock, &shared, 0, nullptr);
    ASSERT_NE(t, nullptr);
  }
  EXPECT_EQ(WaitForSingleObject(threads[0], 0), WAIT_TIMEOUT);  // held back by the event
  SetEvent(shared.go);
  for (HANDLE t : threads) {
    EXPECT_EQ(WaitForSingleObject(t, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_OBJECT_0);  // an ended thread stays signalled
    EXPECT_TRUE(CloseHandle(t));
  }
  // 4 threads times 10000 rounds; a lost update would make it less.
  EXPECT_EQ(shared.total, 40000);
  EXPECT_EQ(shared.counted, 40000);
  // InterlockedExchange returns the value before the change, InterlockedDecrement the one after:
  // 40000, then 7 - 1 = 6.
  EXPECT_EQ(InterlockedExchange(&shared.counted, 7), 40000);
  EXPECT_EQ(InterlockedDecrement(&shared.counted), 6);
  CloseHandle(shared.go);
  DeleteCriticalSection(&shared.section);
}

TEST(KernelThreads, AutomaticEventsReleaseOneWaitManualOnesStay) {
  // Automatic reset and signalled from the start, so the first wait succeeds without a SetEvent.
  HANDLE automatic = CreateEvent(nullptr, FALSE, TRUE, nullptr);
  HANDLE manual = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(automatic, 20), WAIT_TIMEOUT);  // reset by the wait before
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
  SetEvent(manual);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObjectEx(manual, 0, TRUE), WAIT_OBJECT_0);
  ResetEvent(manual);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
  CloseHandle(automatic);
  CloseHandle(manual);
}

DWORD WINAPI WaitForEvent(LPVOID parameter) {
  WaitForSingleObject(static_cast<HANDLE>(parameter), INFINITE);
  return 0;
}

TEST(KernelThreads, AThreadOutlivesItsClosedHandle) {
  HANDLE go = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread = CreateThread(nullptr, 0, WaitForEvent, go, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_TRUE(CloseHandle(thread));  // the thread still waits; its record stays with it
  SetEvent(go);
  // The manual event stays set, so this later thread passes its wait at once.
  HANDLE second = CreateThread(nullptr, 0, WaitForEvent, go, 0, nullptr);
  EXPECT_EQ(WaitForSingleObject(second, INFINITE), WAIT_OBJECT_0);
  CloseHandle(second);
  CloseHandle(go);
}

TEST(KernelThreads, BadArgumentsAreRefused) {
  EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
  EXPECT_EQ(WaitForSingleObject(INVALID_HANDLE_VALUE, 0), WAIT_FAILED);
  EXPECT_FALSE(SetEvent(nullptr));
  EXPECT_FALSE(CloseHandle(nullptr));
  EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
  // Windows itself accepts a suspended start and a named event; here both are expected to be
  // refused.
  EXPECT_EQ(CreateThread(nullptr, 0, WaitForEvent, nullptr, CREATE_SUSPENDED, nullptr), nullptr);
  EXPECT_EQ(CreateEvent(nullptr, TRUE, FALSE, "named"), nullptr);
}

}  // namespace
