// The data sets of a batch run side by side on several threads, with the result of running them
// one after another, byte for byte: each run goes on beside the others but for its X1 step,
// which takes the old pattern folder's lock only after the data sets before it have let it go
// (DictionaryTurns), so that the dictionaries gain the same terms under the same codes in the
// same order. What a person sees is told by the calling thread alone, in data-set order.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/cli/conversion_pipeline.h"
#include "app/cli/data_set_outcome.h"

namespace ver4conv {

// One data set of the batch, as the runner is given it.
struct BatchItem {
  std::string source, destination, relative_path;  // Windows form (Shift-JIS)
  // When set, the data set is not converted and this is its outcome (a folder that cannot be
  // named).
  std::function<DataSetOutcome()> outcome_without_run;
};

// What the calling thread is told, in data-set order: a data set about to be shown, each of its
// message lines, and its outcome.
struct BatchListener {
  std::function<void(size_t index)> starting;
  std::function<void(size_t index, const std::string& text)> message_line;
  std::function<void(size_t index, const DataSetOutcome& outcome)> done;
};

// Converts `items` on up to `jobs` threads (at least 2) and gives their outcomes in order. Once
// the user asks to stop, no further data set starts: the outcomes are those of the data sets
// started, each as its run ended (the runs under way stop at their next step). False, having
// converted nothing, when no thread could be started.
bool ConvertSideBySide(ConversionPipeline& pipeline, const std::vector<BatchItem>& items,
                       size_t jobs, const BatchListener& listener,
                       std::vector<DataSetOutcome>* outcomes);

// Of each data set, the nearest one converted into a folder that holds its destination (the
// root's when the root is a data set), or kNoEnclosingDataSet. Side by side, a data set waits for
// that one's run to end before its own begins: one after another, the outer result is in place
// (or not) before the inner run looks, and the inner run's folders are never made under the
// outer run's move.
inline constexpr size_t kNoEnclosingDataSet = static_cast<size_t>(-1);
std::vector<size_t> EnclosingDataSets(const std::vector<BatchItem>& items);

}  // namespace ver4conv
