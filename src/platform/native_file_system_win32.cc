/*
 * Makes the Win32 file system the native one, moving the drive table in.
 */
#include "platform/native_file_system.h"
#include "platform/win32_file_system.h"

namespace ver4conv {

std::unique_ptr<FileSystem> NewNativeFileSystem(DriveTable drives) {
  return NewWin32FileSystem(std::move(drives));
}

}  // namespace ver4conv
