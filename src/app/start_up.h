// Start-up, shared by every front end: the settings are read and the reference data loaded.
#pragma once

#include "app/app_state.h"
#include "platform/platform.h"

namespace ver4conv {

// False when the program must end (the Ver4 pattern folder is not set; the box saying so has
// been shown). Every other step fails silently.
bool StartUp(Platform& platform, AppState& state);

}  // namespace ver4conv
