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
#include "app/cli/text_columns.h"
#include "platform/console.h"
#include "platform/interrupt.h"
#include "platform/memory_reuse.h"
#include "platform/system_folder.h"

namespace ver4conv {
namespace {

// What the user reads fits a terminal of 80 columns: a Japanese character takes two.
void PrintWrapped(std::FILE* out, const std::string& text) {
  Print(out, "%s", WrappedToColumns(text, 80).c_str());
}

int UsageError(const std::string& message, const char* usage = nullptr) {
  const CliTexts& texts = Texts();
  PrintWrapped(stderr,
               "ver4conv: " + message + "\n" + (usage ? usage : texts.usage) + texts.try_help);
  return kExitUsage;
}

bool IsHelp(const std::string& arg) { return arg == "-h" || arg == "--help"; }

// A subcommand's own help: its usage, then what it does and its options.
int Help(const char* usage, const char* help) {
  PrintWrapped(stdout, std::string(usage) + "\n" +
                           Format(help, PlatformSpecificTexts().system_folder_default,
                                  DefaultNativeSystemFolder()));
  return kExitConverted;
}

// --report names a file, every other option of a name a folder.
std::string NeedsValue(const std::string& option) {
  const CliTexts& texts = Texts();
  return Format(option == "--report" ? texts.option_needs_file : texts.option_needs_folder, option);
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

// "setup" is a command when a setup option or help follows, or no name at all, so that a data
// set in a folder named "setup" can still be converted ("ver4conv setup OUT").
bool IsSetupCommand(const std::vector<std::string>& args) {
  if (args.empty() || args[0] != "setup") return false;
  size_t names = 0;
  for (size_t i = 1; i < args.size(); ++i) {
    if (IsHelp(args[i])) return true;
    for (const char* option : {"--show", "--ver4-patterns", "--old-patterns"}) {
      if (args[i] == option || args[i].rfind(std::string(option) + "=", 0) == 0) return true;
    }
    if (args[i] == "--system-folder" || args[i] == "--report") {
      ++i;
    } else if (args[i].empty() || args[i][0] != '-') {
      ++names;
    }
  }
  return names == 0;
}

// The command line with options that stand before a subcommand moved behind it, so that
// "ver4conv --system-folder X verify F" is the verify command. Only --system-folder, which every
// command takes, is moved.
std::vector<std::string> SubcommandFirst(const std::vector<std::string>& args) {
  size_t i = 0;
  std::vector<std::string> moved;
  while (i < args.size()) {
    if (args[i] == "--system-folder" && i + 1 < args.size()) {
      moved.insert(moved.end(), {args[i], args[i + 1]});
      i += 2;
    } else if (args[i].rfind("--system-folder=", 0) == 0) {
      moved.push_back(args[i++]);
    } else {
      break;
    }
  }
  if (moved.empty() || i == args.size()) return args;
  const std::string& command = args[i];
  if (command != "batch" && command != "verify" && command != "setup") return args;
  std::vector<std::string> result = {command};
  result.insert(result.end(), moved.begin(), moved.end());
  result.insert(result.end(), args.begin() + i + 1, args.end());
  return result;
}

int Setup(const std::vector<std::string>& args) {
  const CliTexts& texts = Texts();
  SetupRequest request;
  for (size_t i = 1; i < args.size(); ++i) {
    bool missing = false;
    if (IsHelp(args[i])) return Help(texts.usage_setup, texts.help_setup);
    if (args[i] == "--show") {
      request.show = true;
    } else if (FolderOption(args, &i, "--ver4-patterns", &request.ver4_patterns, &missing) ||
               FolderOption(args, &i, "--old-patterns", &request.old_patterns, &missing) ||
               FolderOption(args, &i, "--system-folder", &request.system_folder, &missing)) {
      if (missing) return UsageError(NeedsValue(args[i]), texts.usage_setup);
    } else {
      return UsageError(Format(texts.unknown_option, args[i]), texts.usage_setup);
    }
  }
  const bool folders_given = !request.ver4_patterns.empty() || !request.old_patterns.empty();
  if (request.show && folders_given) return UsageError(texts.setup_show_alone, texts.usage_setup);
  if (!request.show && (request.ver4_patterns.empty() || request.old_patterns.empty()))
    return UsageError(texts.setup_needs_folders, texts.usage_setup);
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
  ConversionRequest request;
  std::vector<std::string> names;
  bool options_done = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool missing = false, bad = false;
    if (options_done || a.empty() || a[0] != '-' || a == "-") {
      names.push_back(a);
    } else if (a == "--") {
      options_done = true;
    } else if (IsHelp(a)) {
      return Help(texts.usage_batch, texts.help_batch);
    } else if (a == "--yes" || a == "--no") {
      if (request.options.answer && *request.options.answer != (a == "--yes"))
        return UsageError(texts.yes_and_no, texts.usage_batch);
      request.options.answer = a == "--yes";
    } else if (a == "--dry-run") {
      request.options.dry_run = true;
    } else if (a == "--all-notices") {
      request.options.all_notices = true;
    } else if (JobsOption(args, &i, &request.jobs, &bad)) {
      if (bad) return UsageError(Format(texts.jobs_needs_number, "--jobs"), texts.usage_batch);
    } else if (FolderOption(args, &i, "--system-folder", &request.options.system_folder,
                            &missing) ||
               FolderOption(args, &i, "--report", &request.report, &missing)) {
      if (missing) return UsageError(NeedsValue(a), texts.usage_batch);
    } else {
      return UsageError(Format(texts.unknown_option, a), texts.usage_batch);
    }
  }
  if (names.size() != 2) return UsageError(texts.batch_needs_two_folders, texts.usage_batch);
  request.source = names[0];
  request.destination = names[1];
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
    } else if (IsHelp(args[i])) {
      return Help(texts.usage_verify, texts.help_verify);
    } else if (FolderOption(args, &i, "--system-folder", &system_folder, &missing)) {
      if (missing) return UsageError(NeedsValue(args[i]), texts.usage_verify);
    } else {
      return UsageError(Format(texts.unknown_option, args[i]), texts.usage_verify);
    }
  }
  if (names.size() != 1) return UsageError(texts.verify_needs_one_folder, texts.usage_verify);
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
  const std::vector<std::string> args = SubcommandFirst(WithoutOutputOptions(given));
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
    } else if (IsHelp(a)) {
      PrintWrapped(stdout, std::string(texts.usage) + "\n" +
                               Format(texts.help, PlatformSpecificTexts().native_names,
                                      PlatformSpecificTexts().system_folder_default,
                                      DefaultNativeSystemFolder()));
      return kExitConverted;
    } else if (a == "-V" || a == "--version") {
      Print(stdout, texts.version, VER4CONV_VERSION, DefaultNativeSystemFolder().c_str());
      return kExitConverted;
    } else if (a == "--demo") {
      demo = true;
    } else if (a == "--keep") {
      keep = true;
    } else if (a == "--yes" || a == "--no") {
      if (request.options.answer && *request.options.answer != (a == "--yes"))
        return UsageError(texts.yes_and_no);
      request.options.answer = a == "--yes";
      conversion_options = true;
    } else if (a == "--dry-run") {
      request.options.dry_run = true;
      conversion_options = true;
    } else if (a == "--all-notices") {
      request.options.all_notices = true;
      conversion_options = true;
    } else if (FolderOption(args, &i, "--system-folder", &request.options.system_folder,
                            &missing) ||
               FolderOption(args, &i, "--report", &request.report, &missing)) {
      if (missing) return UsageError(NeedsValue(a));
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
  ver4conv::KeepFreedMemoryForReuse();
  // Ctrl-C stops a run at its next safe point, which tells what it left and exits 130.
  ver4conv::InstallInterruptHandler();
  try {
    return ver4conv::Main(ver4conv::CommandLineArguments(argc, argv));
  } catch (const std::bad_alloc&) {
    // What the memory held is given back by now, enough to say so in Japanese.
    ver4conv::Print(stderr, "ver4conv: %s\n", ver4conv::Texts().out_of_memory);
    return ver4conv::kExitFailed;
  }
}
