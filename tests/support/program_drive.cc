/*
 * Replaces each "C:\" or "c:\" with the prefix the constructor left for that letter case.
 */
#include "support/program_drive.h"

namespace ver4conv::testing {

std::string ProgramDrive::Names(const std::string& text) const {
  std::string out;
  for (size_t pos = 0; pos < text.size();) {
    // Matches anywhere in the text, so "--out=C:\A" is rewritten too.
    if (text.compare(pos, 3, "C:\\") == 0 || text.compare(pos, 3, "c:\\") == 0) {
      out += text[pos] == 'C' ? upper_ : lower_;
      pos += 3;
    } else {
      out += text[pos++];
    }
  }
  return out;
}

}  // namespace ver4conv::testing
