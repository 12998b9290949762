/*
 * Supplies the POSIX wording for path names, the default system folder and the advice on mapping a
 * drive.
 */
#include "app/cli/cli_texts.h"

namespace ver4conv {

const PlatformTexts& PlatformSpecificTexts() {
  // For drive D the suggested link is drives/d:, hence the separate lower-case letter.
  static const PlatformTexts texts = {
      .native_names =
          "ドライブ表で名前を付けます (Z: は / です。システムフォルダの drives/ に\n"
          "ある項目 x: は、ドライブ x: をその行き先に割り当てます)。",
      .system_folder_default =
          "$XDG_CONFIG_HOME/ver4conv または\n"
          "                        ~/.config/ver4conv。drives/ もここにあります",
      .drive_not_mapped =
          "ドライブ %c: は割り当てられていません。割り当てるには、システム"
          "フォルダの drives/ にリンクを作ります: ln -s フォルダ '%s/drives/%c:'\n",
  };
  return texts;
}

}  // namespace ver4conv
