// Asks, from another process, whether a folder's lock is free. The folder lock belongs to a
// process, so only another process can see that this one holds it.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace ver4conv::testing {

// True when another process finds the lock of `folder` held (it would have to wait); false when
// it takes the lock at once. The other process never waits.
bool FolderHeldForOthers(FileSystem& fs, const std::string& folder);

}  // namespace ver4conv::testing
