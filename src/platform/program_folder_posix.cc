/*
 * Follows the Linux link /proc/self/exe to the running program and cuts off its file name, giving
 * "/" for a program in the root.
 */
#include <limits.h>
#include <unistd.h>

#include "platform/program_folder.h"

namespace ver4conv {

std::string ProgramFolder() {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "";
  std::string path(buffer, n);
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace ver4conv
