#include "app/cli/dry_run.h"
#include "app/cli/whole_file.h"

#include <memory>
#include <vector>

#include "app/cli/typed_name.h"
#include "base/sjis.h"
#include "platform/encoding.h"
#include "platform/native_path.h"
#include "platform/native_tree.h"
#include "platform/temporary_folder.h"

namespace ver4conv {
namespace {

// The folder's plain files and folders, level by level, into `to`, which is created.
Status CopyFolder(FileSystem& fs, const std::string& from, const std::string& to) {
  Status s = fs.CreateFolder(to);
  if (!s.ok()) return s;
  std::vector<std::string> links_not_copied;
  s = fs.CopyPlainFiles(from + "\\", to + "\\", &links_not_copied);
  if (!s.ok()) return s;
  std::vector<std::string> folders;
  s = fs.ListFolders(from + "\\", &folders);
  for (size_t i = 0; s.ok() && i < folders.size(); ++i)
    s = CopyFolder(fs, from + "\\" + folders[i], to + "\\" + folders[i]);
  return s;
}

}  // namespace

DryRunFolder::~DryRunFolder() {
  // A temporary folder left behind harms nothing; the run's result stands.
  if (!native_.empty()) (void)RemoveNativeTree(native_);
}

Status DryRunFolder::Prepare(FileSystem& fs, const DriveTable& drives, const AppState& state,
                             const std::string& real_system_folder,
                             const std::string& destination) {
  Status s = MakeTemporaryFolder("ver4conv-dry-run-", &native_);
  if (!s.ok()) return s;
  std::string root, error;
  if (!TypedName(native_, CurrentNativeFolder(), drives, &root, &error))
    return Status::Error(FaithfulSjisName(native_), Sjis(error));
  root = WithoutFinalBackslash(root);

  const std::string old_copy = root + "\\old";
  s = fs.CreateFolder(old_copy);
  if (!s.ok()) return s;
  // Without a setting the copy has none either, and the run fails as the real one would. Every
  // plain file of the folder is copied: the run reads KONNYU.TXT, L9.txt and L22.txt there too,
  // and what a later version reads from it should not make the preview fail where the run would
  // not.
  std::string old_setting;
  if (!state.OldPatternFolder.empty()) {
    // The setting keeps its spelling, final "\\" or none, so that files are looked up alike.
    const std::string real_folder = WithoutFinalBackslash(state.OldPatternFolder);
    old_setting = old_copy + state.OldPatternFolder.substr(real_folder.size());
    old_setting_ = old_setting;
    real_old_ = state.OldPatternFolder;
    if (fs.IsFolder(real_folder + "\\")) {
      std::vector<std::string> links_not_copied;
      s = fs.CopyPlainFiles(real_folder + "\\", old_copy + "\\", &links_not_copied);
      if (!s.ok()) return s;
    }
  }
  system_folder_ = root + "\\system";
  s = fs.CreateFolder(system_folder_);
  if (s.ok())
    s = WriteWholeFile(fs, system_folder_ + "\\Patdat32.ini",
                       "[PATDAT]\r\n" + state.Ver4PatternFolder + "\r\n");
  if (s.ok())
    s = WriteWholeFile(fs, system_folder_ + "\\Patdat.ini", "[PATDAT]\r\n" + old_setting + "\r\n");
  if (!s.ok()) return s;

  destination_ = root + "\\dest";
  const std::string real = WithoutFinalBackslash(destination);
  real_destination_ = real;
  real_system_folder_ = real_system_folder;
  if (!real.empty() && fs.IsFolder(real + "\\")) return CopyFolder(fs, real, destination_);
  return Status();
}

std::string DryRunFolder::RealNames(const std::string& sjis) const {
  if (destination_.empty()) return sjis;
  // The longer names first: the copies all lie in one temporary folder.
  const std::pair<std::string, std::string> names[] = {
      {old_setting_, real_old_},
      {system_folder_, real_system_folder_},
      {destination_, real_destination_},
  };
  std::string text = sjis;
  for (const auto& [copy, real] : names) {
    if (real.empty()) continue;
    std::string replaced;
    size_t from = 0, at;
    while ((at = sjis::Find(text, copy, from)) != std::string::npos) {
      replaced += text.substr(from, at - from) + real;
      from = at + copy.size();
    }
    text = replaced + text.substr(from);
  }
  return text;
}

}  // namespace ver4conv
