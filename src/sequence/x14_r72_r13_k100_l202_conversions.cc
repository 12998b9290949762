// The last conversions of the sequence's own list: "X14.TXT" to "MITUDO.txt", "R72.TXT" to
// "G72.txt", "R13.TXT" to "N13.txt", "K100.TXT" passed on as "G100.TXT", and "L202.TXT" to
// "G9033.txt".
#include "sequence/conversion.h"
#include "sequence/conversions.h"
#include "sequence/line_items.h"
#include "textio/split_wrap.h"
#include "textio/trim.h"

namespace ver4conv {

Status ConvertX14(ConversionContext& ctx) {
  return RunConversion(ctx, "X14.TXT", 4, {"MITUDO.txt"}, [](ConversionContext& c, Outputs& out) {
    const auto& field = c.reader.FieldBuffer;
    // Fields 3 and 4 go out as read, without justification, and the last two items are constant
    // blanks. NextLineNumber advances the shared counter, so it may be called only once for each
    // record.
    out[0]->PrintLine({NextLineNumber(c), ",", Field2Item(c, field[2]), ",", field[3], ",",
                       field[4], ",   ,           "});
    return Status::Ok();
  });
}

Status ConvertR72(ConversionContext& ctx) {
  return RunConversion(ctx, "R72.TXT", 8, {"G72.txt"}, [](ConversionContext& c, Outputs& out) {
    const auto& field = c.reader.FieldBuffer;
    // Only the first 30-byte piece of the comment has a place in the old file.
    WrappedLines comment = WrapToWidth(field[8], 30);
    // Leading blanks go first, so that the text itself sets how each column is filled: " 5" in a
    // column of 3 becomes "  5". Fields 5 and 7 are not written.
    out[0]->PrintLine({NextLineNumber(c), ",", Field2Item(c, field[2]), ",",
                       RightJustify(TrimLeadingBlanks(field[3]), 3), ",",
                       RightJustify(TrimLeadingBlanks(field[4]), 2), ",",
                       RightJustify(TrimLeadingBlanks(field[6]), 2), ",", comment(1)});
    return Status::Ok();
  });
}

Status ConvertR13(ConversionContext& ctx) {
  return RunConversion(ctx, "R13.TXT", 4, {"N13.txt"}, [](ConversionContext& c, Outputs& out) {
    const auto& field = c.reader.FieldBuffer;
    // Field 3 is text and so is set to the left of its 6 characters; field 4 is not written.
    out[0]->PrintLine(
        {NextLineNumber(c), ",", Field2Item(c, field[2]), ",", LeftJustify(field[3], 6)});
    return Status::Ok();
  });
}

// Passes the file on whole under its new name, without RunConversion, so no lines are numbered and
// the line counter stays as it was.
Status CopyK100(ConversionContext& ctx) {
  std::string source = ctx.PathOf("K100.TXT");
  // Opening serves only as a test: a source that cannot be opened ends here with the reader's own
  // error, before anything is copied.
  if (ctx.reader.OpenSourceFile(source) != 0) return ctx.reader.OpenError();
  ctx.reader.CloseSourceChannel();
  Status s = ctx.fs.CopyFile(source, ctx.PathOf("G100.TXT"));
  // The source is deleted only after the copy succeeded, so a failed copy leaves K100.TXT in
  // place.
  return s.ok() ? ctx.fs.DeleteFile(source) : s;
}

Status ConvertL202(ConversionContext& ctx) {
  return RunConversion(ctx, "L202.TXT", 15, {"G9033.txt"}, [](ConversionContext& c, Outputs& out) {
    const auto& field = c.reader.FieldBuffer;
    // Only fields 2, 3 and 4 of the record are used. The two columns between fields 3 and 4 are
    // constant zeros, each 8 characters wide.
    out[0]->PrintLine({NextLineNumber(c), ",", Field2Item(c, field[2]), ",",
                       NumberItem(c, field[3], 7, field[3]), ",    0.00,    0.00,",
                       NumberItem(c, field[4], 8, field[4])});
    return Status::Ok();
  });
}

}  // namespace ver4conv
