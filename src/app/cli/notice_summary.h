// The notices of a run, counted by file and kind: a run of a large data set may give a million
// ("L201.TXT 12件目: 数値「123456789」が7桁を超えるため…" for every record), which nobody reads
// line by line, while "L201.TXT: 数値「…」が7桁を超えるため… 1,234 件" says what to look at.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace ver4conv {

struct NoticeGroup {
  std::string file;  // Shift-JIS; empty when the notice names none
  std::string kind;  // Shift-JIS: the notice without its record number and quoted value
  size_t count = 0;
};

// In the order each kind first appears. A notice of the form "FILE N件目: TEXT" is of kind TEXT
// with what stands between 「 and 」 left out; one of the form "NAME: TEXT" of kind TEXT.
std::vector<NoticeGroup> GroupNotices(const std::vector<std::string>& notices);

// The notices (Shift-JIS) on `out` in UTF-8: all of them when `all`, else the first
// kShownNotices and, when there are more, the count of each kind and how to see them all.
inline constexpr size_t kShownNotices = 20;
void PrintNotices(std::FILE* out, const std::vector<std::string>& notices, bool all);

// 1234567 as "1,234,567".
std::string WithThousands(size_t n);

}  // namespace ver4conv
