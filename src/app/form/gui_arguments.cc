/*
 * Turns the window program's arguments into a GuiArguments and supplies the usage text; the
 * parsing loop stops at the first mistake, leaving its message in the result beside the values
 * read before it.
 */
#include "app/form/gui_arguments.h"

namespace ver4conv {
namespace {

// True when `arg` is `option` with its value, given either as "--option=VALUE" or as the next
// argument; `at` then stands on the last argument used.
bool TakeValue(const std::vector<std::string>& args, size_t& at, const std::string& option,
               std::string* value, std::string* error) {
  const std::string& arg = args[at];
  // The "=" is part of the comparison, so "--screenshots" does not match, while "--screenshot="
  // does, with an empty value and no error.
  if (arg.compare(0, option.size() + 1, option + "=") == 0) {
    *value = arg.substr(option.size() + 1);
    return true;
  }
  if (arg != option) return false;
  if (at + 1 >= args.size()) {
    *error = option + " にはフォルダ名が必要です。";
    // True although the value is missing: the option was recognised, and false would let the
    // caller replace this message with the unknown-argument one.
    return true;
  }
  *value = args[++at];
  return true;
}

}  // namespace

GuiArguments ParseGuiArguments(const std::vector<std::string>& args) {
  GuiArguments parsed;
  for (size_t at = 0; at < args.size() && parsed.error.empty(); ++at) {
    const std::string& arg = args[at];
    if (arg == "--help" || arg == "-h") {
      parsed.help = true;
    } else if (TakeValue(args, at, "--system-folder", &parsed.system_folder, &parsed.error) ||
               TakeValue(args, at, "--screenshot", &parsed.screenshot, &parsed.error)) {
      // taken
    } else {
      parsed.error = "知らない引数です: " + arg;
    }
  }
  return parsed;
}

const char* GuiUsage() {
  return "使い方: ver4conv-gui [--system-folder DIR]\n"
         "  Ver4 のデータを旧Ver の形式に変換するウィンドウを開きます。\n"
         "  --system-folder DIR  設定ファイル (Patdat32.ini, Patdat.ini) を読むフォルダ\n"
         "                       (--system-folder=DIR とも書けます)\n"
         "  --help               この説明を表示して終わります\n"
         "コマンドラインで変換するには ver4conv --help を見てください。\n";
}

}  // namespace ver4conv
