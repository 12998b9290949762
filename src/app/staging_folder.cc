#include "app/staging_folder.h"

#include <cctype>
#include <vector>

#include "base/sjis.h"
#include "platform/error_texts.h"

namespace ver4conv {
namespace {

constexpr char kStaging[] = "ver4conv-staging";
constexpr char kMoving[] = "ver4conv-moving";
constexpr char kLock[] = "ver4conv-lock";

bool IsRoot(const std::string& destination) { return sjis::CharCount(destination) <= 3; }

bool EndsWithRegardlessOfCase(const std::string& text, const std::string& tail) {
  size_t count = sjis::CharCount(text), tail_count = tail.size();  // `tail` is ASCII
  if (count < tail_count) return false;
  std::string end(sjis::CharSlice(text, count - tail_count, tail_count));
  if (end.size() != tail.size()) return false;
  for (size_t i = 0; i < end.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(end[i])) != tail[i]) return false;
  }
  return true;
}

// "C:\DATA\SITE1\" with `suffix` gives "C:\DATA\SITE1.suffix\"; "C:\" gives "C:\suffix\".
std::string Beside(const std::string& destination, const char* suffix) {
  if (IsRoot(destination)) return destination + suffix + "\\";
  // Windows takes "/" for a separator too: "C:\DATA\SITE1/\" names SITE1 as well.
  std::string name = destination;
  while (sjis::CharCount(name) > 3 &&
         (EndsWithRegardlessOfCase(name, "\\") || EndsWithRegardlessOfCase(name, "/")))
    name.pop_back();
  return name + "." + suffix + "\\";
}

}  // namespace

std::string StagingFolderOf(const std::string& destination) {
  return Beside(destination, kStaging);
}

std::string MovingFolderOf(const std::string& destination) { return Beside(destination, kMoving); }

std::string RunLockOf(const std::string& destination) {
  std::string folder = Beside(destination, kLock);
  return folder.substr(0, folder.size() - 1);
}

std::string FolderHolding(const std::string& destination) {
  std::string name = destination;
  while (sjis::CharCount(name) > 3 &&
         (EndsWithRegardlessOfCase(name, "\\") || EndsWithRegardlessOfCase(name, "/")))
    name.pop_back();
  // The last separator of whole characters: the trail byte of 表 is no "\".
  size_t cut = std::string::npos;
  for (size_t pos = 0; pos < name.size(); pos += sjis::CharLength(name, pos))
    if (name[pos] == '\\' || name[pos] == '/') cut = pos;
  return cut == std::string::npos ? name : name.substr(0, cut) + "\\";
}

bool IsWorkFolderName(const std::string& folder) {
  std::string name = folder;
  while (EndsWithRegardlessOfCase(name, "\\") || EndsWithRegardlessOfCase(name, "/"))
    name.pop_back();
  return EndsWithRegardlessOfCase(name, kStaging) || EndsWithRegardlessOfCase(name, kMoving);
}

Status TakeOverLeftovers(FileSystem& fs, const std::string& destination, bool* finished_move) {
  *finished_move = false;
  std::string moving = MovingFolderOf(destination);
  if (fs.IsFolder(moving)) {
    // What it holds was converted and checked in full: the destination is made whole first,
    // unless a file there would stop that move again half way.
    Status s = CheckPlacesInDestination(fs, moving, destination);
    if (s.ok())
      s = fs.IsFolder(destination) ? fs.MoveFilesInto(moving, destination)
                                   : fs.RenameFolder(moving, destination);
    if (s.ok() && fs.IsFolder(moving)) s = fs.RemoveFolder(moving);
    if (!s.ok()) return s;
    *finished_move = true;
  }
  std::string staging = StagingFolderOf(destination);
  if (fs.IsFolder(staging)) return fs.RemoveFolder(staging);
  return Status::Ok();
}

Status CheckPlacesInDestination(FileSystem& fs, const std::string& folder,
                                const std::string& destination) {
  if (!fs.IsFolder(destination)) {
    // A file where the destination folder goes would stop the move at its first file, and
    // every later run with it.
    std::string bare = destination.substr(0, destination.size() - 1);
    if (fs.Exists(bare)) return Status::Error(bare, Cause(Errors().not_a_folder));
    return Status::Ok();
  }
  std::vector<std::string> names;
  Status s = fs.ListPlainFiles(folder, &names);
  for (size_t i = 0; s.ok() && i < names.size(); ++i) {
    const std::string place = destination + names[i];
    if (fs.Exists(place)) {
      if (fs.IsFolder(place))
        return Status::Error(place, Cause(Errors().not_plain_file_not_written));
      std::string target;
      if (!fs.LinkTarget(place, &target).ok() || target != place)
        return Status::Error(place, Cause(Errors().symbolic_link_not_written));
    }
    // A read-only file, or one this user may not replace, would stop the move half way.
    s = fs.CheckPlaceForFile(place);
  }
  return s;
}

Status MoveIntoPlace(FileSystem& fs, const std::string& destination,
                     const std::function<void(const char*)>& at_point) {
  std::string staging = StagingFolderOf(destination);
  if (!fs.Exists(destination)) {
    if (at_point) at_point("move");
    return fs.RenameFolder(staging, destination);
  }
  // One step marks the result as whole, so that a move cut off below is finished, not undone.
  std::string moving = MovingFolderOf(destination);
  Status s = fs.RenameFolder(staging, moving);
  if (s.ok() && at_point) at_point("move");
  if (s.ok()) s = fs.MoveFilesInto(moving, destination);
  if (s.ok()) s = fs.RemoveFolder(moving);
  return s;
}

}  // namespace ver4conv
