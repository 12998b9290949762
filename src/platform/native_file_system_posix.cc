/*
 * Makes the POSIX file system the native one, moving the drive table in.
 */
#include "platform/native_file_system.h"
#include "platform/posix_file_system.h"

namespace ver4conv {

std::unique_ptr<FileSystem> NewNativeFileSystem(DriveTable drives) {
  return NewPosixFileSystem(std::move(drives));
}

}  // namespace ver4conv
