// The file system of Windows, reached through Windows-form names; a drive table decides which
// native folder each letter leads to (each drive itself, or a test's folder).
#pragma once

#include <memory>

#include "platform/drive_table.h"
#include "platform/file_system.h"

namespace ver4conv {

std::unique_ptr<FileSystem> NewWin32FileSystem(DriveTable drives);

}  // namespace ver4conv
