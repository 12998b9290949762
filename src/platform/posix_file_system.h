// The file system of a POSIX system, reached through Windows-form names mapped by a drive table.
#pragma once

#include <memory>

#include "platform/drive_table.h"
#include "platform/file_system.h"

namespace ver4conv {

std::unique_ptr<FileSystem> NewPosixFileSystem(DriveTable drives);

}  // namespace ver4conv
