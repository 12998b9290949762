/*
 * Trims padded text, counts a character in Shift-JIS text and gives file lengths as 32-bit
 * numbers.
 */
#include "platform/qpro.h"

#include <limits>
#include <vector>

#include "base/sjis.h"

namespace ver4conv {

std::string QPRTrim(const std::string& text) {
  // The length is given because the NUL would otherwise end the literal.
  size_t end = text.find_last_not_of(std::string(" \0", 2));
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

int InCount(const std::string& text, const std::string& searched) {
  return static_cast<int>(sjis::CountOccurrences(text, searched));
}

int32_t FileSize(FileSystem& fs, const std::string& name) {
  int64_t length = fs.FileLength(name);
  // 3,000,000,000 would not fit the cast, so it becomes 2,147,483,647; -1 passes through.
  if (length > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(length);
}

}  // namespace ver4conv
