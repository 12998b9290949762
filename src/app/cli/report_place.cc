#include "app/cli/report_place.h"

#include "base/sjis.h"

namespace ver4conv {
namespace {

// The name with ASCII letters in upper case, as Windows compares folder names.
std::string Folded(const std::string& name) {
  std::string folded;
  for (size_t i = 0; i < name.size();) {
    size_t length = sjis::CharLength(name, i);
    std::string ch = name.substr(i, length);
    if (length == 1 && ch[0] >= 'a' && ch[0] <= 'z') ch[0] = static_cast<char>(ch[0] - 'a' + 'A');
    folded += ch;
    i += length;
  }
  return folded;
}

}  // namespace

bool ReportLiesIn(const std::string& file, const std::string& folder) {
  const std::string f = Folded(file), d = Folded(folder) + "\\";
  return f.compare(0, d.size(), d) == 0;
}

}  // namespace ver4conv
