// The folders a file system remembers for a run, and the hold on one of them that it gives out
// (see FileSystem::RememberNames): the folder is forgotten when its last hold is destroyed. A
// folder held more than once (the folder beside the destinations of a batch's runs) is in the
// list once per hold.
#pragma once

#include <algorithm>
#include <iterator>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "platform/file_system.h"

namespace ver4conv {

// Shared: a thread that has looked a folder up keeps it while it uses it, should the run that
// remembered it end meanwhile.
template <typename Folder>
using RememberedFolderList = std::vector<std::shared_ptr<Folder>>;

// The remembered folders as lists never changed once given out: a change makes a new list, under
// a lock that only changes take, and a lookup takes the latest list, under a lock held just for
// handing it over, which lookups share. The runs of a batch side by side look at the list in
// every operation and change it a few times per run: under one lock held through every look, a
// run ending waited for the others' lookups and they for it.
template <typename Folder>
class SharedRememberedFolders {
 public:
  using List = RememberedFolderList<Folder>;

  std::shared_ptr<const List> Latest() const {
    std::shared_lock<std::shared_mutex> guard(latest_mutex_);
    return latest_;
  }

  // Adds a place for `folder`, the latest.
  void Add(std::shared_ptr<Folder> folder) {
    AddSharing(std::move(folder), [](const Folder&) { return false; });
  }

  // Adds a place for the latest folder for which `same` is true, or for `fresh` when there is
  // none, and gives the folder added: found and added in one step, so that two runs remembering
  // one folder at once share it.
  template <typename Same>
  std::shared_ptr<Folder> AddSharing(std::shared_ptr<Folder> fresh, Same same) {
    std::lock_guard<std::mutex> guard(change_);
    auto next = std::make_shared<List>(*latest_);
    auto it =
        std::find_if(next->rbegin(), next->rend(),
                     [&same](const std::shared_ptr<Folder>& folder) { return same(*folder); });
    std::shared_ptr<Folder> added = it != next->rend() ? *it : std::move(fresh);
    next->push_back(added);
    Publish(std::move(next));
    return added;
  }

  // One place of `folder` goes: the other holds keep it remembered.
  void RemoveOne(const Folder* folder) {
    std::lock_guard<std::mutex> guard(change_);
    auto next = std::make_shared<List>(*latest_);
    auto it =
        std::find_if(next->rbegin(), next->rend(),
                     [folder](const std::shared_ptr<Folder>& one) { return one.get() == folder; });
    if (it == next->rend()) return;
    next->erase(std::next(it).base());
    Publish(std::move(next));
  }

 private:
  // Called under `change_`. The list replaced goes once its last reader lets go of it, and
  // never under the lock.
  void Publish(std::shared_ptr<const List> next) {
    std::unique_lock<std::shared_mutex> guard(latest_mutex_);
    latest_.swap(next);
  }

  std::mutex change_;  // taken by changes, one after another
  mutable std::shared_mutex latest_mutex_;
  std::shared_ptr<const List> latest_ = std::make_shared<const List>();  // read under both
};

// The hold on a remembered folder that a file system gives out (see FileSystem::RememberNames):
// the folder is forgotten when its last hold is destroyed. A folder held more than once (the
// folder beside the destinations of a batch's runs) is in the list once per hold.
template <typename Folder>
class SharedRememberedFolderHold : public RememberedNames {
 public:
  SharedRememberedFolderHold(SharedRememberedFolders<Folder>& all, const Folder* folder)
      : all_(all), folder_(folder) {}
  ~SharedRememberedFolderHold() override { all_.RemoveOne(folder_); }

 private:
  SharedRememberedFolders<Folder>& all_;
  const Folder* folder_;
};

}  // namespace ver4conv
