// Memory that runs out during a run: the allocation that failed throws, and left to itself that
// ends the program with a text in English and no word of what the run had already written. Caught
// where a run's work is done, it ends the run as any other failure does.
#pragma once

#include <functional>
#include <string>

#include "base/status.h"

namespace ver4conv {

// The failure of running out of memory while working on `file` (none when empty).
Status OutOfMemory(const std::string& file);

// `work`'s result, or OutOfMemory(file) when memory ran out inside it. What `work` held is given
// back as the exception leaves it, so the failure can still be reported.
Status FailingWhenOutOfMemory(const std::string& file, const std::function<Status()>& work);

}  // namespace ver4conv
