/*
 * Turns a std::bad_alloc thrown by a piece of work into a Status.
 */
#include "conversions/out_of_memory.h"

#include <new>

#include "platform/error_texts.h"

namespace ver4conv {

Status OutOfMemory(const std::string& file) {
  return Status::Error(file, Cause(Errors().out_of_memory));
}

Status FailingWhenOutOfMemory(const std::string& file, const std::function<Status()>& work) {
  // Other exceptions pass through to the caller.
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return OutOfMemory(file);
  }
}

}  // namespace ver4conv
