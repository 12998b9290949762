/*
 * Drives one record conversion from opening its Ver4 file to closing its outputs. RunConversion
 * adds the finish step and the drop around RunConversionKeepingVer4File, so whoever calls the
 * latter directly has to drop the file itself. Both work on the reader and counters of `ctx`, so a
 * context can serve only one conversion at a time.
 */
#include "conversions/conversion.h"

#include "conversions/conversion_in_pieces.h"

namespace ver4conv {
namespace {

// Goes on after a failure so that no output is left open; the first failure in output order is
// returned.
Status CloseAll(Outputs& outputs) {
  Status first;
  for (std::unique_ptr<LineWriter>& out : outputs) {
    Status s = out->Close();
    if (first.ok() && !s.ok()) first = s;
  }
  return first;
}

}  // namespace

Status OpenVer4File(ConversionContext& ctx, const std::string& ver4_name, bool* opened,
                    SourceText text) {
  const std::string path = ctx.Ver4PathOf(ver4_name);
  Status s = ctx.reader.OpenSourceFile(path, opened, text);
  // Ignored on purpose: an empty Ver4 file left behind is harmless.
  if (s.ok() && !*opened && ctx.fs.FileLength(path) == 0) (void)ctx.DropVer4File(ver4_name);
  return s;
}

Status RunConversionKeepingVer4File(ConversionContext& ctx, const std::string& ver4_name,
                                    int field_count, const std::vector<std::string>& output_names,
                                    const RecordConverter& convert, bool* converted,
                                    CarriedAcross carried) {
  *converted = false;
  SourceReader& reader = ctx.reader;
  bool opened = false;
  // Every conversion takes the file's texts into the old release's files, X1 into its
  // dictionaries as well.
  Status opening = OpenVer4File(ctx, ver4_name, &opened, SourceText::kShiftJis);
  if (!opening.ok() || !opened) return opening;
  *converted = true;

  reader.SetRecordMark(2, 1);
  // A run on one thread passes the same context from file to file, so the counts of the previous
  // one must not carry over.
  ctx.line_counter = 0;
  ctx.source_name = ver4_name;
  ctx.record_number = 0;
  // At the usual piece size of 128 KB, a file qualifies from 262144 bytes on, given several
  // threads and a file system they may share.
  if (carried == CarriedAcross::kOneLineNumber && WorthPieces(ctx)) {
    bool done = false;
    ConvertInPieces(ctx, field_count, output_names, convert, &done);
    if (done) {
      if (ctx.ver4_files) ctx.ver4_files->NoteRecords(ver4_name, ctx.record_number);
      return Status::Ok();
    }
    // Converted again in one pass, which reports the failure as it stands.
    opening = OpenVer4File(ctx, ver4_name, &opened, SourceText::kShiftJis);
    if (!opening.ok() || !opened) return opening;
    ctx.line_counter = 0;
    ctx.record_number = 0;
  }
  Outputs outputs;
  Status s;
  for (const std::string& name : output_names) {
    std::unique_ptr<LineWriter> out;
    s = LineWriter::Open(ctx.fs, ctx.PathOf(name), &out);
    // The record loop is then skipped, but the source and the outputs already opened are still
    // closed below.
    if (!s.ok()) break;
    outputs.push_back(std::move(out));
  }
  while (s.ok()) {
    reader.ReadSourceRecord(field_count, 2);
    // Tested before counting: three records take four reads and leave record_number at 3.
    if (reader.RecordMark(2) == SourceEndMark) break;
    ++ctx.record_number;
    s = convert(ctx, outputs);
  }
  // A failed read ends the records just as the end of the file does; only this close tells them
  // apart.
  Status read = reader.CloseSourceChannel();
  if (s.ok()) s = read;
  if (s.ok() && ctx.ver4_files) ctx.ver4_files->NoteRecords(ver4_name, ctx.record_number);
  Status closed = CloseAll(outputs);
  if (s.ok()) s = closed;
  return s;
}

Status RunConversion(ConversionContext& ctx, const std::string& ver4_name, int field_count,
                     const std::vector<std::string>& output_names, const RecordConverter& convert,
                     const FinishStep& finish, CarriedAcross carried) {
  bool converted = false;
  Status s = RunConversionKeepingVer4File(ctx, ver4_name, field_count, output_names, convert,
                                          &converted, carried);
  // A skipped file returns success here, without running `finish`.
  if (!s.ok() || !converted) return s;
  if (finish) s = finish(ctx);
  if (s.ok()) s = ctx.DropVer4File(ver4_name);
  return s;
}

}  // namespace ver4conv
