// The real file system of the system the program runs on.
#pragma once

#include <memory>

#include "platform/drive_table.h"
#include "platform/file_system.h"

namespace ver4conv {

std::unique_ptr<FileSystem> NewNativeFileSystem(DriveTable drives);

}  // namespace ver4conv
