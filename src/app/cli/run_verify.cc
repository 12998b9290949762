#include "app/cli/run_verify.h"

#include <cstdio>

#include "app/cli/batch_report.h"
#include "app/cli/cli_texts.h"
#include "app/cli/conversion_pipeline.h"
#include "app/cli/exit_code.h"
#include "app/cli/typed_name.h"
#include "app/data_set_check.h"
#include "app/staging_folder.h"
#include "base/sjis.h"
#include "platform/console.h"
#include "platform/encoding.h"

namespace ver4conv {
namespace {

// Why `folder` (with its final "\") is no converted data set, or empty when it is one: a check
// that passes on a folder the conversion never finished would hand on broken data.
std::string NotConverted(FileSystem& fs, const std::string& folder, const std::string& shown) {
  const CliTexts& texts = Texts();
  // A folder a run converts in, or moves its result from, before the result is in place.
  if (IsWorkFolderName(folder)) return Format(texts.verify_staging, shown);
  for (const Ver4FileLayout& layout : Ver4FileLayouts()) {
    if (fs.FileLength(folder + layout.ver4_name) > 0)
      return Format(texts.verify_ver4_left, shown, layout.ver4_name);
  }
  if (fs.FileLength(folder + "N1.txt") < 0) return Format(texts.verify_no_n1, shown);
  return "";
}

}  // namespace

int RunVerifyFromCommandLine(const std::string& folder_arg, const std::string& system_folder) {
  const CliTexts& texts = Texts();
  ConversionPipeline pipeline({system_folder, false, false, false});
  std::string folder;
  if (!pipeline.Name(folder_arg, &folder)) return kExitRefused;
  folder = WithoutFinalBackslash(folder) + "\\";
  int status = pipeline.StartUp();
  if (status != kExitConverted) return status;
  FileSystem& fs = pipeline.fs();
  if (!fs.IsFolder(folder)) {
    Print(stderr, texts.batch_no_source, folder_arg.c_str());
    return kExitRefused;
  }
  const std::string why = NotConverted(fs, folder, folder_arg);
  if (!why.empty()) {
    Print(stderr, "ver4conv: %s\n", why.c_str());
    return kExitRefused;
  }

  DataSetOutcome outcome;
  Status s = CheckConvertedDataSet(fs, folder, pipeline.old_pattern_folder(), {}, &outcome.check);
  if (!s.ok()) {
    Print(stderr, "ver4conv: %s\n", DisplayText(s.ToString()).c_str());
    return kExitFailed;
  }
  outcome.checked = true;
  Print(stdout, "%s: %s\n", folder_arg.c_str(), CheckText(outcome).c_str());
  return outcome.check.passed() ? kExitConverted : kExitFailed;
}

}  // namespace ver4conv
