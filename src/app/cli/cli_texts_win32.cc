#include "app/cli/cli_texts.h"

namespace ver4conv {

const PlatformTexts& PlatformSpecificTexts() {
  static const PlatformTexts texts = {
      .native_names =
          "相対パスは今のフォルダから\n"
          "とります。どのドライブもそのドライブです。",
      .system_folder_default =
          "%LOCALAPPDATA%\\VirtualStore\\Windows\\SysWOW64、SysWOW64、\n"
          "                        システムフォルダのうち、設定のある最初の"
          "もの。\n"
          "                        どれにもなければ SysWOW64",
      // Takes the letter alone; the other arguments are for the drive table of POSIX.
      .drive_not_mapped = "ドライブ %c: はこのコンピュータにありません。\n",
  };
  return texts;
}

}  // namespace ver4conv
