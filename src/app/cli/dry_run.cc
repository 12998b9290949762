#include "app/cli/dry_run.h"

#include <memory>
#include <vector>

#include "app/cli/typed_name.h"
#include "platform/encoding.h"
#include "platform/native_path.h"
#include "platform/native_tree.h"
#include "platform/temporary_folder.h"

namespace ver4conv {
namespace {

Status WriteFile(FileSystem& fs, const std::string& name, const std::string& bytes) {
  std::unique_ptr<WritableFile> file;
  Status s = fs.NewWritableFile(name, &file);
  if (s.ok()) s = file->Append(bytes);
  if (s.ok()) s = file->Close();
  return s;
}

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
                             const std::string& destination) {
  Status s = MakeTemporaryFolder("ver4conv-dry-run-", &native_);
  if (!s.ok()) return s;
  std::string root, error;
  if (!TypedName(native_, CurrentNativeFolder(), drives, &root, &error))
    return Status::Error(FaithfulSjisName(native_), Sjis(error));
  if (!root.empty() && root.back() == '\\') root.pop_back();

  const std::string old_copy = root + "\\old";
  s = fs.CreateFolder(old_copy);
  if (!s.ok()) return s;
  // Without a setting the copy has none either, and the run fails as the real one would.
  std::string old_setting;
  if (!state.OldPatternFolder.empty()) {
    old_setting = old_copy + "\\";
    for (const char* dictionary : {"MAJIRI.TXT", "SHITU.TXT", "KISHITU.TXT"}) {
      if (fs.FileLength(state.OldPatternFolder + dictionary) < 0) continue;
      s = fs.CopyFile(state.OldPatternFolder + dictionary, old_copy + "\\" + dictionary);
      if (!s.ok()) return s;
    }
  }
  system_folder_ = root + "\\system";
  s = fs.CreateFolder(system_folder_);
  if (s.ok())
    s = WriteFile(fs, system_folder_ + "\\Patdat32.ini",
                  "[PATDAT]\r\n" + state.Ver4PatternFolder + "\r\n");
  if (s.ok())
    s = WriteFile(fs, system_folder_ + "\\Patdat.ini", "[PATDAT]\r\n" + old_setting + "\r\n");
  if (!s.ok()) return s;

  destination_ = root + "\\dest";
  std::string real = destination;
  while (!real.empty() && real.back() == '\\') real.pop_back();
  if (!real.empty() && fs.IsFolder(real + "\\")) return CopyFolder(fs, real, destination_);
  return Status();
}

}  // namespace ver4conv
