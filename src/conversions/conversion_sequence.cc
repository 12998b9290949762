#include "conversions/conversion_sequence.h"

#include <functional>

#include "conversions/conversions.h"
#include "textio/line_writer.h"

namespace ver4conv {

Status EnsureCountFile(ConversionContext& ctx) {
  const std::string name = ctx.PathOf("CNT.TXT");
  bool opened = false;
  Status s = ctx.reader.OpenSourceFile(name, &opened);
  if (!s.ok()) return s;
  if (opened) return ctx.reader.CloseSourceChannel();
  // Four empty lines, "30", "50", four empty lines: 24 bytes.
  std::unique_ptr<LineWriter> out;
  s = LineWriter::Open(ctx.fs, name, &out);
  if (!s.ok()) return s;
  for (const char* line : {"", "", "", "", "30", "50", "", "", "", ""}) out->PrintLine({line});
  return out->Close();
}

Status RunConversionSequence(ConversionContext& ctx) {
  using Step = std::function<Status(ConversionContext&)>;
  auto r3x = [](int number) {
    return [number](ConversionContext& c) { return ConvertR3x(c, number); };
  };
  const Step steps[] = {
      EnsureCountFile, ConvertX1, ConvertX4,   ConvertX11,  ConvertX3,  ConvertX12,
      ConvertX120,     ConvertX5, r3x(30),     r3x(31),     r3x(34),    r3x(35),
      r3x(32),         r3x(33),   ConvertR41,  ConvertX14,  ConvertR72, ConvertR13,
      ConvertX6,       ConvertX7, ConvertL200, ConvertL201, CopyK100,   ConvertL202,
  };
  for (const Step& step : steps) {
    Status s = step(ctx);
    if (!s.ok()) return s;
  }
  return Status::Ok();
}

}  // namespace ver4conv
