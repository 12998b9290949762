#include "conversions/conversion.h"

namespace ver4conv {
namespace {

Status CloseAll(Outputs& outputs) {
  Status first;
  for (std::unique_ptr<LineWriter>& out : outputs) {
    Status s = out->Close();
    if (first.ok() && !s.ok()) first = s;
  }
  return first;
}

}  // namespace

Status RunConversionKeepingVer4File(ConversionContext& ctx, const std::string& ver4_name,
                                    int field_count, const std::vector<std::string>& output_names,
                                    const RecordConverter& convert, bool* converted) {
  *converted = false;
  SourceReader& reader = ctx.reader;
  std::string source = ctx.PathOf(ver4_name);
  bool opened = false;
  // Every conversion takes the file's texts into the old release's files, X1 into its
  // dictionaries as well.
  Status opening = reader.OpenSourceFile(source, &opened, SourceText::kShiftJis);
  if (!opening.ok() || !opened) return opening;
  *converted = true;

  reader.SetRecordMark(2, 1);
  ctx.line_counter = 0;
  ctx.source_name = ver4_name;
  ctx.record_number = 0;
  Outputs outputs;
  Status s;
  for (const std::string& name : output_names) {
    std::unique_ptr<LineWriter> out;
    s = LineWriter::Open(ctx.fs, ctx.PathOf(name), &out);
    if (!s.ok()) break;
    outputs.push_back(std::move(out));
  }
  while (s.ok()) {
    reader.ReadSourceRecord(field_count, 2);
    if (reader.RecordMark(2) == SourceEndMark) break;
    ++ctx.record_number;
    s = convert(ctx, outputs);
  }
  Status read = reader.CloseSourceChannel();
  if (s.ok()) s = read;
  Status closed = CloseAll(outputs);
  if (s.ok()) s = closed;
  return s;
}

Status RunConversion(ConversionContext& ctx, const std::string& ver4_name, int field_count,
                     const std::vector<std::string>& output_names, const RecordConverter& convert,
                     const FinishStep& finish) {
  bool converted = false;
  Status s =
      RunConversionKeepingVer4File(ctx, ver4_name, field_count, output_names, convert, &converted);
  if (!s.ok() || !converted) return s;
  if (finish) s = finish(ctx);
  if (s.ok()) s = ctx.fs.DeleteFile(ctx.PathOf(ver4_name));
  return s;
}

}  // namespace ver4conv
