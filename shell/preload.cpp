#include "shell/preload.h"

#include "decode/formats.h"
#include "decode/host.h"
#include "dialogs/messagebox.h"
#include "platform/win32.h"
#include "reduce/reduce.h"
#include "shell/load_options.h"

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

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

// Reader fields that not every reader sets: the worker starts them at this value, so that a
// take leaves the main thread's values where the reader did not set them, as a load does.
constexpr uint32_t kUnset = 0xFFFFFFFFu;

struct Job {
  int index = -1;
  std::string path;
  int displayBits = 0;
  LoadContext options{};  // the backdrop and turn asked for, taken on the main thread
};

struct Done {
  Job job;
  FileStamp stamp;  // taken before the file was read
  int result = 0;
  bool reduced = true;
  Picture loaded{};      // as the load left it, or reduced to the display's depth
  bool hasCopy = false;  // loaded is the reduced picture
  std::vector<std::string> errors;
};

void Release(Done* done) {
  FreePicture(&done->loaded);
  done->hasCopy = false;
}

struct Worker {
  std::mutex lock;
  std::condition_variable changed;
  std::thread thread;
  bool running = false;
  bool stopping = false;
  bool pending = false;  // job waits to be started
  bool busy = false;     // the worker is reading current
  Job job;               // the one asked for last
  Job current;
  bool hasDone = false;
  Done done;
};

Worker& TheWorker() {
  static Worker worker;
  return worker;
}

thread_local const Job* workerJob = nullptr;

bool SameJob(const Job& job, int index, const char* path, int displayBits,
             const LoadContext& options) {
  return job.index == index && job.displayBits == displayBits && job.path == path &&
         SameLoadOptions(job.options, options);
}

// Nothing is wanted any more: a read under way is thrown away when it ends.
void Drop(Worker& w) {
  w.pending = false;
  w.job = Job{};
  if (w.hasDone) Release(&w.done);
  w.hasDone = false;
}

// The load and the reduction exactly as a step does them, into records of the worker's own.
void Read(const Job& job, Done* done) {
  done->job = job;
  done->stamp = StampOf(job.path.c_str());
  done->loaded.fillColumn = kUnset;
  done->loaded.fillRow = kUnset;
  done->loaded.interlaced = static_cast<int32_t>(kUnset);
  workerJob = &job;
  SetErrorSinkForThisThread(&done->errors);
  {
    std::lock_guard<std::mutex> hold(PictureLoadLock());
    LoadContext context = job.options;
    done->result = LoadPictureFile(&done->loaded, job.path.c_str(), &context);
    if (done->result == kLoadShortRead && context.incomplete) {
      // Into the error sink, shown when the step takes the picture.
      ShowError(DescribeLoadResult(done->result, &context));
      done->result = kLoadOk;
    }
    if (done->result == kLoadOk &&
        done->loaded.bitsPerPixel > static_cast<uint32_t>(job.displayBits)) {
      // A reduction that could not be made leaves the picture as loaded: no picture to show.
      done->reduced = ReduceToDisplay(&done->loaded, job.displayBits);
      done->hasCopy = done->reduced;
    }
  }
  SetErrorSinkForThisThread(nullptr);
  workerJob = nullptr;
}

void Run() {
  Worker& w = TheWorker();
  std::unique_lock<std::mutex> hold(w.lock);
  for (;;) {
    w.changed.wait(hold, [&] { return w.stopping || w.pending; });
    if (w.stopping) return;
    w.pending = false;
    w.busy = true;
    w.current = w.job;
    Job job = w.current;
    hold.unlock();
    Done* done = new Done;  // at most one besides what the worker holds: the one in the slot
    Read(job, done);
    hold.lock();
    w.busy = false;
    if (w.hasDone) Release(&w.done);
    w.hasDone = false;
    // Kept only when it is still what was asked for last.
    if (!w.pending && !w.stopping &&
        SameJob(w.job, job.index, job.path.c_str(), job.displayBits, job.options)) {
      w.done = std::move(*done);
      w.hasDone = true;
    } else {
      Release(done);
    }
    delete done;
    w.changed.notify_all();
  }
}

}  // namespace

