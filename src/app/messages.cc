/*
 * Holds the user-visible texts in two encodings. The message functions return Shift-JIS: literals
 * go through Sjis, while names and counts passed in are joined on as they are and so must be
 * Shift-JIS already. The two tables at the end, for dialogs and reports, stay in UTF-8 and are
 * handed out without conversion.
 */
#include "app/messages.h"

#include "platform/encoding.h"

namespace ver4conv::messages {

// Each use defines a function that converts its text on the first call and keeps it in a static,
// so the returned reference stays valid while the program runs normally. C++ makes that first
// initialisation safe when several threads call at once.
#define VER4CONV_MESSAGE(name, utf8)            \
  const std::string& name() {                   \
    static const std::string text = Sjis(utf8); \
    return text;                                \
  }

// Some of these are fragments that begin with a space, a colon or a particle because they follow a
// name: "C:\A" and FolderMissing give "C:\A がありません。". Trimming the leading space would change the
// joined line.
VER4CONV_MESSAGE(ApplicationTitle, "Ｖｅｒ４ -> 旧Ｖｅｒ （個別）変換プログラム")
VER4CONV_MESSAGE(BadDriveName,
                 "規定値のドライブ名が正しくありません。ドライブ名は１文字のアルファベットと "
                 "\":\" でなければいけません。  例 \"C:\", \"D:\"...")
VER4CONV_MESSAGE(BadPath, "指定されたパスは正しくありません。")
VER4CONV_MESSAGE(NoSourceSelected, "変換元ファイルが選択されていません。")
VER4CONV_MESSAGE(NoDestinationSelected, "変換先ディレクトリが選択されていません。")
VER4CONV_MESSAGE(FinalBackslash, "最後のﾃﾞｨﾚｸﾄﾘに「￥」は要りません。")
VER4CONV_MESSAGE(NotVer4Data, "Ｖｅｒ４のデータではありません。")
VER4CONV_MESSAGE(SourceFolderMissing, "変換元のフォルダがありません。")
VER4CONV_MESSAGE(SameFolder, "変換元と変換先に同じフォルダは指定できません。")
VER4CONV_MESSAGE(DestinationInsideSource,
                 "変換先フォルダを変換元フォルダの中に指定することはできません。")
VER4CONV_MESSAGE(LinkNotCopied,
                 ": リンク先がファイルではないか存在しないため、コピーしませんでした。")
VER4CONV_MESSAGE(CreateFolderQuestion, "ﾌｫﾙﾀﾞがありません。新規作成しますか？")
VER4CONV_MESSAGE(Busy, "只今変換中！\u3000しばらくお待ちください。")
VER4CONV_MESSAGE(Success, "変換が正常に終了しました。")
VER4CONV_MESSAGE(ConversionError, "変換中にエラーが発生しました。")
VER4CONV_MESSAGE(NoPatdatSetting, " PATDAT の設定がありません.")
VER4CONV_MESSAGE(StagingNotSource,
                 "作業用フォルダ（.ver4conv-staging / .ver4conv-moving）は変換元に指定できません。")
VER4CONV_MESSAGE(StagingNotDestination,
                 "作業用フォルダ（.ver4conv-staging / .ver4conv-moving）は変換先に指定できません。")
VER4CONV_MESSAGE(DestinationIsPatternFolder,
                 "パターンフォルダ（辞書のあるフォルダ）は変換先に指定できません。別のフォルダを指"
                 "定してください。")
VER4CONV_MESSAGE(DestinationIsAFile,
                 "変換先はフォルダではなくファイルです。フォルダを指定してください。")
VER4CONV_MESSAGE(DestinationInUse,
                 "この変換先には、ほかの変換が実行中です。その変換が終わってから、"
                 "もう一度実行してください。")
VER4CONV_MESSAGE(OutOfMemory,
                 "メモリが足りないため、プログラムを終了します。ほかのプログラムを終了してから、"
                 "もう一度起動してください。")

VER4CONV_MESSAGE(Ver4PatternField, "Ver4 のパターンフォルダ")
VER4CONV_MESSAGE(OldPatternField, "旧Ver のパターンフォルダ")
VER4CONV_MESSAGE(FieldEmpty, "が入力されていません。")
VER4CONV_MESSAGE(FolderMissing, " がありません。")
VER4CONV_MESSAGE(UnnameablePick, "(名前)")
VER4CONV_MESSAGE(FailedRunKeptEntries,
                 "変換は失敗しましたが、追加した項目は旧Ver の辞書に残ります。")
VER4CONV_MESSAGE(InterruptedRunKeptEntries,
                 "変換は中断しましたが、追加した項目は旧Ver の辞書に残ります。")

VER4CONV_MESSAGE(NoPlaceToSave, "保存できる場所ではありません。")
VER4CONV_MESSAGE(NameWithoutSjis, "Shift-JIS で表せない名前です。")

#undef VER4CONV_MESSAGE

std::string ResultsSummary(const std::string& added, const std::string& notices) {
  // "3" and "10,000" give "旧Ver の辞書に追加した項目: 3 件、注意: 10,000 件"; the counts are strings so that the
  // caller decides the digit grouping.
  return Sjis("旧Ver の辞書に追加した項目: ") + added + Sjis(" 件、注意: ") + notices + Sjis(" 件");
}

std::string AddedEntriesHeading(const std::string& added) {
  return Sjis("旧Ver の辞書に追加した項目 (") + added + Sjis(" 件)");
}

// Takes a known record, counted from 1: 12 gives "  (X1.TXT 12件目)". A 0, which stands for unknown,
// would be printed as a record like any other number.
std::string AddedForRecord(int record) {
  return Sjis("  (X1.TXT ") + std::to_string(record) + Sjis("件目)");
}

std::string GroupCount(const std::string& count) { return "  (" + count + Sjis(" 件)"); }

// `count` is the remainder, not the group's total: with 50 notices and 20 shown, it is "30".
std::string MoreNotices(const std::string& count) {
  return Sjis("  … ほか ") + count + Sjis(" 件 (「保存…」ですべてを書き出せます)");
}

const std::string& PatternFieldName(bool ver4) {
  return ver4 ? Ver4PatternField() : OldPatternField();
}

// The share goes straight into the sample command, so "\\server\share" reads "net use Z:
// \\server\share". The text is converted in two pieces around it to keep the share from being
// converted a second time.
std::string NetworkFolderNeedsDrive(const std::string& share) {
  return Sjis(
             "ネットワーク上のフォルダは、ドライブ文字を割り当ててから指定してください。\n例: "
             "コマンド プロンプトで net use Z: ") +
         share + Sjis(" を実行し、Z:\\ で始まる名前で指定します。");
}

std::string FolderInUse(const std::string& folder) {
  return folder + Sjis("を使用中のため待機しています");
}

// States unconditionally that the destination is unchanged and the working folder deleted, so it
// fits only a stop that left things that way.
std::string Interrupted(const std::string& destination, size_t added_entries) {
  std::string text = Sjis("中断しました。変換先フォルダ ") + destination +
                     Sjis(" は変更していません（作業用フォルダは削除しました）。\n");
  // Only the closing sentence depends on the count: 0 says that the dictionaries are as before the
  // run, anything else how many entries stay in them.
  if (added_entries == 0) return text + Sjis("旧Ver の辞書は実行前のままです。");
  return text + Sjis("旧Ver の辞書には X1.TXT の変換で追加した ") +
         Sjis(std::to_string(added_entries)) +
         Sjis(" 件が書き込まれています（もう一度実行すると同じコードが使われます）。");
}

std::string FinishedInterruptedMove(const std::string& destination) {
  return destination + Sjis(": 前回中断された変換結果の移動を完了してから変換しました。");
}

std::string ReportSaved(const std::string& report, const std::string& detail) {
  return Sjis("レポートを書きました: ") + report + Sjis("\n明細: ") + detail;
}

std::string DictionaryMissing(const std::string& dictionary) {
  return Sjis(" に ") + dictionary + Sjis(" がありません。");
}

// `ver4_file` appears twice, first as the file lacking the setting and then, beside `old_file`, as
// one that OK will write.
std::string SetupExplanation(const std::string& ver4_file, const std::string& old_file) {
  return Sjis("設定ファイル ") + ver4_file +
         Sjis(
             " に Ver4 のパターンフォルダが設定されていません。\n"
             "Ver4 と旧Ver のパターンフォルダを選んで OK を押すと、") +
         ver4_file + Sjis(" と ") + old_file +
         Sjis(" を書きます。\nコマンドラインでは ver4conv setup でも作れます。");
}

// Designated initialisers must keep the order in which DialogTexts declares its fields, and a
// field left out would be a null pointer rather than an empty text.
const DialogTexts& Dialogs() {
  static const DialogTexts texts{
      .setup_ver4_label = "Ver4 のパターンフォルダ(&V):",
      .setup_old_label = "旧Ver のパターンフォルダ(&O):",
      .setup_ver4_browse = "参照(&B)...",
      .setup_old_browse = "参照(&R)...",
      .cancel = "キャンセル",
      .results_save = "保存(&S)...",
      .results_open = "変換先フォルダを開く(&F)",
      .results_close = "閉じる(&C)",
      .save_title = "結果の保存",
      .save_name = "ver4conv-結果.csv",
  };
  return texts;
}

// The two headings carry their own quotes and commas, so they are written as they stand; a new
// column needs a change both here and where the rows are made. In the formats, the order of %s and
// %d is the order of the arguments: check_line_count with "A", 12, "B", 11 says that B has 11
// lines for the 12 records of A. A translation that swaps them would make printf read a number as
// a pointer.
const ReportTexts& Report() {
  static const ReportTexts texts{
      .heading =
          "\"相対パス\",\"結果\",\"メッセージ\",\"読んだレコード数\","
          "\"書いた行数\",\"辞書への追加\",\"お知らせ\",\"検査\"",
      .detail_heading =
          "\"相対パス\",\"種類\",\"ファイル\",\"件数またはレコード\",\"コード\",\"内容\"",
      .cell_cut = "…(長すぎるため以下を省略。明細を見てください)",
      .detail_records = "読んだレコード数",
      .detail_lines = "書いた行数",
      .detail_added = "辞書への追加",
      .detail_notice = "お知らせ",
      .detail_check = "検査",
      .result_converted = "変換済み",
      .result_refused = "拒否",
      .result_failed = "失敗",
      .result_interrupted = "中断",
      .check_passed = "検査に合格しました",
      .check_missing_code = "%s にコード %s がありません (%s の %d 行目)",
      .check_line_count = "%s の %d レコードに対して %s は %d 行です",
  };
  return texts;
}

}  // namespace ver4conv::messages
