// Threads, events and critical sections on POSIX threads. A thread or event handle points to a
// record with a kind word, a lock and a condition; a thread's record is shared by its handle
// and the running thread, and freed by whichever lets go of it last.
#include "platform/kernel/kernel.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <new>
#include <pthread.h>

namespace {

// CloseHandle and the waits accept either kind; SetEvent and ResetEvent accept only an event, so a
// thread handle passed to them fails with ERROR_INVALID_HANDLE.
enum Kind : uint32_t { kThreadKind = 0x54485244u, kEventKind = 0x45564E54u };

// The lock guards signalled and references once the handle is out. The other fields are set before
// another thread can see the record, and are read without the lock.
struct Waitable {
  Kind kind;
  pthread_mutex_t lock;
  pthread_cond_t changed;
  bool signalled;
  bool manualReset;  // events only; a thread's end is never reset
  int references;    // threads only: the handle and the running thread
  LPTHREAD_START_ROUTINE start;
  LPVOID parameter;
};

Waitable* NewWaitable(Kind kind) {
  Waitable* w = new (std::nothrow) Waitable{};
  if (w == nullptr) return nullptr;
  w->kind = kind;
  pthread_condattr_t attributes;
  pthread_condattr_init(&attributes);
  // Timed waits measure against the steady clock, which no change of the date moves.
  pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
  // The condition is made only once the mutex exists, so a failure here has at most the mutex to
  // undo.
  bool made = pthread_mutex_init(&w->lock, nullptr) == 0;
  if (made && pthread_cond_init(&w->changed, &attributes) != 0) {
    pthread_mutex_destroy(&w->lock);
    made = false;
  }
  pthread_condattr_destroy(&attributes);
  if (!made) {
    delete w;
    return nullptr;
  }
  return w;
}

void DeleteWaitable(Waitable* w) {
  pthread_cond_destroy(&w->changed);
  pthread_mutex_destroy(&w->lock);
  w->kind = Kind{0};
  delete w;
}

// Null and INVALID_HANDLE_VALUE point to no record, so they are turned away before kind is read.
Waitable* AsWaitable(HANDLE handle, Kind kind) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return nullptr;
  auto* w = static_cast<Waitable*>(handle);
  return w->kind == kind ? w : nullptr;
}

Waitable* AsAnyWaitable(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return nullptr;
  auto* w = static_cast<Waitable*>(handle);
  return w->kind == kThreadKind || w->kind == kEventKind ? w : nullptr;
}

// Drops one reference to a thread's record; the last one frees it.
void ReleaseThread(Waitable* w) {
  // The count is taken down under the lock, so just one of the two holders sees it reach 0. The
  // other must not touch the record after unlocking.
  pthread_mutex_lock(&w->lock);
  bool last = --w->references == 0;
  pthread_mutex_unlock(&w->lock);
  if (last) DeleteWaitable(w);
}

void* RunThread(void* argument) {
  auto* w = static_cast<Waitable*>(argument);
  w->start(w->parameter);
  // The end is signalled before the reference is dropped, so a waiter holding the handle still
  // finds the record. The lock is given up first because ReleaseThread takes it again.
  pthread_mutex_lock(&w->lock);
  w->signalled = true;
  pthread_cond_broadcast(&w->changed);
  pthread_mutex_unlock(&w->lock);
  ReleaseThread(w);
  return nullptr;
}

timespec Deadline(DWORD milliseconds) {
  timespec at{};
  clock_gettime(CLOCK_MONOTONIC, &at);
  at.tv_sec += milliseconds / 1000;
  at.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
  // A timespec needs tv_nsec below one second. 1500 ms from 10 s and 700000000 ns gives 11 s and
  // 1200000000 ns, carried to 12 s and 200000000 ns.
  if (at.tv_nsec >= 1000000000L) {
    at.tv_sec += 1;
    at.tv_nsec -= 1000000000L;
  }
  return at;
}

