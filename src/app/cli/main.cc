// ver4conv: the command line front end. It runs the same start-up and the same Execute command
// as the window, with boxes and the message line on standard error.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "app/cli/cli_texts.h"
#include "app/cli/demo.h"
#include "app/cli/exit_code.h"
#include "app/cli/run_batch.h"
#include "app/cli/run_conversion.h"
#include "app/cli/run_verify.h"
#include "app/cli/setup.h"
#include "platform/console.h"
#include "platform/system_folder.h"

namespace ver4conv {
namespace {

int UsageError(const std::string& message) {
  const CliTexts& texts = Texts();
  Print(stderr, "ver4conv: %s\n%s%s", message.c_str(), texts.usage, texts.try_help);
  return kExitUsage;
}

std::string Format(const char* format, const std::string& arg) {
  std::string text(format);
  size_t at = text.find("%s");
  return at == std::string::npos ? text : text.replace(at, 2, arg);
}

// Takes the folder of an option given as "--name DIR" or "--name=DIR". False when it is not that
// option; `*missing` when the folder is not there.
bool FolderOption(const std::vector<std::string>& args, size_t* i, const std::string& option,
                  std::string* folder, bool* missing) {
  const std::string& a = args[*i];
  if (a.rfind(option + "=", 0) == 0) {
    *folder = a.substr(option.size() + 1);
    return true;
  }
  if (a != option) return false;
  if (*i + 1 == args.size()) {
    *missing = true;
  } else {
    *folder = args[++*i];
  }
  return true;
}

// "setup" is a command only when a setup option follows, so that a data set in a folder named
// "setup" can still be converted.
bool IsSetupCommand(const std::vector<std::string>& args) {
  if (args.empty() || args[0] != "setup") return false;
  for (size_t i = 1; i < args.size(); ++i) {
    for (const char* option : {"--show", "--ver4-patterns", "--old-patterns"}) {
      if (args[i] == option || args[i].rfind(std::string(option) + "=", 0) == 0) return true;
    }
  }
  return false;
}

int Setup(const std::vector<std::string>& args) {
  const CliTexts& texts = Texts();
  SetupRequest request;
  for (size_t i = 1; i < args.size(); ++i) {
    bool missing = false;
    if (args[i] == "--show") {
      request.show = true;
    } else if (FolderOption(args, &i, "--ver4-patterns", &request.ver4_patterns, &missing) ||
               FolderOption(args, &i, "--old-patterns", &request.old_patterns, &missing) ||
               FolderOption(args, &i, "--system-folder", &request.system_folder, &missing)) {
      if (missing) return UsageError(Format(texts.option_needs_folder, args[i]));
    } else {
      return UsageError(Format(texts.unknown_option, args[i]));
    }
  }
  const bool folders_given = !request.ver4_patterns.empty() || !request.old_patterns.empty();
  if (request.show && folders_given) return UsageError(texts.setup_show_alone);
  if (!request.show && (request.ver4_patterns.empty() || request.old_patterns.empty()))
    return UsageError(texts.setup_needs_folders);
  return RunSetup(request);
}

// Takes "--jobs N" or "--jobs=N"; false when it is not that option, `*bad` when N is not a
// number from 1.
bool JobsOption(const std::vector<std::string>& args, size_t* i, int* jobs, bool* bad) {
  std::string value;
  bool missing = false;
  if (!FolderOption(args, i, "--jobs", &value, &missing)) return false;
  *bad = missing || value.empty() || value.size() > 4 ||
         value.find_first_not_of("0123456789") != std::string::npos || std::stoi(value) < 1;
  if (!*bad) *jobs = std::stoi(value);
  return true;
}

// "batch" and "verify" as the first argument are commands; a data set in a folder of that name
// is converted by naming it "./batch" or after "--".
int Batch(const std::vector<std::string>& args) {
  const CliTexts& texts = Texts();
  BatchRequest request;
  std::vector<std::string> names;
  bool options_done = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool missing = false, bad = false;
    if (options_done || a.empty() || a[0] != '-' || a == "-") {
      names.push_back(a);
    } else if (a == "--") {
      options_done = true;
    } else if (a == "--yes" || a == "--no") {
      if (request.answer && *request.answer != (a == "--yes")) return UsageError(texts.yes_and_no);
      request.answer = a == "--yes";
    } else if (a == "--dry-run") {
      request.dry_run = true;
    } else if (JobsOption(args, &i, &request.jobs, &bad)) {
      if (bad) return UsageError(Format(texts.jobs_needs_number, "--jobs"));
    } else if (FolderOption(args, &i, "--system-folder", &request.system_folder, &missing) ||
               FolderOption(args, &i, "--report", &request.report, &missing)) {
      if (missing) return UsageError(Format(texts.option_needs_folder, a));
    } else {
      return UsageError(Format(texts.unknown_option, a));
    }
  }
  if (names.size() != 2) return UsageError(texts.batch_needs_two_folders);
  request.source_root = names[0];
  request.destination_root = names[1];
  return RunBatchFromCommandLine(request);
}

int Verify(const std::vector<std::string>& args) {
  const CliTexts& texts = Texts();
  std::string system_folder;
  std::vector<std::string> names;
  for (size_t i = 1; i < args.size(); ++i) {
    bool missing = false;
    if (args[i].empty() || args[i][0] != '-') {
      names.push_back(args[i]);
    } else if (FolderOption(args, &i, "--system-folder", &system_folder, &missing)) {
      if (missing) return UsageError(Format(texts.option_needs_folder, args[i]));
    } else {
      return UsageError(Format(texts.unknown_option, args[i]));
    }
  }
  if (names.size() != 1) return UsageError(texts.verify_needs_one_folder);
  return RunVerifyFromCommandLine(names[0], system_folder);
}

// --utf8 concerns the output of every command, so it is taken out before the command is read;
// after "--" it is a name.
std::vector<std::string> WithoutOutputOptions(const std::vector<std::string>& args) {
  std::vector<std::string> rest;
  bool options_done = false;
  for (const std::string& a : args) {
    if (!options_done && a == "--utf8") {
      WriteRedirectedTextAsUtf8();
      continue;
    }
    if (a == "--") options_done = true;
    rest.push_back(a);
  }
  return rest;
}

int Main(const std::vector<std::string>& given) {
  const CliTexts& texts = Texts();
  const std::vector<std::string> args = WithoutOutputOptions(given);
  if (IsSetupCommand(args)) return Setup(args);
  if (!args.empty() && args[0] == "batch") return Batch(args);
  if (!args.empty() && args[0] == "verify") return Verify(args);
  ConversionRequest request;
  std::vector<std::string> names;
  bool options_done = false, demo = false, keep = false, conversion_options = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool missing = false;
    if (options_done || a.empty() || a[0] != '-' || a == "-") {
      names.push_back(a);
    } else if (a == "--") {
      options_done = true;
    } else if (a == "-h" || a == "--help") {
      Print(stdout, "%s\n", texts.usage);
      Print(stdout, texts.help, PlatformSpecificTexts().native_names,
            PlatformSpecificTexts().system_folder_default, DefaultNativeSystemFolder().c_str());
      return kExitConverted;
    } else if (a == "-V" || a == "--version") {
      Print(stdout, texts.version, VER4CONV_VERSION, DefaultNativeSystemFolder().c_str());
      return kExitConverted;
    } else if (a == "--demo") {
      demo = true;
    } else if (a == "--keep") {
      keep = true;
    } else if (a == "--yes" || a == "--no") {
      if (request.answer && *request.answer != (a == "--yes")) return UsageError(texts.yes_and_no);
      request.answer = a == "--yes";
      conversion_options = true;
    } else if (a == "--dry-run") {
      request.dry_run = true;
      conversion_options = true;
    } else if (FolderOption(args, &i, "--system-folder", &request.system_folder, &missing) ||
               FolderOption(args, &i, "--report", &request.report, &missing)) {
      if (missing) return UsageError(Format(texts.option_needs_folder, a));
      conversion_options = true;
    } else {
      return UsageError(Format(texts.unknown_option, a));
    }
  }
  if (demo) {
    if (conversion_options) return UsageError(texts.demo_takes_no_options);
    if (names.size() > 1) return UsageError(texts.demo_takes_one_folder);
    return RunDemo(names.empty() ? "" : names[0], keep);
  }
  if (keep) return UsageError(texts.keep_needs_demo);
  if (names.size() != 2) return UsageError(texts.give_two_folders);
  request.source = names[0];
  request.destination = names[1];
  return RunConversionFromCommandLine(request);
}

}  // namespace
}  // namespace ver4conv

int main(int argc, char** argv) {
  try {
    return ver4conv::Main(ver4conv::CommandLineArguments(argc, argv));
  } catch (const std::bad_alloc&) {
    // What the memory held is given back by now, enough to say so in Japanese.
    ver4conv::Print(stderr, "ver4conv: %s\n", ver4conv::Texts().out_of_memory);
    return ver4conv::kExitFailed;
  }
}
