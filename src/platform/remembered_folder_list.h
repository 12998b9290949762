// The folders a file system remembers for a run, and the hold on one of them that it gives out
// (see FileSystem::RememberNames): the folder is forgotten when its last hold is destroyed. A
// folder held more than once (the folder beside the destinations of a batch's runs) is in the
// list once per hold.
#pragma once

#include <algorithm>
#include <iterator>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/file_system.h"

namespace ver4conv {

// Shared: a thread that has looked a folder up keeps it while it uses it, should the run that
// remembered it end meanwhile.
template <typename Folder>
using RememberedFolderList = std::vector<std::shared_ptr<Folder>>;

template <typename Folder, typename Mutex = std::mutex>
class RememberedFolderHold : public RememberedNames {
 public:
  // `mutex`, when given, guards `all` against the file system's other threads.
  RememberedFolderHold(RememberedFolderList<Folder>& all, Folder* folder, Mutex* mutex = nullptr)
      : all_(all), folder_(folder), mutex_(mutex) {}
  ~RememberedFolderHold() override {
    std::unique_lock<Mutex> guard;
    if (mutex_) guard = std::unique_lock<Mutex>(*mutex_);
    // One place of the folder goes: the other holds keep it remembered.
    auto it = std::find_if(all_.rbegin(), all_.rend(),
                           [this](const auto& folder) { return folder.get() == folder_; });
    if (it != all_.rend()) all_.erase(std::next(it).base());
  }

 private:
  RememberedFolderList<Folder>& all_;
  Folder* folder_;
  Mutex* mutex_;
};

}  // namespace ver4conv