// The mutex lives inside the caller's section, with no allocation; the assertions stop the build
// where it would not fit or be misaligned.
pthread_mutex_t* MutexOf(LPCRITICAL_SECTION section) {
  static_assert(sizeof(pthread_mutex_t) <= sizeof(CRITICAL_SECTION::opaque));
  static_assert(alignof(pthread_mutex_t) <= alignof(CRITICAL_SECTION));
  return reinterpret_cast<pthread_mutex_t*>(section->opaque);
}

}  // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, LPDWORD threadId) {
  // A suspended start is refused rather than ignored, since the thread runs as soon as it is
  // created.
  if (security != nullptr || start == nullptr || (flags & CREATE_SUSPENDED) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Waitable* w = NewWaitable(kThreadKind);
  if (w == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Both references are counted before the thread starts, as it may finish and drop its own before
  // this function returns.
  w->references = 2;
  w->start = start;
  w->parameter = parameter;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // Nothing joins the thread: waiters watch signalled instead, and a detached thread gives back
  // its resources by itself.
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  if (stackSize != 0) pthread_attr_setstacksize(&attributes, stackSize);
  pthread_t thread;
  int failed = pthread_create(&thread, &attributes, RunThread, w);
  pthread_attr_destroy(&attributes);
  if (failed != 0) {
    // No thread took its reference, so the record is freed outright instead of through
    // ReleaseThread.
    DeleteWaitable(w);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (threadId != nullptr) *threadId = 0;  // no thread number is asked of this subset
  return w;
}

DWORD GetCurrentThreadId(void) {
  // Numbered as threads first ask, from 1: a pthread_t need not fit a DWORD.
  static std::atomic<DWORD> last{0};
  thread_local DWORD id = ++last;
  return id;
}

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES security, BOOL manualReset, BOOL initialState,
                   LPCSTR name) {
  if (security != nullptr || name != nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Waitable* w = NewWaitable(kEventKind);
  if (w == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  w->manualReset = manualReset != FALSE;
  w->signalled = initialState != FALSE;
  return w;
}

// A broadcast wakes all waiters even for an auto-reset event. The first to get the lock clears
// signalled, and the rest find it false and wait on.
static BOOL SetSignal(HANDLE event, bool on) {
  Waitable* w = AsWaitable(event, kEventKind);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  pthread_mutex_lock(&w->lock);
  w->signalled = on;
  if (on) pthread_cond_broadcast(&w->changed);
  pthread_mutex_unlock(&w->lock);
  return TRUE;
}

BOOL SetEvent(HANDLE event) {
  return SetSignal(event, true);
}

BOOL ResetEvent(HANDLE event) {
  return SetSignal(event, false);
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  Waitable* w = AsAnyWaitable(handle);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  // Fixed once before the loop, so that waking without a signal does not lengthen the wait.
  timespec deadline = Deadline(milliseconds == INFINITE ? 0 : milliseconds);
  pthread_mutex_lock(&w->lock);
  DWORD result = WAIT_OBJECT_0;
  while (!w->signalled) {
    if (milliseconds == INFINITE) {
      pthread_cond_wait(&w->changed, &w->lock);
    } else if (milliseconds == 0 ||
               pthread_cond_timedwait(&w->changed, &w->lock, &deadline) == ETIMEDOUT) {
      // A signal may arrive just as the time runs out; it then counts as success.
      if (!w->signalled) result = WAIT_TIMEOUT;
      break;
    }
  }
  // An auto-reset event is used up by the one wait it satisfies. A thread stays signalled, so
  // later waits on it return at once.
  if (result == WAIT_OBJECT_0 && w->kind == kEventKind && !w->manualReset) w->signalled = false;
  pthread_mutex_unlock(&w->lock);
  return result;
}

DWORD WaitForSingleObjectEx(HANDLE handle, DWORD milliseconds, BOOL alertable) {
  (void)alertable;
  return WaitForSingleObject(handle, milliseconds);
}

BOOL CloseHandle(HANDLE handle) {
  Waitable* w = AsAnyWaitable(handle);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Closing a thread's handle does not stop the thread, which keeps its own reference. An event
  // has no count and is freed at once, so no thread may still be waiting on it.
  if (w->kind == kThreadKind)
    ReleaseThread(w);
  else
    DeleteWaitable(w);
  return TRUE;
}

void InitializeCriticalSection(LPCRITICAL_SECTION section) {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  // The owner of a critical section may enter it again, where a default mutex could deadlock. Each
  // enter needs its own leave before another thread gets in.
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(MutexOf(section), &attributes);
  pthread_mutexattr_destroy(&attributes);
}

void EnterCriticalSection(LPCRITICAL_SECTION section) {
  pthread_mutex_lock(MutexOf(section));
}

void LeaveCriticalSection(LPCRITICAL_SECTION section) {
  pthread_mutex_unlock(MutexOf(section));
}

void DeleteCriticalSection(LPCRITICAL_SECTION section) {
  pthread_mutex_destroy(MutexOf(section));
}

// Returns the value held before, while the increment and decrement below return the new one: from
// 1, a decrement gives 0.
LONG InterlockedExchange(LONG volatile* target, LONG value) {
  return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}

LONG InterlockedIncrement(LONG volatile* target) {
  return __atomic_add_fetch(target, 1, __ATOMIC_SEQ_CST);
}

LONG InterlockedDecrement(LONG volatile* target) {
  return __atomic_sub_fetch(target, 1, __ATOMIC_SEQ_CST);
}
