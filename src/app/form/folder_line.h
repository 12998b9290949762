// One line of a folder list. A folder whose name has no Shift-JIS form cannot be named by the
// system, yet it is shown rather than silently left out: greyed, with the reason as its tooltip,
// and it can be neither opened nor selected.
#pragma once

#include <string>
#include <utility>

#include "platform/encoding.h"

namespace ver4conv {

struct FolderLine {
  std::string text;  // Shift-JIS, as every text of the form; empty for a disabled line
  bool disabled = false;
  std::string disabled_text;    // UTF-8: a disabled line as shown, its name as it is spelt
  std::string disabled_reason;  // Shift-JIS: why it cannot be opened

  static FolderLine Openable(std::string sjis) {
    FolderLine line;
    line.text = std::move(sjis);
    return line;
  }
  static FolderLine Disabled(std::string utf8, std::string reason) {
    FolderLine line;
    line.disabled = true;
    line.disabled_text = std::move(utf8);
    line.disabled_reason = std::move(reason);
    return line;
  }

  // The line as a person reads it (UTF-8).
  std::string Shown() const { return disabled ? disabled_text : DisplayText(text); }
};

}  // namespace ver4conv
