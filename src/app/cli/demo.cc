/*
 * Lays out the example data in a folder, converts it through the same entry point as a conversion
 * typed on the command line, and lists the files written. Each step returns an exit status, and
 * anything but kExitConverted ends the demo there. The steps share nothing but the folder: the
 * layout leaves site, patterns and system in it, the conversion writes out, and the listing reads
 * out. Removing a temporary folder comes last, whatever the steps returned.
 */
#include "app/cli/demo.h"

#include <cstdio>
#include <vector>

#include "app/cli/cli_texts.h"
#include "app/cli/exit_code.h"
#include "app/cli/run_conversion.h"
#include "platform/console.h"
#include "platform/drive_table.h"
#include "platform/encoding.h"
#include "platform/native_path.h"
#include "platform/native_tree.h"
#include "platform/program_folder.h"
#include "platform/temporary_folder.h"

namespace ver4conv {
namespace {

// Left in a demo folder so that a later demo may lay it out again; any other folder that holds
// something is never touched.
const char kMarker[] = ".ver4conv-demo";

// A last line without a line feed counts too: "a\nb" moves pos from 0 to 2 and then to the end,
// giving 2, as "a\nb\n" does; empty input gives 0.
size_t CountLines(const std::string& bytes) {
  size_t lines = 0;
  for (size_t pos = 0; pos < bytes.size(); ++lines) {
    size_t end = bytes.find('\n', pos);
    pos = end == std::string::npos ? bytes.size() : end + 1;
  }
  return lines;
}

// The names in these failures are native paths, shown as they are.
int Failed(const Status& s) {
  Print(stderr, "ver4conv: %s\n", s.ToString().c_str());
  return kExitFailed;
}

// kExitConverted when the folder is ready for the conversion.
int Prepare(const std::string& folder) {
  const CliTexts& texts = Texts();
  Status s = MakeNativeFolders(folder);
  if (!s.ok()) return Failed(s);
  bool empty = false;
  s = NativeFolderIsEmpty(folder, &empty);
  if (!s.ok()) return Failed(s);
  // This check must come before the removals below: a folder that holds something but no marker is
  // refused with its contents untouched.
  if (!empty && !NativeEntryExists(JoinNativePath(folder, kMarker))) {
    Print(stderr, "ver4conv: ");
    Print(stderr, texts.demo_foreign_files, folder.c_str());
    Print(stderr, "\n");
    return kExitRefused;
  }
  // Only these four are cleared, so other files in a marked folder stay. Clearing out keeps files
  // of an earlier demo from being listed as written by this one.
  for (const char* part : {"site", "patterns", "system", "out"}) {
    s = RemoveNativeTree(JoinNativePath(folder, part));
    if (!s.ok()) return Failed(s);
  }
  // Written before the copying starts, so that a demo that fails half-way leaves a folder the next
  // one accepts.
  s = WriteNativeFile(JoinNativePath(folder, kMarker), "made by ver4conv --demo\n");
  if (!s.ok()) return Failed(s);
  const std::string examples = ExamplesFolder();
  Print(stdout, texts.demo_examples_from, examples.c_str());
  for (const char* part : {"site", "patterns"}) {
    s = CopyNativeTree(JoinNativePath(examples, part), JoinNativePath(folder, part));
    if (!s.ok()) return Failed(s);
  }
  // The settings files name the copies of the pattern folders in Windows form.
  const std::string system = JoinNativePath(folder, "system");
  DriveTable drives = DriveTable::Load(system);
  s = MakeNativeFolders(system);
  if (!s.ok()) return Failed(s);
  for (auto [ini, patterns] : {std::pair{"Patdat32.ini", "ver4"}, {"Patdat.ini", "old"}}) {
    std::string native = JoinNativePath(JoinNativePath(folder, "patterns"), patterns);
    std::string name = drives.ToWindowsName(native).value_or("");
    std::string sjis;
    // The settings hold Shift-JIS, so a folder whose name cannot be written in it is refused here,
    // before any conversion starts.
    if (!Utf8ToSjis(name + "\\", &sjis).ok()) {
      Print(stderr, "ver4conv: ");
      Print(stderr, texts.folder_without_sjis, native.c_str());
      Print(stderr, "\n");
      return kExitRefused;
    }
    s = WriteNativeFile(JoinNativePath(system, ini), "[PATDAT]\r\n" + sjis + "\r\n");
    if (!s.ok()) return Failed(s);
  }
  return kExitConverted;
}

int Report(const std::string& folder) {
  const std::string out = JoinNativePath(folder, "out");
  Print(stdout, Texts().demo_converted, JoinNativePath(folder, "site").c_str(), out.c_str());
  std::vector<std::string> files;
  Status s = ListNativeFiles(out, &files);
  if (!s.ok()) return Failed(s);
  for (const std::string& file : files) {
    std::string bytes;
    s = ReadNativeFile(JoinNativePath(out, file), &bytes);
    if (!s.ok()) return Failed(s);
    Print(stdout, Texts().demo_file_line, file.c_str(), CountLines(bytes), bytes.size());
  }
  return kExitConverted;
}

int RunDemoIn(const std::string& root) {
  int status = Prepare(root);
  if (status != kExitConverted) return status;
  ConversionRequest request;
  request.source = JoinNativePath(root, "site");
  request.destination = JoinNativePath(root, "out");
  // Prepare removed out and did not make it again, so the question whether to create the
  // destination is answered Yes in advance.
  request.options.answer = true;
  request.options.system_folder = JoinNativePath(root, "system");
  Print(stdout, "ver4conv --yes --system-folder %s %s %s\n", request.options.system_folder.c_str(),
        request.source.c_str(), request.destination.c_str());
  // Brings the command line out before anything the conversion writes to stderr, which is not held
  // back in stdout's buffer.
  std::fflush(stdout);
  status = RunConversionFromCommandLine(request);
  return status == kExitConverted ? Report(root) : status;
}

}  // namespace

std::string ExamplesFolder() {
  const std::string program = ProgramFolder();
  if (!program.empty()) {
    for (const std::string& candidate :
         {JoinNativePath(program, "examples"),
          JoinNativePath(JoinNativePath(JoinNativePath(program, ".."), "share"),
                         JoinNativePath("ver4conv", "examples"))}) {
      // A candidate counts only if it holds site. For a program in /usr/bin the second one is
      // /usr/share/ver4conv/examples once the ".." is resolved.
      if (NativeEntryExists(JoinNativePath(candidate, "site"))) return NormalNativePath(candidate);
    }
  }
  // Fixed at build time and returned without a look at the disk; if it is not there, the copying
  // in Prepare reports it.
  return VER4CONV_EXAMPLES_DIR;
}

int RunDemo(const std::string& folder_arg, bool keep) {
  const CliTexts& texts = Texts();
  std::string folder = folder_arg;
  const bool temporary = folder.empty();
  if (temporary) {
    Status s = MakeTemporaryFolder("ver4conv-demo-", &folder);
    if (!s.ok()) {
      Print(stderr, "ver4conv: %s\n", DisplayText(s.ToString()).c_str());
      return kExitFailed;
    }
  }
  const std::string root = NormalNativePath(folder);
  int status = RunDemoIn(root);
  // A folder the user named is left in place, with or without keep.
  if (!temporary) return status;
  std::fflush(stdout);
  if (keep) {
    Print(stdout, texts.demo_kept, root.c_str());
    return status;
  }
  Status s = RemoveNativeTree(root);
  if (!s.ok()) {
    Print(stderr, texts.demo_not_removed, root.c_str(), s.ToString().c_str());
    // A failed removal turns only a success into a failure; an earlier status is kept, since it
    // tells why the demo itself stopped.
    if (status == kExitConverted) status = kExitFailed;
  }
  return status;
}

}  // namespace ver4conv
