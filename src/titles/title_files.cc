#include "titles/title_files.h"

#include "base/trim.h"

namespace ver4conv {

const std::string& TitleLines::operator()(int file, int line) const {
  static const std::string kEmpty;
  if (file < 1 || file > kFiles || line < 1 || line > kLines) return kEmpty;
  return cells_[file - 1][line - 1];
}

Status ReadTitleFiles(ConversionContext& ctx, TitleLines& titles) {
  titles = TitleLines();
  const char* const names[] = {"titl01.txt", "titl02.txt", "titl03.txt"};
  for (int file = 1; file <= TitleLines::kFiles; ++file) {
    std::string path = ctx.PathOf(names[file - 1]);
    SourceReader& reader = ctx.reader;
    bool opened = false;
    Status s = reader.OpenSourceFile(path, &opened);
    if (!s.ok()) return s;
    if (!opened) continue;
    std::string line;
    for (int count = 1; !reader.SourceAtEnd() && count <= TitleLines::kLines; ++count) {
      reader.SourceChannel()->ReadLine(&line);
      titles.Set(file, count, TrimBlanks(line));
    }
    s = reader.CloseSourceChannel();
    if (s.ok()) s = ctx.fs.DeleteFile(path);
    if (!s.ok()) return s;
  }
  return Status::Ok();
}

}  // namespace ver4conv
