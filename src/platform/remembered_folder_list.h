// The folders a file system remembers for a run, and the hold on one of them that it gives out
// (see FileSystem::RememberNames): the folder is forgotten when the hold is destroyed.
#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/file_system.h"

namespace ver4conv {

// Shared: a thread that has looked a folder up keeps it while it uses it, should the run that
// remembered it end meanwhile.
template <typename Folder>
using RememberedFolderList = std::vector<std::shared_ptr<Folder>>;

template <typename Folder>
class RememberedFolderHold : public RememberedNames {
 public:
  // `mutex`, when given, guards `all` against the file system's other threads.
  RememberedFolderHold(RememberedFolderList<Folder>& all, Folder* folder,
                       std::mutex* mutex = nullptr)
      : all_(all), folder_(folder), mutex_(mutex) {}
  ~RememberedFolderHold() override {
    std::unique_lock<std::mutex> guard;
    if (mutex_) guard = std::unique_lock<std::mutex>(*mutex_);
    all_.erase(std::remove_if(all_.begin(), all_.end(),
                              [this](const auto& folder) { return folder.get() == folder_; }),
               all_.end());
  }

 private:
  RememberedFolderList<Folder>& all_;
  Folder* folder_;
  std::mutex* mutex_;
};

}  // namespace ver4conv
