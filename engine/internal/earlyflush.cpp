#include "engine/internal/earlyflush.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <system_error>

namespace nosk::engine {

EarlyFlush::~EarlyFlush() { Stop(); }

void EarlyFlush::Add(int folderDescriptor) {
  script::FileDescriptor own(::fcntl(folderDescriptor, F_DUPFD_CLOEXEC, 0));
  if (!own.Valid()) return;  // that file system waits for the run's own flush
  const std::lock_guard lock(mutex_);
  descriptors_.push_back(std::move(own));
}

void EarlyFlush::Start() {
  {
    const std::lock_guard lock(mutex_);
    if (noThread_ || descriptors_.empty()) return;
    wanted_ = true;
  }
  if (!thread_.joinable()) {
    // The thread takes no signal: SIGINT and the like are the run's to handle, on its own thread.
    sigset_t all;
    sigset_t before;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    try {
      thread_ = std::thread([this] { Work(); });
    } catch (const std::system_error&) {
      const std::lock_guard lock(mutex_);
      noThread_ = true;
      wanted_ = false;
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  }
  wake_.notify_one();
}

void EarlyFlush::Stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
  const std::lock_guard lock(mutex_);
  stopping_ = false;
  wanted_ = false;
}

void EarlyFlush::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return wanted_ || stopping_; });
    if (stopping_) return;
    wanted_ = false;
    std::vector<int> descriptors;
    for (const script::FileDescriptor& descriptor : descriptors_) {
      descriptors.push_back(descriptor.Get());
    }
    lock.unlock();
    for (const int descriptor : descriptors) {
#ifdef __linux__
      ::syncfs(descriptor);
#else
      (void)descriptor;
      ::sync();
#endif
    }
    lock.lock();
  }
}

}  // namespace nosk::engine
