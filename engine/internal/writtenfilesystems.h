// The file systems a run wrote to, flushed once when the run ends.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>

#include "engine/internal/earlyflush.h"
#include "script/filedescriptor.h"
#include "script/folder.h"
#include "script/outcome.h"

namespace nosk::engine {

// One flush per file system per run, not one per file: the previous content of every script is
// already on disk and its backup link is made before the rename, so a crash at any moment leaves
// it reachable; the flush makes a finished run's new content durable before it is reported. A
// backup copied to another file system makes that one written to as well. A run that writes
// much has them flushed early as well, now and then (EarlyFlush), and waits less at its end.
class WrittenFileSystems {
 public:
  // Notes the file system of a folder the run wrote into.
  void Record(const script::Folder& folder);
  // Notes that `bytes` more were written into the file systems noted.
  void Wrote(std::size_t bytes);
  // Flushes every file system noted; the first failure, if any.
  script::Outcome FlushAll();

 private:
  struct Written {
    script::FileDescriptor descriptor;  // of a folder on it, kept open until the flush
    std::filesystem::path folder;
  };
  std::map<unsigned long long, Written> byDevice_;
  EarlyFlush early_;
  std::size_t sinceEarlyFlush_ = 0;  // bytes written since the last early flush started
};

}  // namespace nosk::engine
