#include "shell/preload.h"

#include "platform/win32.h"
#include "shell/load_options.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// How long the end of the program waits for a worker to see its stop flag.
constexpr DWORD kExitWaitMilliseconds = 500;

// What identifies a file's content without reading it: its size and its write and creation
// times as the directory reports them (in 100-nanosecond steps where the file system has them).
struct FileStamp {
  bool valid = false;
  DWORD sizeHigh = 0, sizeLow = 0;
  FILETIME written{}, created{};
};

FileStamp StampOf(const char* path) {
  FileStamp stamp;
  // A pattern character would let the search describe another file.
  if (std::strpbrk(path, "*?") != nullptr) return stamp;
  WIN32_FIND_DATA data{};
  HANDLE search = FindFirstFile(path, &data);
  if (search == INVALID_HANDLE_VALUE) return stamp;
  FindClose(search);
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return stamp;
  stamp.valid = true;
  stamp.sizeHigh = data.nFileSizeHigh;
  stamp.sizeLow = data.nFileSizeLow;
  stamp.written = data.ftLastWriteTime;
  stamp.created = data.ftCreationTime;
  return stamp;
}

bool SameTime(const FILETIME& a, const FILETIME& b) {
  return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

bool SameStamp(const FileStamp& a, const FileStamp& b) {
  return a.valid && b.valid && a.sizeHigh == b.sizeHigh && a.sizeLow == b.sizeLow &&
         SameTime(a.written, b.written) && SameTime(a.created, b.created);
}

struct Job {
  int index = -1;
  std::string path;
  int displayBits = 0;
  LoadContext options{};  // the backdrop and turn asked for, taken on the main thread
};

struct Done {
  Job job;
  FileStamp stamp;  // taken before the file was read
  DisplayLoad load;
};

// Everything below the lock is read and written only inside it; stop is also read by the reader
// without it.
struct Worker {
  CRITICAL_SECTION lock;
  HANDLE wake = nullptr;  // automatic: a job is pending or the worker is to end
  HANDLE idle = nullptr;  // manual: nothing pending and nothing being read
  HANDLE thread = nullptr;
  bool stopping = false;
  bool pending = false;  // job waits to be started
  bool busy = false;     // the worker is reading current
  Job job;               // the one asked for last
  Job current;
  std::atomic<int> stop{0};        // the read of current is no longer wanted
  std::atomic<DWORD> readerId{0};  // the worker's thread, while it reads current
  std::atomic<int> readerBits{0};  // the depth current is read for
  Done* done = nullptr;            // the read of the job asked for last, when it is there
};

// Made once and never freed: a worker left in a stuck read at the exit may still use it.
Worker& TheWorker() {
  static Worker* worker = [] {
    Worker* w = new Worker;
    InitializeCriticalSection(&w->lock);
    w->wake = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    w->idle = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    return w;
  }();
  return *worker;
}

bool SameJob(const Job& job, int index, const char* path, int displayBits,
             const LoadContext& options) {
  return job.index == index && job.displayBits == displayBits && job.path == path &&
         SameLoadOptions(job.options, options);
}

// Nothing is wanted any more: a read under way stops at its next row and is thrown away.
void Drop(Worker& w) {
  w.pending = false;
  w.job = Job{};
  if (w.busy) w.stop.store(1);
  delete w.done;
  w.done = nullptr;
  if (!w.busy) SetEvent(w.idle);
}

void Read(Worker& w, const Job& job, Done* done) {
  done->job = job;
  done->stamp = StampOf(job.path.c_str());
  if (preloadReadHook != nullptr) preloadReadHook(job.path.c_str());
  w.readerBits.store(job.displayBits);
  w.readerId.store(GetCurrentThreadId());
  ReadForDisplay(job.path.c_str(), job.displayBits, job.options, &w.stop, &done->load);
  w.readerId.store(0);
}

DWORD WINAPI Run(LPVOID parameter) {
  Worker& w = *static_cast<Worker*>(parameter);
  for (;;) {
    WaitForSingleObject(w.wake, INFINITE);
    EnterCriticalSection(&w.lock);
    if (w.stopping) {
      LeaveCriticalSection(&w.lock);
      return 0;
    }
    if (!w.pending) {
      LeaveCriticalSection(&w.lock);
      continue;
    }
    w.pending = false;
    w.busy = true;
    w.current = w.job;
    w.stop.store(0);
    Job job = w.current;
    LeaveCriticalSection(&w.lock);
    Done* done = new Done;
    Read(w, job, done);
    EnterCriticalSection(&w.lock);
    w.busy = false;
    // Kept only when it is still what was asked for last.
    if (!w.pending && !w.stopping && w.stop.load() == 0 &&
        SameJob(w.job, job.index, job.path.c_str(), job.displayBits, job.options)) {
      delete w.done;
      w.done = done;
      done = nullptr;
    }
    if (!w.pending) SetEvent(w.idle);
    LeaveCriticalSection(&w.lock);
    delete done;
  }
}

}  // namespace

