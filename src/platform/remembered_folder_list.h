// The folders a file system remembers for a run, and the hold on one of them that it gives out
// (see FileSystem::RememberNames): the folder is forgotten when the hold is destroyed.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/file_system.h"

namespace ver4conv {

template <typename Folder>
using RememberedFolderList = std::vector<std::unique_ptr<Folder>>;

template <typename Folder>
class RememberedFolderHold : public RememberedNames {
 public:
  RememberedFolderHold(RememberedFolderList<Folder>& all, Folder* folder)
      : all_(all), folder_(folder) {}
  ~RememberedFolderHold() override {
    all_.erase(std::remove_if(all_.begin(), all_.end(),
                              [this](const auto& folder) { return folder.get() == folder_; }),
               all_.end());
  }

 private:
  RememberedFolderList<Folder>& all_;
  Folder* folder_;
};

}  // namespace ver4conv
