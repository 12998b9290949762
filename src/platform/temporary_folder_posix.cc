/*
 * Creates the folder under the system's temporary folder, or under /tmp when that cannot be found.
 */
#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include <filesystem>

#include "platform/system_error_text.h"
#include "platform/temporary_folder.h"

namespace ver4conv {

Status MakeTemporaryFolder(const std::string& prefix, std::string* native) {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  std::string pattern = (error ? std::string("/tmp") : base.string()) + "/" + prefix + "XXXXXX";
  // mkdtemp overwrites the six X's in place, so `pattern` then holds the finished path.
  if (mkdtemp(pattern.data()) == nullptr) return Status::Error(pattern, ErrnoText(errno));
  *native = pattern;
  return Status::Ok();
}

}  // namespace ver4conv
