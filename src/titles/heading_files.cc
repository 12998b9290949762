// "Titl1.txt" and "Titl2.txt": every line one title item in a fixed place, described by a row of
// a table rather than by code of its own.
#include <initializer_list>

#include "textio/line_writer.h"
#include "textio/number_format.h"
#include "textio/split_wrap.h"
#include "titles/title_files.h"

namespace ver4conv {
namespace {

enum class Way {
  kPiece,     // wrapped piece `piece` at `width` bytes
  kAsStored,  // the cell unchanged
  kRight,     // right-justified in `width` characters
  kNumber,    // the cell's leading number by `picture`, right-justified in `width`
  kConstant,  // `picture` holds the text
};

struct HeadingLine {
  int file;  // title file 1 or 2
  int line;  // its line
  Way way;
  int width = 0;
  int piece = 1;
  const char* picture = "";
};

constexpr HeadingLine Piece(int file, int line, int width, int piece = 1) {
  return {file, line, Way::kPiece, width, piece};
}
constexpr HeadingLine AsStored(int file, int line) { return {file, line, Way::kAsStored}; }
constexpr HeadingLine Right(int file, int line, int width) {
  return {file, line, Way::kRight, width};
}
constexpr HeadingLine Number(int file, int line, const char* picture, int width) {
  return {file, line, Way::kNumber, width, 1, picture};
}
constexpr HeadingLine Constant(const char* text) { return {0, 0, Way::kConstant, 0, 1, text}; }

constexpr HeadingLine kTitl1[] = {
    Piece(1, 1, 60),
    Piece(1, 1, 60, 2),
    Piece(1, 3, 20),
    Piece(1, 2, 60),
    Piece(2, 1, 16),
    Piece(1, 10, 30),
    Piece(1, 10, 30, 2),
    Constant("     "),
    Constant("     "),
    AsStored(1, 4),
    AsStored(1, 5),
    AsStored(1, 6),
    AsStored(1, 7),
    AsStored(1, 8),
    AsStored(1, 9),
    AsStored(2, 17),
    Number(2, 19, "####0.00", 8),
    AsStored(2, 21),
    Number(2, 23, "####0.00", 8),
    Piece(1, 21, 16),
    Piece(1, 22, 16),
    Piece(2, 16, 16),
    Piece(2, 15, 16),
    Piece(2, 28, 24),
    Piece(2, 29, 24),
    Piece(2, 30, 24),
    AsStored(2, 31),
    Piece(1, 23, 16),
};

// Each picture is as long as its width: "####0.00" has 8 characters and "###0.00" has 7. Change
// the two together so that the numbers keep their column.
constexpr HeadingLine kTitl2[] = {
    Piece(1, 17, 50),
    Piece(1, 17, 50, 2),
    Piece(1, 18, 40),
    Right(1, 19, 12),
    Right(1, 11, 3),
    Right(1, 12, 3),
    Right(1, 13, 5),
    Right(1, 14, 3),
    Right(1, 15, 3),
    Right(1, 16, 5),
    Number(2, 20, "####0.00", 8),
    Number(2, 25, "###0.00", 7),
    Number(2, 26, "###0.00", 7),
    Number(2, 27, "###0.00", 7),
    Right(1, 20, 12),
};

std::string LineText(const HeadingLine& row, const TitleLines& titles) {
  const std::string& cell = titles(row.file, row.line);
  switch (row.way) {
    case Way::kPiece:
      // Each row wraps the whole cell anew and takes one piece, so rows that share a cell need the
      // same width for their pieces to follow on.
      return WrapToWidth(cell, row.width)(row.piece);
    case Way::kAsStored:
      return cell;
    case Way::kRight:
      return RightJustify(cell, row.width);
    case Way::kNumber:
      return RightJustify(FormatPicture(NumberFromText(cell), row.picture), row.width);
    case Way::kConstant:
      return row.picture;
  }
  return "";
}

// N comes from the array itself, so a file gets as many lines as its table has rows; an empty cell
// still prints its line and keeps later ones in place.
template <size_t N>
Status WriteHeadingFile(ConversionContext& ctx, const std::string& name,
                        const HeadingLine (&rows)[N], const TitleLines& titles) {
  std::unique_ptr<LineWriter> out;
  Status s = LineWriter::Open(ctx.fs, name, &out);
  if (!s.ok()) return s;
  for (const HeadingLine& row : rows) out->PrintLine({LineText(row, titles)});
  return out->Close();
}

}  // namespace

Status WriteHeadingFiles(ConversionContext& ctx, const std::string& destination,
                         const TitleLines& titles) {
  Status s = WriteHeadingFile(ctx, destination + "Titl1.txt", kTitl1, titles);
  // Titl2.txt is begun only once Titl1.txt has closed without error; otherwise the first status is
  // returned.
  return s.ok() ? WriteHeadingFile(ctx, destination + "Titl2.txt", kTitl2, titles) : s;
}

}  // namespace ver4conv
