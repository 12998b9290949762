/*
 * Writes a whole file in steps, stopping at the first that fails.
 */
#include "app/cli/whole_file.h"

#include <memory>

namespace ver4conv {

Status WriteWholeFile(FileSystem& fs, const std::string& name, const std::string& bytes) {
  std::unique_ptr<WritableFile> file;
  Status s = fs.NewWritableFile(name, &file);
  if (s.ok()) s = file->Append(bytes);
  // Skipped after a failed append, so that failure is the one returned.
  if (s.ok()) s = file->Close();
  return s;
}

}  // namespace ver4conv
