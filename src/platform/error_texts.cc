/*
 * Holds the Japanese wording of the program's error causes and turns an entry into a finished
 * message. The table is written in UTF-8; Cause converts the chosen entry to Shift-JIS and then
 * puts the caller's arguments in place of its "%s" marks. CommonErrnoCause picks an entry by errno
 * value and passes it through Cause as well, so both return Shift-JIS. The table is constant, so
 * the functions can be called in any order.
 */
#include "platform/error_texts.h"

#include <errno.h>

#include "platform/encoding.h"

namespace ver4conv {
namespace {

// Designated initializers must follow the order in which ErrorTexts declares its fields, so a new
// text goes at the matching place here. The number and order of the "%s" marks in a text are a
// contract with the code that fills them: cannot_replace, for example, takes two arguments, and
// the second is printed after the colon.
const ErrorTexts kJapanese = {
    .read_only_not_replaced = "読み取り専用なので置き換えません",
    .read_only_in_the_way =
        "読み取り専用なので置き換えられません。読み取り専用を外すか、このファイルをほかへ移して"
        "から、もう一度実行してください",
    .no_right_to_replace =
        "このファイルを置き換える権限がありません。ファイルとフォルダの権限を確かめるか、この"
        "ファイルをほかへ移してから、もう一度実行してください",
    .no_right_to_add =
        "このファイルを置くフォルダに書き込む権限がありません。フォルダの権限を確かめてから、"
        "もう一度実行してください",
    .cannot_replace = "%s を置き換えられません: %s",
    .file_closed = "ファイルは閉じられています",
    .symbolic_link_not_written = "シンボリック リンクなので、リンク先には何も書きません",
    .not_plain_file_not_written = "通常のファイルではないので書きません",
    .not_plain_file_not_read = "通常のファイルではないので読みません",
    .shorter_than_when_opened = "読んでいる間にファイルが短くなりました",
    .link_to_unnameable = "システムが名前を付けられないファイルへのリンクです: %s",
    .would_be_one_file =
        "と \"%s\" は、名前の違いが大文字と小文字か Shift-JIS で同じ形になる"
        "文字だけなので、一つのファイルになってしまいます。何もコピーしません",
    .same_sjis_name =
        "\"%s\" と \"%s\" は Shift-JIS では同じ名前になり、どちらのことか決めら"
        "れません",
    .cannot_open = "開けません",
    .cannot_read = "読めません",
    .cannot_create = "作成できません",
    .cannot_write = "書き込めません",
    .no_temporary_name = "一時フォルダに使える名前がありません",

    .not_valid_sjis_at = "Shift-JIS として正しくありません (%s バイト目)",
    .no_sjis_form_at = "Shift-JIS で表せない文字があります (%s バイト目)",
    .name_not_sjis = "名前が Shift-JIS として正しくありません",
    .name_not_utf8 = "名前が UTF-8 として正しくありません",
    .name_not_utf16 = "名前が UTF-16 として正しくありません",
    .not_full_name = "ドライブ名から始まる名前ではありません",
    .drive_not_ready = "ドライブ %s の準備ができていません",
    .folder_not_nameable =
        "このフォルダの名前は Shift-JIS で表せない文字を含むため、開くことも選ぶこともできません",

    .cannot_lock = "ロックできません: %s",
    .lock_not_plain_file = "通常のファイルではないので、フォルダのロックに使えません",
    .no_addition_without_lock = "このロックなしでは %s に用語を追加できません",
    .lock_file_removed =
        "ロック中に削除されたか置き換えられたので、ほかの変換を締め出せません。辞書には何も追加して"
        "いません",
    .lock_not_taken = "フォルダのロックを取る前に読んだ辞書には用語を追加できません",

    .no_old_pattern_folder =
        "旧Ver のパターンフォルダが設定されていないので、土質コードを"
        "調べられません",
    .not_read_back_one =
        "新しい写しを読み戻すと、元の項目に新しい項目を加えたものになりません。"
        "辞書は置き換えていません",
    .not_read_back_many =
        "新しい写しを読み戻すと、元の項目に新しい項目群を加えたものになりませ"
        "ん。辞書は置き換えていません",
    .code_range_full =
        "追加する項目のコードの範囲がいっぱいです (コード %s は使用済み)。新しい"
        "用語の項目を追加できません",
    .entry_cut_short = "項目 %s が途中で切れています",
    .field_not_number =
        "項目 %s (%s,%s) の %s 番目の欄 (%s) が、その列に収まる数値ではありま"
        "せん",
    .x4_needs_dictionary = "これがないと X4.TXT は変換できません",
    .lines_for_records = "%s の %s レコードに対して %s は %s 行です",
    .code_not_in_dictionary = "%s にコード %s がありません (%s の %s 行目)",
    .starts_with_utf8_mark = "UTF-8 で保存されたファイルです (先頭に UTF-8 の BOM があります)。",
    .reads_as_utf8 = "UTF-8 で保存されたファイルです (Shift-JIS として読めません)。",
    .field_not_sjis = "%s 番目のレコードの %s 番目の欄 (%s) が Shift-JIS として正しくありません。",
    .field_cut_in_character =
        "%s 番目のレコードの %s 番目の欄が、2 バイト文字の途中で切れています。",
    .line_not_sjis = "%s 行目 (%s) が Shift-JIS として正しくありません。",
    .save_as_sjis =
        "ファイルを Shift-JIS で保存し直してから、もう一度変換してください"
        " (表計算ソフトでは「CSV UTF-8」ではなく「CSV (コンマ区切り)」で、テキスト エディタでは"
        "文字コード「Shift-JIS」(「ANSI」) を選んで保存します)",
    .term_not_sjis = "用語 \"%s\" は Shift-JIS として正しくないので、辞書に追加しません",
    .out_of_memory =
        "メモリが足りないため、変換を続けられません。ほかのプログラムを終了してから、もう一度"
        "変換してください",
    .fewer_than_15_names = "名前が 15 個ありません",

    .copy_differs = "内容が違います",
    .setting_not_read_back = "設定を読み戻せません",
    .setting_cannot_hold =
        "設定ファイルに書いても、このとおりには読み戻せない名前です (\",\" で切れるなど)",

    .not_found = "ファイルまたはフォルダが見つかりません",
    .path_not_found = "指定されたパスが見つかりません",
    .access_denied = "アクセスが拒否されました",
    .no_space = "ディスクの空き領域が足りません",
    .read_only = "読み取り専用です",
    .is_a_folder = "フォルダです",
    .not_a_folder = "フォルダではありません",
    .name_too_long = "名前が長すぎます",
    .exists = "既にあります",
    .folder_not_empty = "フォルダが空ではありません",
    .in_use = "ほかのプログラムが使用中です",
    .link_loop = "シンボリック リンクをたどれません",
    .system_error = "システムのエラー (番号 %s)",
};

}  // namespace

// The table lasts as long as the program, so a caller may keep the reference.
const ErrorTexts& Errors() { return kJapanese; }

// Fills the marks from left to right. With too few arguments the remaining "%s" stay in the result
// as written; surplus arguments are dropped.
std::string Cause(const char* text, std::initializer_list<std::string_view> args) {
  // Only the template is converted. The arguments are inserted as they come, so a caller must pass
  // them in Shift-JIS already, or as plain ASCII such as a number.
  std::string format = Sjis(text);
  // No byte of a Shift-JIS character is a "%", so each "%s" found is one of ours.
  std::string out;
  const std::string_view* arg = args.begin();
  // Only the template is scanned, so a "%s" inside an argument, such as a file name, is copied and
  // not filled. For "a%sb" with "X": "a" is copied, the mark at 1 gives "X", and the scan resumes
  // at 3 with "b".
  for (size_t pos = 0; pos < format.size(); ++pos) {
    // compare stops at the end of the text, so a lone "%" in last place is simply copied.
    if (format.compare(pos, 2, "%s") == 0 && arg != args.end()) {
      out += *arg++;
      // Steps over the "%"; the loop's own increment then steps over the "s".
      ++pos;
    } else {
      out += format[pos];
    }
  }
  return out;
}

// Takes the error number as a parameter and does not read errno itself, so later calls that change
// errno do not affect the choice.
std::string CommonErrnoCause(int error_number) {
  const ErrorTexts& t = Errors();
  switch (error_number) {
    case ENOENT:
      return Cause(t.not_found);
    case EACCES:
    case EPERM:
      return Cause(t.access_denied);
    case ENOSPC:
      return Cause(t.no_space);
    case EROFS:
      return Cause(t.read_only);
    case EISDIR:
      return Cause(t.is_a_folder);
    case ENOTDIR:
      return Cause(t.not_a_folder);
    case ENAMETOOLONG:
      return Cause(t.name_too_long);
    case EEXIST:
      return Cause(t.exists);
    case ENOTEMPTY:
      return Cause(t.folder_not_empty);
    case EBUSY:
      return Cause(t.in_use);
    case ELOOP:
      return Cause(t.link_loop);
    default:
      // Empty means that no common text fits, which also holds for 0; a caller has to check for it
      // before showing the result.
      return "";
  }
}

}  // namespace ver4conv
