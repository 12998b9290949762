// The third stage of a run: make sure the data set has a "CNT.TXT", then convert the Ver4 record
// files of the data set in their fixed order.
#pragma once

#include "base/status.h"
#include "conversions/conversion_context.h"

namespace ver4conv {

// Converts the files one after another when `threads` is 1. With more, the files are converted
// side by side on up to that many threads (no more than their bytes keep busy), the largest
// first, each with its own reader and line counter, and the outcome is the same as one after
// another: the same files, the notices and the added entries in the order of the sequence, the
// failure of the earliest file that failed, and the dictionaries as X1 left them. Only files after
// a failed one may differ: no such file is started once the failure is known, but one under way is
// finished. X1, the one conversion that may wait for the pattern folder and tell the user so, runs
// on the calling thread.
//
// Returns the first failure; the files not converted stay as copied.
Status RunConversionSequence(ConversionContext& ctx, int threads = 1);

// One thread per processor, at most eight: the pieces of a large file keep them busy, while beyond
// eight a run waits on X1 and its check whatever the threads, and each thread adds its buffers to
// the memory. A data set without a file large enough for pieces uses at most six, the most its
// files keep busy.
int DefaultConversionThreads();

// For each of `runs` runs side by side: the processors shared among them, at least one. The runs
// keep the processors busy between them; threads beyond their share would only be started and
// ended again for every data set, which costs a batch of small data sets more than it gains.
int ConversionThreadsBeside(size_t runs);

// "CNT.TXT" kept when it holds anything, otherwise written with its default content.
Status EnsureCountFile(ConversionContext& ctx);

}  // namespace ver4conv
