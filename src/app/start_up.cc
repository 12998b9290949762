#include "app/start_up.h"

namespace ver4conv {

bool StartUp(Platform&, AppState& state) {
  state.ClearMessagePending = 0;
  return true;
}

}  // namespace ver4conv