void (*preloadReadHook)(const char* path) = nullptr;

void StartPreload(int index, const char* path, int displayBits) {
  Worker& w = TheWorker();
  LoadContext options = PictureLoadContext();
  EnterCriticalSection(&w.lock);
  bool asked = SameJob(w.job, index, path, displayBits, options) && (w.pending || w.busy || w.done);
  // Asked again for what is being read or was read: nothing to do.
  if (!w.stopping && !asked) {
    Drop(w);
    w.job = Job{index, path, displayBits, options};
    w.pending = true;
    ResetEvent(w.idle);
    if (w.thread == nullptr) {
      w.thread = CreateThread(nullptr, 0, Run, &w, 0, nullptr);
      static bool registered = (std::atexit(StopPreload), true);
      (void)registered;
    }
    if (w.thread == nullptr) {
      // No thread to read in the background: each step reads for itself.
      w.pending = false;
      w.job = Job{};
      SetEvent(w.idle);
    } else {
      SetEvent(w.wake);
    }
  }
  LeaveCriticalSection(&w.lock);
}

bool TakePreload(int index, const char* path, int displayBits, DisplayLoad* load) {
  Worker& w = TheWorker();
  LoadContext options = PictureLoadContext();
  EnterCriticalSection(&w.lock);
  // The one asked for last is still to come: wait for it rather than read it twice.
  while ((w.pending || w.busy) && SameJob(w.job, index, path, displayBits, options) &&
         !w.stopping) {
    LeaveCriticalSection(&w.lock);
    WaitForSingleObject(w.idle, INFINITE);
    EnterCriticalSection(&w.lock);
  }
  Done* done = w.done;
  bool usable = done != nullptr && SameJob(done->job, index, path, displayBits, options) &&
                (done->load.result == kLoadOk ||
                 (done->load.result == kLoadShortRead && done->load.context.incomplete)) &&
                SameStamp(done->stamp, StampOf(path));
  if (!usable) {
    Drop(w);
    LeaveCriticalSection(&w.lock);
    return false;
  }
  w.done = nullptr;
  w.job = Job{};
  LeaveCriticalSection(&w.lock);
  // The worker's record whole: picture, context, and what its library said.
  FreePicture(&load->picture);
  load->picture = done->load.picture;
  done->load.picture = Picture{};
  load->result = done->load.result;
  load->reduced = done->load.reduced;
  load->reductionFailed = done->load.reductionFailed;
  load->context = done->load.context;
  load->context.stop = nullptr;
  load->messages = std::move(done->load.messages);
  delete done;
  return true;
}

void WaitForPreload() {
  Worker& w = TheWorker();
  WaitForSingleObject(w.idle, INFINITE);
}

void StopPreload() {
  Worker& w = TheWorker();
  EnterCriticalSection(&w.lock);
  HANDLE thread = w.thread;
  if (thread == nullptr) {
    LeaveCriticalSection(&w.lock);
    return;
  }
  w.stopping = true;
  w.stop.store(1);
  SetEvent(w.wake);
  LeaveCriticalSection(&w.lock);
  if (WaitForSingleObject(thread, kExitWaitMilliseconds) != WAIT_OBJECT_0) {
    // Stuck in a read: left to end with the process; it still owns its records.
    return;
  }
  CloseHandle(thread);
  EnterCriticalSection(&w.lock);
  w.thread = nullptr;
  delete w.done;
  w.done = nullptr;
  w.stopping = false;
  w.pending = false;
  w.busy = false;
  w.job = Job{};
  SetEvent(w.idle);
  LeaveCriticalSection(&w.lock);
}

bool PreloadDisplayBits(int* bits) {
  Worker& w = TheWorker();
  if (w.readerId.load() != GetCurrentThreadId()) return false;
  *bits = w.readerBits.load();
  return true;
}
