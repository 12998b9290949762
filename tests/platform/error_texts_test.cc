#include "platform/error_texts.h"

#include <errno.h>

#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "platform/system_error_text.h"
#include "support/native_files.h"

namespace ver4conv {
namespace {

TEST(ErrorTextsTest, CauseFillsTheArgumentsInOrderAsTheyAre) {
  // "表" ends in the byte "\", "ソ" in "~": an argument's bytes are put in, never looked into.
  EXPECT_EQ(Cause(Errors().cannot_replace, {Sjis("C:\\表"), Sjis("ソ%s")}),
            Sjis("C:\\表 を置き換えられません: ソ%s"));
  EXPECT_EQ(Cause(Errors().drive_not_ready, {"Q:"}), Sjis("ドライブ Q: の準備ができていません"));
  // A missing argument leaves the mark visible rather than reading past the list.
  EXPECT_EQ(Cause(Errors().drive_not_ready), Sjis("ドライブ %s の準備ができていません"));
}

// Every text of the catalogue has a Shift-JIS form: a slip would show as "〓".
TEST(ErrorTextsTest, EveryTextIsShiftJis) {
  const ErrorTexts& texts = Errors();
  const char* const* text = reinterpret_cast<const char* const*>(&texts);
  for (size_t i = 0; i < sizeof texts / sizeof *text; ++i) {
    ASSERT_NE(text[i], nullptr) << "text " << i;
    std::string sjis;
    EXPECT_TRUE(Utf8ToSjis(text[i], &sjis).ok()) << text[i];
  }
}

TEST(ErrorTextsTest, TheSystemsCausesAreJapanese) {
  struct Case {
    int error_number;
    const char* own;
  } cases[] = {
      {ENOENT, "ファイルまたはフォルダが見つかりません"},
      {EACCES, "アクセスが拒否されました"},
      {EPERM, "アクセスが拒否されました"},
      {ENOSPC, "ディスクの空き領域が足りません"},
      {EROFS, "読み取り専用です"},
      {EISDIR, "フォルダです"},
      {ENOTDIR, "フォルダではありません"},
      {ENAMETOOLONG, "名前が長すぎます"},
      {EEXIST, "既にあります"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommonErrnoCause(c.error_number), Sjis(c.own)) << c.error_number;
#ifndef _WIN32
    EXPECT_EQ(ErrnoText(c.error_number), testing::PosixCause(c.error_number, c.own));
#else
    EXPECT_EQ(ErrnoText(c.error_number), Sjis(c.own));
#endif
  }
  EXPECT_EQ(CommonErrnoCause(EXDEV), "");
  // A rare failure the system has no Japanese text for is still told, by its number.
  EXPECT_NE(ErrnoText(98765).find("98765"), std::string::npos);
  for (unsigned char c : ErrnoText(98765)) {
    if (c >= 0x80) return;
  }
  ADD_FAILURE() << "no Japanese in " << ErrnoText(98765);
}

}  // namespace
}  // namespace ver4conv
