#include "app/cli/demo.h"

#include <cstdio>
#include <vector>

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

size_t CountLines(const std::string& bytes) {
  size_t lines = 0;
  for (size_t pos = 0; pos < bytes.size(); ++lines) {
    size_t end = bytes.find('\n', pos);
    pos = end == std::string::npos ? bytes.size() : end + 1;
  }
  return lines;
}

// The names in these failures are native paths, shown as they are.
bool Failed(const Status& s) {
  Print(stderr, "ver4conv: %s\n", s.ToString().c_str());
  return false;
}

bool Prepare(const std::string& folder) {
  Status s = MakeNativeFolders(folder);
  if (!s.ok()) return Failed(s);
  bool empty = false;
  s = NativeFolderIsEmpty(folder, &empty);
  if (!s.ok()) return Failed(s);
  if (!empty && !NativeEntryExists(JoinNativePath(folder, kMarker))) {
    Print(stderr, "ver4conv: %s: the folder holds files that demo did not put there\n",
          folder.c_str());
    return false;
  }
  for (const char* part : {"site", "patterns", "system", "out"}) {
    s = RemoveNativeTree(JoinNativePath(folder, part));
    if (!s.ok()) return Failed(s);
  }
  s = WriteNativeFile(JoinNativePath(folder, kMarker), "made by ver4conv demo\n");
  if (!s.ok()) return Failed(s);
  // A release carries the examples beside the program; a build takes those of its sources.
  std::string examples = ProgramFolder().empty() ? "" : JoinNativePath(ProgramFolder(), "examples");
  if (examples.empty() || !NativeEntryExists(JoinNativePath(examples, "site")))
    examples = VER4CONV_EXAMPLES_DIR;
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
    if (!Utf8ToSjis(name + "\\", &sjis).ok()) {
      Print(stderr, "ver4conv: %s: the folder name has no Shift-JIS form\n", name.c_str());
      return false;
    }
    s = WriteNativeFile(JoinNativePath(system, ini), "[PATDAT]\r\n" + sjis + "\r\n");
    if (!s.ok()) return Failed(s);
  }
  return true;
}

bool Report(const std::string& folder) {
  const std::string out = JoinNativePath(folder, "out");
  Print(stdout, "\nConverted %s into %s:\n", JoinNativePath(folder, "site").c_str(), out.c_str());
  std::vector<std::string> files;
  Status s = ListNativeFiles(out, &files);
  if (!s.ok()) return Failed(s);
  for (const std::string& file : files) {
    std::string bytes;
    s = ReadNativeFile(JoinNativePath(out, file), &bytes);
    if (!s.ok()) return Failed(s);
    Print(stdout, "  %-14s %6zu lines %8zu bytes\n", file.c_str(), CountLines(bytes), bytes.size());
  }
  return true;
}

}  // namespace

int RunDemo(const std::string& folder_arg) {
  std::string folder = folder_arg;
  if (folder.empty()) {
    Status s = MakeTemporaryFolder("ver4conv-demo-", &folder);
    if (!s.ok()) {
      Print(stderr, "ver4conv: %s\n", DisplayText(s.ToString()).c_str());
      return 3;
    }
  }
  const std::string root = NormalNativePath(folder);
  if (!Prepare(root)) return 2;

  ConversionRequest request;
  request.source = JoinNativePath(root, "site");
  request.destination = JoinNativePath(root, "out");
  request.answer = true;
  request.system_folder = JoinNativePath(root, "system");
  Print(stdout, "ver4conv --yes --system-folder %s %s %s\n", request.system_folder.c_str(),
        request.source.c_str(), request.destination.c_str());
  std::fflush(stdout);
  int status = RunConversionFromCommandLine(request);
  if (status == 0 && !Report(root)) return 3;
  return status;
}

}  // namespace ver4conv
