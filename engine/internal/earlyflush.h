// Flushing file systems early, on a thread of its own, while a run goes on.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "script/filedescriptor.h"

namespace nosk::engine {

// A run flushes every file system it wrote to once, at its end, and used to wait there for the
// disk to take all it wrote. Flushed now and then on another core while the run works on its
// next scripts, most of it is on the disk by then. Only early: this flush reports nothing, and
// its failures are not the run's. The run's own flush goes through other descriptors, so a
// failure to write back that happened meanwhile is still reported there (each open file learns
// of such a failure once).
class EarlyFlush {
 public:
  EarlyFlush() = default;
  ~EarlyFlush();
  EarlyFlush(const EarlyFlush&) = delete;
  EarlyFlush& operator=(const EarlyFlush&) = delete;

  // Flushes the file system of this folder too from now on, through a descriptor of its own.
  void Add(int folderDescriptor);
  // Starts a flush of every file system added, or has one follow the flush under way. The thread
  // starts with the first; where no thread can be had, nothing is flushed early.
  void Start();
  // Waits for the flush under way, if any, and ends the thread.
  void Stop();

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<script::FileDescriptor> descriptors_;
  bool wanted_ = false;
  bool stopping_ = false;
  bool noThread_ = false;
  std::thread thread_;
};

}  // namespace nosk::engine
