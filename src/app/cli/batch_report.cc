/*
 * Tallies the outcomes of a batch and prints the totals, then one line with a reason for each data
 * set that was not converted.
 */
#include "app/cli/batch_report.h"

#include "app/cli/cli_texts.h"
#include "app/messages.h"
#include "platform/console.h"
#include "platform/encoding.h"

namespace ver4conv {

void PrintSummary(std::FILE* out, const std::vector<DataSetOutcome>& outcomes, bool dry_run) {
  const CliTexts& texts = Texts();
  int converted = 0, refused = 0, failed = 0;
  size_t added = 0, notices = 0;
  for (const DataSetOutcome& o : outcomes) {
    // An interrupted data set falls into none of these three counts, so they can sum to less than
    // the total.
    converted += o.result == DataSetResult::kConverted;
    refused += o.result == DataSetResult::kRefused;
    failed += o.result == DataSetResult::kFailed;
    added += o.added.size();
    notices += o.notices.size();
  }
  if (dry_run) Print(out, "%s", texts.summary_dry_run);
  Print(out, dry_run ? texts.summary_counts_dry_run : texts.summary_counts, outcomes.size(),
        converted, refused, failed, added, notices);
  for (const DataSetOutcome& o : outcomes) {
    if (o.result == DataSetResult::kConverted) continue;
    std::string why = CheckText(o);
    // When the check gave no text or passed, it explains nothing, so the run's own message is
    // shown.
    if (why.empty() || why == messages::Report().check_passed) why = DisplayText(o.message);
    Print(out, "  %s: %s: %s\n", ShownPath(o).c_str(), ResultText(o.result), why.c_str());
  }
}

}  // namespace ver4conv
