/*
 * Holds the Japanese catalogue as one constant and hands it out by reference, so callers share a
 * single set of literals. A caller passes an entry to a printf-style Print, as the batch summary
 * does, or fills it with Format to get the finished text as a string. The shorter Format overloads
 * pad their arguments with empty strings and leave the work to the longest one. The two ways are
 * not interchangeable: Format understands a bare %s and nothing else, so entries with %d, %zu, %c
 * or a field width must go to Print.
 */
#include "app/cli/cli_texts.h"

namespace ver4conv {
namespace {

// The initialisers must follow the order in which CliTexts declares its fields, and a field left
// out becomes a null pointer. Arguments are matched by position, so a reworded sentence must keep
// its placeholders in order and type: .help takes three strings, the other help texts two. The two
// summary_counts entries must agree in this, because PrintSummary passes one argument list to
// whichever it picks. Numbers shown with %s, as in notices_heading, have to be strings already.
// The entries prompt and ask_again end without a line break so that the reply is typed on the same
// line.
const CliTexts kJapanese = {
    .usage =
        "使い方: ver4conv [オプション] 変換元 変換先\n"
        "        ver4conv --demo [DIR] [--keep]\n"
        "        ver4conv setup --ver4-patterns DIR --old-patterns DIR\n"
        "        ver4conv setup --show\n"
        "        ver4conv batch [オプション] 変換元のルート 変換先のルート\n"
        "        ver4conv verify [--system-folder DIR] フォルダ\n"
        "        ver4conv [batch | verify | setup] --help\n"
        "        ver4conv --version\n"
        "        (どのコマンドにも --utf8 を付けられます)\n",
    .try_help = "詳しくは 'ver4conv --help' を見てください。\n",
    .usage_batch = "使い方: ver4conv batch [オプション] 変換元のルート 変換先のルート\n",
    .usage_verify = "使い方: ver4conv verify [--system-folder DIR] フォルダ\n",
    .usage_setup =
        "使い方: ver4conv setup --ver4-patterns DIR --old-patterns DIR\n"
        "                       [--system-folder DIR]\n"
        "        ver4conv setup --show [--system-folder DIR]\n",
    .help_batch =
        "変換元のルートの下で空でない X1.txt のあるフォルダをすべて、変換先の\n"
        "ルートの同じ相対パスに、相対パスの順 (Shift-JIS のバイト順) に一つずつ\n"
        "変換します。変換のたびに、書いたファイルの土質コードが辞書にあることと\n"
        "行数を検査します。Shift-JIS で表せない名前のフォルダは変換できないため、\n"
        "拒否として数えます。\n"
        "\n"
        "オプション:\n"
        "  --yes, --no           変換先のフォルダがないとき、作成の質問に答えます\n"
        "  --system-folder DIR   Patdat32.ini と Patdat.ini のあるフォルダ\n"
        "                        (既定: %s)\n"
        "  --report FILE         レポートを FILE に、明細をその横の …_明細.csv に\n"
        "                        書きます (既定: 変換先のルート\\変換レポート.csv。\n"
        "                        ルートがデータフォルダなら、その横に\n"
        "                        ルート名_変換レポート.csv)\n"
        "  --dry-run             一時フォルダのコピーで試行し、変換先と辞書を変更\n"
        "                        しません\n"
        "  --all-notices         お知らせをすべて表示します (既定では最初の 20 件と\n"
        "                        件数)\n"
        "  --jobs N              同時に変換する数 (結果は 1 と同じです)\n"
        "\n"
        "終了コード: すべて変換すれば 0、失敗があれば 3、拒否があり失敗がなければ\n"
        "1、コマンドラインの誤りは 2、設定がなければ 4、作成の質問に「いいえ」なら 5\n"
        "\n"
        "指定のないときのシステムフォルダ: %s\n",
    .help_verify =
        "変換済みのフォルダを検査します: 書かれたファイルの土質コードが旧Ver の\n"
        "辞書にあること、N1.txt と N1A.txt の行数が同じこと。N1.txt のない\n"
        "フォルダ、Ver4 のファイルが残っているフォルダ、変換の途中で残った作業\n"
        "フォルダは、変換済みのデータではないため拒否します。\n"
        "\n"
        "オプション:\n"
        "  --system-folder DIR   Patdat32.ini と Patdat.ini のあるフォルダ\n"
        "                        (既定: %s)\n"
        "\n"
        "終了コード: 合格なら 0、変換済みのデータでなければ 1、コマンドラインの\n"
        "誤りは 2、検査に通らなければ 3、設定がなければ 4\n"
        "\n"
        "指定のないときのシステムフォルダ: %s\n",
    .help_setup =
        "設定ファイル Patdat32.ini と Patdat.ini をシステムフォルダに書きます。\n"
        "二つは両方書くか、どちらも書かないかのどちらかです。\n"
        "\n"
        "オプション:\n"
        "  --ver4-patterns DIR   Ver4 のパターンフォルダ (Patdat32.ini に書きます)\n"
        "  --old-patterns DIR    旧Ver のパターンフォルダ (Patdat.ini に書きます。\n"
        "                        MAJIRI.TXT、SHITU.TXT、KISHITU.TXT がなければ\n"
        "                        なりません)\n"
        "  --show                今の設定を表示します\n"
        "  --system-folder DIR   設定ファイルを書くフォルダ\n"
        "                        (既定: %s)\n"
        "\n"
        "指定のないときのシステムフォルダ: %s\n",

    .help =
        "Ver4 のボーリングデータ (フォルダ 変換元) を旧Ver のファイル形式に変換して、\n"
        "フォルダ 変換先 に書きます。変換元は読むだけです。そのファイルを変換先に\n"
        "コピーし、そこで変換します。\n"
        "\n"
        "フォルダ名はウィンドウに入力するとおりに受け取ります。C:\\DATA\\SITE1 の\n"
        "ような名前は Windows 形式です。それ以外の名前はこのコンピュータのパスで、\n"
        "%s\n"
        "\n"
        "オプション:\n"
        "  --yes                 変換先のフォルダがないとき、作成の質問に「はい」と\n"
        "                        答えます\n"
        "  --no                  「いいえ」と答えます (端末がなく、どちらの指定も\n"
        "                        ないときも「いいえ」です)\n"
        "  --system-folder DIR   Patdat32.ini と Patdat.ini のあるフォルダ\n"
        "                        (既定: %s)\n"
        "  --report FILE         変換の結果を CSV (UTF-8) で FILE に、明細をその横の\n"
        "                        …_明細.csv に書きます\n"
        "  --dry-run             一時フォルダのコピーで試行し、変換先と辞書を変更\n"
        "                        しません。終了コード、メッセージ、レポートは実際の\n"
        "                        変換と同じです\n"
        "  --all-notices         お知らせをすべて表示します (既定では最初の 20 件と、\n"
        "                        ファイルと種類ごとの件数。レポートにはすべて\n"
        "                        書きます)\n"
        "  --demo [DIR]          付属の例を DIR (既定: 新しい一時フォルダ) に用意して\n"
        "                        変換し、書いたファイルを表示します。一時フォルダは\n"
        "                        最後に削除します\n"
        "  --keep                --demo の一時フォルダを削除せずに残します\n"
        "  --utf8                ファイルやパイプへの出力を UTF-8 にします (行末は\n"
        "                        改行だけ)。日本語の Windows (コード ページ 932) の\n"
        "                        既定は Shift-JIS で、行末は復帰と改行です。CSV の\n"
        "                        レポートはいつも UTF-8 です\n"
        "  -h, --help            この説明を表示します\n"
        "  -V, --version         版を表示します\n"
        "\n"
        "setup は設定ファイルを書き、batch はフォルダの木の下のデータをすべて変換し、\n"
        "verify は変換済みのフォルダを検査します。それぞれの説明は\n"
        "'ver4conv setup --help'、'ver4conv batch --help'、'ver4conv verify --help'\n"
        "で表示します。\n"
        "\n"
        "終了コード:\n"
        "  0  変換しました (setup、--demo、--help、--version も成功すれば 0)\n"
        "  1  名前またはデータの検査で断りました (Ver4 のデータでない、同じ\n"
        "     フォルダ、使えない名前)\n"
        "  2  コマンドラインの誤り\n"
        "  3  変換に失敗しました (メッセージがファイルと原因を示します)\n"
        "  4  設定がありません (Patdat32.ini か Patdat.ini がない、読めない、\n"
        "     フォルダの指定がない)\n"
        "  5  フォルダ作成の質問に「いいえ」と答えました\n"
        "  130 中断しました (変換先は変更していません)\n"
        "\n"
        "指定のないときのシステムフォルダ: %s\n",
    .version = "ver4conv %s\n指定のないときのシステムフォルダ: %s\n",

    .yes_and_no = "--yes と --no は同時に指定できません",
    .option_needs_folder = "%s にはフォルダを指定してください",
    .option_needs_file = "%s にはファイルを指定してください",
    .unknown_option = "%s というオプションはありません",
    .give_two_folders = "変換元と変換先のフォルダを指定してください",
    .demo_takes_one_folder = "--demo に指定できるフォルダは一つだけです",
    .keep_needs_demo = "--keep は --demo と一緒に指定します",
    .demo_takes_no_options =
        "--demo には --yes、--no、--system-folder を指定できません"
        " (例の設定を使います)",
    .setup_needs_folders =
        "setup には --ver4-patterns と --old-patterns を指定するか、\n"
        "--show を指定してください",
    .setup_show_alone = "setup --show には --ver4-patterns と --old-patterns を指定できません",

    .answered_by_option_yes = "はい (--yes)",
    .answered_by_option_no = "いいえ (--no)",
    .no_terminal = "いいえ (答える端末がありません。フォルダを作るには --yes を指定してください)",
    .prompt = "[y/N] ",
    .ask_again = "y (はい) か n (いいえ) で答えてください。Enter だけなら「いいえ」です。 [y/N] ",

    .name_without_sjis_form = "%s: この名前には Shift-JIS で表せない文字があります",
    .no_drive_holds = "%s: このフォルダを含むドライブがありません",
    .network_folder_needs_drive =
        "%s: ネットワーク上のフォルダは、ドライブ文字を割り当ててから指定してください"
        " (例: net use Z: %s を実行し、Z:\\ で始まる名前で指定します)",

    .added_entries = "旧Ver の辞書に追加した項目:\n",
    .added_entry = "  %-12s %s  %s\n",
    .settings_looked_in = "設定ファイルを探した場所: %s (Windows 形式で %s)\n",
    .settings_searched = "%s は次の場所を順に探しましたが、ありませんでした:\n",
    .settings_place = "  %s\n",
    .settings_unnameable =
        "システムフォルダ %s はどのドライブにも含まれないため、設定を読めません。\n",
    .settings_how_to = "設定を作るには: %s\n",
    .no_old_pattern_setting =
        "Patdat.ini がないか、旧Ver のパターンフォルダの指定がありません。土質の辞書を"
        "使えないため、変換を始めません。\n",
    .setting_without_backslash =
        "%s のフォルダ %s の最後に「\\」がないため、その中のファイルが見つかりません。"
        "%s と書いてください (ver4conv setup で書き直せます)\n",
    .question_creates = "(作成するフォルダ: %s)",
    .question_creates_data_sets = "(%s の下に %s 件のデータセットを書きます)",
    .would_add_entries = "旧Ver の辞書に追加する項目 (試行のため、まだ追加していません):\n",
    .notices_heading = "お知らせ %s 件:\n",
    .notices_not_shown =
        "  ほか %s 件 (すべて表示するには --all-notices。レポートの明細にはすべて"
        "書きます)\nファイルと種類ごとの件数:\n",
    .notice_count = "  %s%s %s 件\n",
    .destination_is_a_file =
        "%s: 変換先はフォルダではなくファイルです。フォルダを指定してください\n",

    .demo_examples_from = "例のデータ: %s\n",
    .demo_foreign_files = "%s: このフォルダには --demo が置いたのではないファイルがあります",
    .demo_converted = "\n%s を %s に変換しました:\n",
    .demo_file_line = "  %-14s %6zu 行 %8zu バイト\n",
    .demo_kept = "作業フォルダを残しました: %s\n",
    .demo_not_removed = "作業フォルダ %s を削除できませんでした: %s\n",
    .folder_without_sjis = "%s: このフォルダ名には Shift-JIS で表せない文字があります",

    .setup_not_a_folder = "%s: フォルダがありません",
    .setup_missing_dictionary = "%s: 旧Ver のパターンフォルダに %s がありません",
    .setup_written = "%s に書きました: %s\n",
    .setup_show_system = "システムフォルダ: %s (Windows 形式で %s)\n",
    .setup_show_setting = "%s (%s): %s\n",
    .setup_show_places = "設定ファイルを探す場所 (ファイルごとに、先の場所にあるものを読みます):\n",
    .setup_show_read_from = "  %s から読みました\n",
    .setup_show_found_nowhere = "  どの場所にもありません\n",
    .setup_not_set = "設定なし",
    .setup_unreadable = "読めません: %s",
    .setup_show_drive = "ドライブ %c: %s\n",
    .ver4_patterns = "Ver4 のパターンフォルダ",
    .old_patterns = "旧Ver のパターンフォルダ",

    .batch_no_source = "%s: フォルダがありません\n",
    .batch_no_data_sets = "%s: Ｖｅｒ４のデータ (空でない X1.txt のあるフォルダ) がありません\n",
    .batch_needs_two_folders = "batch には 変換元のルート と 変換先のルート を指定してください",
    .verify_needs_one_folder = "verify には 変換済みのフォルダを一つ指定してください",
    .jobs_needs_number = "%s には 1 以上の数を指定してください",
    .report_inside_data_set =
        "%s: レポートを変換先のデータフォルダの中には書けません。--report で別の場所を"
        "指定してください\n",
    .report_written = "レポートを書きました: %s (明細: %s)\n",
    .out_of_memory =
        "メモリが足りないため、終了します。"
        "ほかのプログラムを終了してから、もう一度実行してください",
    .report_place_missing =
        "%s: レポートを書けません。フォルダ %s がないか、その名前がフォルダです。--report で"
        "別の場所を指定してください\n",
    .report_folder_not_made =
        "%s: レポートは書きませんでした。置くフォルダ %s がありません (変換が作るはずの"
        "フォルダですが、今回は作られませんでした)\n",
    .report_no_default_place =
        "%s: 変換先のルートがデータフォルダで、その横にもレポートを置けません。--report で"
        "レポートの場所を指定してください\n",
    .batch_folder_unnameable = "このフォルダ名には Shift-JIS で表せない文字があります",
    .batch_notices = "    お知らせ %s 件 (レポートの明細にすべて書きます)\n",
    .verify_no_n1 =
        "%s: 変換済みのデータではありません (N1.txt がありません)。変換先のフォルダを"
        "指定してください",
    .verify_ver4_left =
        "%s: 変換済みのデータではありません (Ver4 のファイル %s が残っています)。"
        "変換されていないか、変換が途中で止まりました",
    .verify_staging =
        "%s: 変換の途中で残った作業フォルダです。同じ変換先にもう一度変換してください",
    .summary_dry_run = "試行です。変換先と辞書は変更していません。\n",
    .summary_counts =
        "データセット %zu 件: 変換済み %d、拒否 %d、失敗 %d。辞書に追加した項目 %zu 件、"
        "お知らせ %zu 件\n",
    .summary_counts_dry_run =
        "データセット %zu 件: 変換済み %d、拒否 %d、失敗 %d。辞書に追加する項目 %zu 件、"
        "お知らせ %zu 件\n",
};

}  // namespace

// The catalogue is initialised from literals alone, so the reference and the pointers in it stay
// valid until the program ends, and callers may keep them without copying. The language is chosen
// here; a second catalogue would need the same placeholders in the same order, since the calling
// code does not change.
const CliTexts& Texts() { return kJapanese; }

// The empty strings select the overload with three arguments, so this does not call itself. They
// also mean that a second or third %s is erased rather than left visible: "%s: %s" with "a" gives
// "a: ".
std::string Format(const char* format, const std::string& a) { return Format(format, a, "", ""); }

// With a format that has a single %s, b is ignored and nothing reports the surplus.
std::string Format(const char* format, const std::string& a, const std::string& b) {
  return Format(format, a, b, "");
}

// Replaces placeholders from left to right, one per argument. With "%s: %s", "a%s" and "b", the
// first round gives "a%s: %s" and sets from to 3; the next search finds the placeholder at 5, and
// the result is "a%s: b". A fourth %s would stay in the text, and %% is not reduced to a single
// sign as printf would do.
std::string Format(const char* format, const std::string& a, const std::string& b,
                   const std::string& c) {
  // The work is done on a copy, since format may point to a literal. It must not be null:
  // std::string cannot be built from a null pointer.
  std::string text(format);
  size_t from = 0;
  // The list holds pointers because a braced list of the strings themselves would copy them. The
  // strings pointed to, including temporaries made by the shorter overloads, outlive the loop.
  for (const std::string* arg : {&a, &b, &c}) {
    // The two characters must stand side by side, so %-12s and %zu are passed over and stay as
    // written.
    const size_t at = text.find("%s", from);
    // Once no placeholder is left, the remaining arguments have no place either and are dropped
    // without an error.
    if (at == std::string::npos) break;
    // The 2 is the length of "%s"; an empty argument simply removes the placeholder.
    text.replace(at, 2, *arg);
    // Going on behind the inserted text keeps a folder name that itself contains %s from being
    // taken for a placeholder and swallowing the next argument.
    from = at + arg->size();
  }
  return text;
}

}  // namespace ver4conv
