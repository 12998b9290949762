/*
 * Loads the three Ver4 title files one after another through the context's shared reader, checking
 * that each line is Shift-JIS and storing it trimmed. A file is dropped only after it was read and
 * closed without error, and the first failure ends the loop over the files.
 */
#include "titles/title_files.h"

#include "base/sjis.h"
#include "base/trim.h"
#include "conversions/conversion.h"
#include "platform/encoding.h"
#include "platform/error_texts.h"

namespace ver4conv {

const std::string& TitleLines::operator()(int file, int line) const {
  // Static, so that the returned reference outlives the call.
  static const std::string kEmpty;
  if (file < 1 || file > kFiles || line < 1 || line > kLines) return kEmpty;
  return cells_[file - 1][line - 1];
}

Status ReadTitleFiles(ConversionContext& ctx, TitleLines& titles) {
  titles = TitleLines();
  const char* const names[] = {"titl01.txt", "titl02.txt", "titl03.txt"};
  for (int file = 1; file <= TitleLines::kFiles; ++file) {
    std::string path = ctx.Ver4PathOf(names[file - 1]);
    SourceReader& reader = ctx.reader;
    bool opened = false;
    // The lines go into the heading files as they stand.
    Status s = OpenVer4File(ctx, names[file - 1], &opened, SourceText::kShiftJis);
    if (!s.ok()) return s;
    if (!opened) continue;
    std::string line;
    for (int count = 1; s.ok() && !reader.SourceAtEnd() && count <= TitleLines::kLines; ++count) {
      reader.SourceChannel()->ReadLine(&line);
      if (!sjis::IsValid(line))
        s = Status::Error(
            path, Cause(Errors().line_not_sjis, {std::to_string(count), PrintableBytes(line)}) +
                      Cause(Errors().save_as_sjis));
      titles.Set(file, count, TrimBlanks(line));
    }
    // Closed after a bad line too, since the next file uses the same reader; the line's error
    // takes precedence over one from closing.
    Status closed = reader.CloseSourceChannel();
    if (s.ok()) s = closed;
    if (s.ok()) s = ctx.DropVer4File(names[file - 1]);
    if (!s.ok()) return s;
  }
  return Status::Ok();
}

}  // namespace ver4conv
