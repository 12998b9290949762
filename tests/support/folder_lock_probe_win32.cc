// The other process is this test program itself, started again with the variable
// VER4CONV_LOCK_CHILD set: it then does the part of the other run, before any test starts, and
// ends. Marks in the folder of drive C: tell the two sides what the other has done.
#include "support/folder_lock_probe.h"

#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/drive_table.h"
#include "platform/native_file_system.h"
#include "platform/win32_text.h"
#include "support/run_process.h"
#include "support/wide_text_win32.h"

namespace ver4conv::testing {
namespace {

constexpr wchar_t kChildVariable[] = L"VER4CONV_LOCK_CHILD";

bool HasMark(const std::wstring& root, const wchar_t* mark) {
  return GetFileAttributesW((root + L"\\" + mark).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void Mark(const std::wstring& root, const wchar_t* mark) {
  HANDLE file = CreateFileW((root + L"\\" + mark).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

std::string OwnProgram() {
  wchar_t path[MAX_PATH * 4];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
  std::string utf8;
  win32::WideToUtf8(std::wstring(path, n), &utf8);
  return utf8;
}

// The child's task, "probe" or "hold", the native folder of drive C:, and the folder to lock
// (Shift-JIS), as one value: "\n" is in no name.
void SetChildTask(const std::string& task, TestFolder& folder, const std::string& windows_folder) {
  std::wstring sjis_wide;
  win32::SjisToWide(windows_folder, &sjis_wide);
  std::wstring value = Wide(task) + L"\n" + Wide(folder.native()) + L"\n" + sjis_wide;
  SetEnvironmentVariableW(kChildVariable, value.c_str());
}

void ClearChildTask() { SetEnvironmentVariableW(kChildVariable, nullptr); }

// In the child: 0 for the probe when the lock was free, 1 when it would have waited, 2 when it
// could not be taken; for the holder 0 once told to end, 3 when never told.
int RunAsChild() {
  wchar_t value[4096];
  DWORD n = GetEnvironmentVariableW(kChildVariable, value, 4096);
  if (n == 0 || n >= 4096) return -1;
  std::wstring task(value, n);
  size_t first = task.find(L'\n'), second = task.find(L'\n', first + 1);
  if (first == std::wstring::npos || second == std::wstring::npos) return 2;
  std::wstring kind = task.substr(0, first);
  std::wstring root = task.substr(first + 1, second - first - 1);
  std::string root_utf8, windows_folder;
  win32::WideToUtf8(root, &root_utf8);
  win32::WideToSjis(task.substr(second + 1), &windows_folder);
  DriveTable drives;
  drives.Map('C', root_utf8);
  std::unique_ptr<FileSystem> fs = NewNativeFileSystem(drives);
  std::unique_ptr<FolderLock> lock;
  bool probe = kind == L"probe";
  Status s = fs->LockFolder(
      windows_folder, [probe] { ExitProcess(probe ? 1 : 2); }, &lock);
  if (!s.ok()) return 2;
  if (probe) return 0;
  Mark(root, L"held");
  for (int waited = 0; waited < 60000; waited += 10) {
    if (HasMark(root, L"kill")) TerminateProcess(GetCurrentProcess(), 9);
    if (HasMark(root, L"end")) {
      Mark(root, L"ended");
      return 0;  // the lock goes with the process
    }
    Sleep(10);
  }
  return 3;
}

// Runs before any test: a child does its part and ends there.
[[maybe_unused]] const bool kChildDone = [] {
  int status = RunAsChild();
  if (status >= 0) ExitProcess(static_cast<UINT>(status));
  return false;
}();

}  // namespace

bool FolderHeldForOthers(TestFolder& folder, const std::string& windows_folder) {
  SetChildTask("probe", folder, windows_folder);
  ProcessResult result = RunProcess(OwnProgram(), {});
  ClearChildTask();
  if (result.exit_status != 0 && result.exit_status != 1)
    throw std::runtime_error("the probe could not lock " + windows_folder);
  return result.exit_status == 1;
}

struct LockHolder::Running {
  std::wstring root;
  std::thread thread;
  std::atomic<bool> done{false};
  ProcessResult result;
};

LockHolder::LockHolder(TestFolder& folder, const std::string& windows_folder)
    : running_(std::make_unique<Running>()) {
  running_->root = Wide(folder.native());
  SetChildTask("hold", folder, windows_folder);
  running_->thread = std::thread([running = running_.get()] {
    running->result = RunProcess(OwnProgram(), {});
    running->done = true;
  });
}

LockHolder::~LockHolder() {
  if (running_->thread.joinable()) {
    End(true);
    Finish();
  }
  ClearChildTask();
}

bool LockHolder::WaitUntilHeld() {
  for (int waited = 0; waited < 30000 && !running_->done; waited += 10) {
    if (HasMark(running_->root, L"held")) {
      ClearChildTask();  // started: no later process is to be a child
      return true;
    }
    Sleep(10);
  }
  return false;
}

void LockHolder::End(bool killed) { Mark(running_->root, killed ? L"kill" : L"end"); }

int LockHolder::Finish() {
  if (running_->thread.joinable()) running_->thread.join();
  return running_->result.exit_status;
}

}  // namespace ver4conv::testing