std::mutex& PictureLoadLock() {
  static std::mutex lock;
  return lock;
}

void StartPreload(int index, const char* path, int displayBits) {
  Worker& w = TheWorker();
  std::lock_guard<std::mutex> hold(w.lock);
  if (w.stopping) return;
  // Asked again for what is being read or was read: nothing to do.
  LoadContext options = PictureLoadContext();
  if (SameJob(w.job, index, path, displayBits, options) && (w.pending || w.busy || w.hasDone)) {
    return;
  }
  Drop(w);
  w.job = Job{index, path, displayBits, options};
  w.pending = true;
  if (!w.running) {
    w.thread = std::thread(Run);
    w.running = true;
    static bool registered = (std::atexit(StopPreload), true);
    (void)registered;
  }
  w.changed.notify_all();
}

bool TakePreload(int index, const char* path, int displayBits, Picture* picture,
                 PreloadTaken* taken) {
  Worker& w = TheWorker();
  std::unique_lock<std::mutex> hold(w.lock);
  if (!w.running) return false;
  // The one asked for last is still to come: wait for it rather than read it twice.
  LoadContext options = PictureLoadContext();
  if ((w.pending || w.busy) && SameJob(w.job, index, path, displayBits, options)) {
    w.changed.wait(hold, [&] { return !w.pending && !w.busy; });
  }
  Done& done = w.done;
  bool usable = w.hasDone && SameJob(done.job, index, path, displayBits, options) &&
                done.result == kLoadOk && done.reduced && SameStamp(done.stamp, StampOf(path));
  if (!usable) {
    Drop(w);
    return false;
  }
  Picture loaded = done.loaded;
  FreePicture(picture);
  Picture kept = *picture;
  done.loaded.pixels = nullptr;
  done.loaded.palette = nullptr;
  taken->copied = done.hasCopy;
  done.hasCopy = false;
  taken->errors = std::move(done.errors);
  w.hasDone = false;
  if (taken->copied) {
    // As the reduction leaves it: the reduced picture, in a fresh record that
    // keeps only the display objects.
    *picture = loaded;
    picture->bitmap = kept.bitmap;
    picture->logicalPalette = kept.logicalPalette;
    return true;
  }
  // As the load would have left the record: its blocks and fields replaced, the display
  // objects, the scroll position and the colours in use kept.
  *picture = loaded;
  picture->bitmap = kept.bitmap;
  picture->logicalPalette = kept.logicalPalette;
  picture->backgroundColour = kept.backgroundColour;
  picture->scrollX = kept.scrollX;
  picture->scrollY = kept.scrollY;
  picture->coloursUsed = kept.coloursUsed;
  if (loaded.fillColumn == kUnset) picture->fillColumn = kept.fillColumn;
  if (loaded.fillRow == kUnset) picture->fillRow = kept.fillRow;
  if (loaded.interlaced == static_cast<int32_t>(kUnset)) picture->interlaced = kept.interlaced;
  return true;
}

void WaitForPreload() {
  Worker& w = TheWorker();
  std::unique_lock<std::mutex> hold(w.lock);
  w.changed.wait(hold, [&] { return !w.pending && !w.busy; });
}

void StopPreload() {
  Worker& w = TheWorker();
  {
    std::lock_guard<std::mutex> hold(w.lock);
    if (!w.running) return;
    w.stopping = true;
    w.changed.notify_all();
  }
  w.thread.join();
  std::lock_guard<std::mutex> hold(w.lock);
  if (w.hasDone) Release(&w.done);
  w.hasDone = false;
  w.running = false;
  w.stopping = false;
  w.pending = false;
}

bool PreloadDisplayBits(int* bits) {
  if (workerJob == nullptr) return false;
  *bits = workerJob->displayBits;
  return true;
}
