// The contract that every record conversion keeps, written once: open the Ver4 file, create the
// outputs, read records until the end mark and let the conversion write each record's lines,
// close everything, and drop the Ver4 file only once every output was written and closed
// without error. A conversion supplies only what it writes for one record.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "conversions/conversion_context.h"
#include "textio/line_writer.h"

namespace ver4conv {

// Opens the Ver4 file `ver4_name` (where ctx.Ver4PathOf finds it) on ctx.reader, as
// OpenSourceFile does. An empty one stands for no data and is dropped from the result.
Status OpenVer4File(ConversionContext& ctx, const std::string& ver4_name, bool* opened,
                    SourceText text = SourceText::kAnyBytes);

// The output files of a conversion, in the order the conversion named them.
using Outputs = std::vector<std::unique_ptr<LineWriter>>;

// Writes the lines of the record just read (ctx.reader.FieldBuffer). A failure stops the
// conversion; the Ver4 file then stays.
using RecordConverter = std::function<Status(ConversionContext& ctx, Outputs& outputs)>;

// What a conversion carries from one record to the next. A conversion that takes exactly one
// line number per record and nothing else (no count of its own, no FieldBuffer slot above its
// fields, no dictionary entry added) may have a large Ver4 file converted in pieces side by
// side; its result is the one of one pass all the same.
enum class CarriedAcross { kAnything, kOneLineNumber };

// Runs after every output was closed without error and before the Ver4 file is dropped, for the
// conversions that pass on companion files or remove outputs that stayed empty.
using FinishStep = std::function<Status(ConversionContext& ctx)>;

// A missing or empty Ver4 file is skipped (an empty one is dropped) and nothing is written; a
// Ver4 file that exists but cannot be read is an error. On any failure the Ver4 file is kept and
// the error names the file and the cause.
Status RunConversion(ConversionContext& ctx, const std::string& ver4_name, int field_count,
                     const std::vector<std::string>& output_names, const RecordConverter& convert,
                     const FinishStep& finish = nullptr,
                     CarriedAcross carried = CarriedAcross::kAnything);

// The same, but the Ver4 file stays where it is, for the conversion whose outputs must pass
// further steps before it may go (X1: their check and the dictionaries). `*converted` tells
// whether it was there to be converted (present and not empty).
Status RunConversionKeepingVer4File(ConversionContext& ctx, const std::string& ver4_name,
                                    int field_count, const std::vector<std::string>& output_names,
                                    const RecordConverter& convert, bool* converted,
                                    CarriedAcross carried = CarriedAcross::kAnything);

}  // namespace ver4conv
