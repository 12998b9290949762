/*
 * Checks how conversion notices are grouped for a summary, by file name and by message with the
 * record number dropped and the quoted value reduced to "…", and how counts are printed with
 * commas.
 */
#include "app/cli/notice_summary.h"

#include <gtest/gtest.h>

#include "platform/encoding.h"

namespace ver4conv {
namespace {

TEST(NoticeSummaryTest, NoticesAreCountedByFileAndKindInTheOrderMet) {
  const std::vector<std::string> notices = {
      Sjis("L201.TXT 1件目: 数値「123456789」が7桁を超えるため、先頭の文字を切り捨てました。"),
      Sjis("X12.TXT 4件目: 文字列が300バイトを超えるため、超えた部分を切り捨てました。"),
      Sjis("L201.TXT 12件目: 数値「99999999」が7桁を超えるため、先頭の文字を切り捨てました。"),
      Sjis("L200.TXT 3件目: 数値「99999999」が7桁を超えるため、先頭の文字を切り捨てました。"),
      Sjis("X6.TXT: Patdat.ini に設定がないため、変換せずにそのまま残しました。"),
  };
  std::vector<NoticeGroup> groups = GroupNotices(notices);
  // Five notices make four groups: the first and third differ only in record number and quoted
  // value, so they share one with count 2, while the L200.TXT notice stays apart by its file name
  // alone.
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0].file, "L201.TXT");
  EXPECT_EQ(groups[0].kind, Sjis("数値「…」が7桁を超えるため、先頭の文字を切り捨てました。"));
  EXPECT_EQ(groups[0].count, 2u);
  EXPECT_EQ(groups[1].file, "X12.TXT");
  EXPECT_EQ(groups[2].file, "L200.TXT");
  EXPECT_EQ(groups[2].count, 1u);
  EXPECT_EQ(groups[3].file, "X6.TXT");
  EXPECT_EQ(groups[3].kind, Sjis("Patdat.ini に設定がないため、変換せずにそのまま残しました。"));
}

TEST(NoticeSummaryTest, ThousandsAreSeparated) {
  EXPECT_EQ(WithThousands(0), "0");
  EXPECT_EQ(WithThousands(999), "999");
  EXPECT_EQ(WithThousands(1234), "1,234");
  EXPECT_EQ(WithThousands(1124731), "1,124,731");
}

}  // namespace
}  // namespace ver4conv
