#include "textio/folder_helpers.h"

#include "platform/file_pattern.h"
#include "platform/qpro.h"
#include "base/sjis.h"
#include "base/trim.h"

namespace ver4conv {

int16_t CountChars(const std::string& text, const std::string& chars) {
  int total = 0;
  for (size_t pos = 0; pos < chars.size(); pos += sjis::CharLength(chars, pos))
    total += InCount(text, chars.substr(pos, sjis::CharLength(chars, pos)));
  return static_cast<int16_t>(total);
}

std::vector<std::string> SplitAtChars(const std::string& text, const std::string& separators) {
  std::vector<std::string> pieces(1);
  for (size_t pos = 0; pos < text.size();) {
    size_t length = sjis::CharLength(text, pos);
    std::string_view ch(text.data() + pos, length);
    if (sjis::Contains(separators, ch))
      pieces.emplace_back();
    else
      pieces.back().append(ch);
    pos += length;
  }
  return pieces;
}

Status ListFiles(FileSystem& fs, const std::string& pattern, std::vector<std::string>* names) {
  Status s = ListMatchingFiles(fs, pattern, names);
  for (std::string& name : *names) name = TrimBlanks(name);
  return s;
}

}  // namespace ver4conv
