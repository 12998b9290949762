// A large Ver4 file converted in pieces side by side, with exactly the result of one pass: the
// same bytes in every output, the same notices in the same order, the same record count.
//
// The file's own thread reads its records on one reader, the scanner. While no other thread is
// free to help, it converts them there as it reads them, piece after piece. For a thread that
// helps, it finds where the next piece begins by passing over the piece's records with the very
// reading that reads them (SourceReader::SkipSourceRecord), so a piece always begins at a
// record, and the helper reads it on a reader of its own. A piece is converted from there with its line counter and record number taken as
// the number of records before it, which holds for a conversion that takes one line number per
// record and carries nothing else from one record to the next; that is checked when the piece
// is done. Each piece's lines are held in memory and written as soon as the pieces before them
// are, so the memory is bounded by the pieces in flight, not by the file.
#pragma once

#include <string>
#include <vector>

#include "conversions/conversion.h"

namespace ver4conv {

// Whether the Ver4 file open on ctx.reader is worth converting in pieces on ctx.threads.
bool WorthPieces(const ConversionContext& ctx);
// Whether a file of `length` bytes would be, on more than one thread.
bool WorthPiecesAtLength(const ConversionContext& ctx, int64_t length);

// Converts the Ver4 file open on ctx.reader, which is its scanner and is closed by it, into the
// outputs (created here), and sets ctx.record_number and ctx.line_counter as one pass leaves
// them and adds the notices to ctx.notices. `*done` false: something failed or did not hold as
// one pass would have it (a read, a record that is no Shift-JIS text, the conversion, a write,
// a piece whose line numbers did not follow); nothing was added to ctx.notices, and the caller
// converts the file in one pass, which reports the failure as it stands.
void ConvertInPieces(ConversionContext& ctx, int field_count,
                     const std::vector<std::string>& output_names, const RecordConverter& convert,
                     bool* done);

}  // namespace ver4conv
