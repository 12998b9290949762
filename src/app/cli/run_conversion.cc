#include "app/cli/run_conversion.h"

#include <cstdio>

#include "app/cli/cli_texts.h"
#include "app/cli/conversion_pipeline.h"
#include "app/cli/exit_code.h"
#include "app/cli/typed_name.h"
#include "platform/console.h"
#include "platform/encoding.h"

namespace ver4conv {
namespace {

// After a refusal of a name on a drive that is not there: which letter, and how to map it.
void ExplainUnmappedDrives(const SystemFolder& system, const std::string& source,
                           const std::string& destination) {
  char reported = 0;
  for (const std::string* name : {&source, &destination}) {
    char letter = UnmappedDriveLetter(*name, system.drives);
    if (letter == 0 || letter == reported) continue;
    Print(stderr, PlatformSpecificTexts().drive_not_mapped, letter, system.native.c_str(),
          static_cast<char>(letter - 'A' + 'a'));
    reported = letter;
  }
}

}  // namespace

int RunConversionFromCommandLine(const ConversionRequest& request) {
  ConversionPipeline pipeline(request.options);
  std::string source, destination, report;
  if (!pipeline.Name(request.source, &source) || !pipeline.Name(request.destination, &destination))
    return kExitRefused;
  if (!request.report.empty() && !pipeline.Name(request.report, &report)) return kExitRefused;

  int status = pipeline.StartUp();
  // Written after the run: inside the data set it would become one of its files.
  if (status == kExitConverted && !report.empty())
    status = pipeline.CheckReportPlace(report, destination, {destination});
  if (status != kExitConverted) return status;
  // The Execute command refuses it too, but the preview runs it on a copy of the destination,
  // which need not show the file: it is refused here for both, in the same words.
  const std::string destination_folder = WithoutFinalBackslash(destination);
  if (pipeline.fs().Exists(destination_folder) &&
      !pipeline.fs().IsFolder(destination_folder + "\\")) {
    Print(stderr, Texts().destination_is_a_file, DisplayText(destination_folder).c_str());
    return kExitRefused;
  }
  status = pipeline.Prepare(destination, true);
  if (status != kExitConverted) return status;

  pipeline.console().set_question_detail(
      Format(Texts().question_creates, DisplayText(WithoutFinalBackslash(destination))));
  DataSetOutcome outcome = pipeline.Convert(source, destination, ".");
  status = pipeline.Finish({outcome}, report, false);
  if (status == kExitRefused) {
    ExplainUnmappedDrives(pipeline.system(), source, destination);
  }
  return status;
}

}  // namespace ver4conv
