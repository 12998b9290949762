#include <errno.h>
#include <locale.h>
#include <string.h>
#include <unistd.h>

#include "platform/encoding.h"
#include "platform/system_error_text.h"
#include "support/native_files.h"

namespace ver4conv::testing {

void MarkHidden(const std::string&) {}

bool MakeSymlink(const std::string& target, const std::string& link) {
  return symlink(target.c_str(), link.c_str()) == 0;
}

bool SymlinksAvailable() { return true; }
bool NamesAlikeButForCaseCanExist() { return true; }
bool NamesCanHoldABackslash() { return true; }
bool NativePathsHaveWindowsForm() { return false; }

// Where the machine has a Japanese locale the C library's own translation is shown, whose wording
// the tests cannot know; everywhere else, our own text.
std::string PosixCause(int error_number, const char* own) {
  locale_t japanese = newlocale(LC_ALL_MASK, "ja_JP.UTF-8", locale_t(0));
  if (japanese == locale_t(0)) return Sjis(own);
  freelocale(japanese);
  return ErrnoText(error_number);
}

std::string MissingFileCause() {
  return PosixCause(ENOENT, "ファイルまたはフォルダが見つかりません");
}
std::string MissingFolderCause() { return MissingFileCause(); }
std::string FolderInTheWayCause() { return PosixCause(EISDIR, "フォルダです"); }

}  // namespace ver4conv::testing
