// ver4conv-gui: the window. Start-up ends the program with the PATDAT box, before any window,
// when the Ver4 pattern folder is not set.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>

#include "app/form/gui_arguments.h"
#include "app/messages.h"
#include "app/window/form1.h"
#include "app/window/qt_japanese.h"
#include "platform/encoding.h"
#include "platform/memory_reuse.h"
#include "platform/native_file_system.h"
#include "platform/serialized_file_system.h"
#include "platform/system_folder.h"

namespace {

// Qt ends the program with a message about its platform plugin when there is no screen to open
// the window on; say instead how the program can be run.
bool HasDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// On the terminal it was started from, and in a box when Qt can still show one.
void ShowOutOfMemory() {
  const std::string text = ver4conv::DisplayText(ver4conv::messages::OutOfMemory());
  std::fprintf(stderr, "ver4conv-gui: %s\n", text.c_str());
  try {
    QMessageBox::critical(nullptr, "ver4conv-gui", QString::fromStdString(text));
  } catch (...) {
    // The terminal has it.
  }
}

int RunWindow(QApplication& app, const ver4conv::GuiArguments& parsed) {
  // Qt's own buttons (Yes, No, OK) in Japanese, like every text of ours.
  QTranslator qt_texts;
  // Without the catalogue the buttons stay in English; the window works all the same.
  (void)ver4conv::InstallQtJapanese(qt_texts);

  ver4conv::SystemFolder system =
      ver4conv::SetUpSystemFolder(parsed.system_folder, QDir::currentPath().toStdString());
  const ver4conv::DriveTable& drives = system.drives;

  std::unique_ptr<ver4conv::FileSystem> native = ver4conv::NewNativeFileSystem(drives);
  // A run converts on several threads; the window's own calls, made while a run waits for the
  // pattern folder and lets the window handle its events, go beside theirs, or take turns with
  // them where the file system cannot be shared.
  std::optional<ver4conv::SerializedFileSystem> serialized;
  ver4conv::FileSystem& fs = ver4conv::SharedBetweenThreads(*native, &serialized);
  ver4conv::AppState state;
  ver4conv::QtMessageBoxes boxes;
  std::unique_ptr<ver4conv::Form1> window =
      ver4conv::StartForm1(fs, state, system.windows_name, drives, boxes);
  if (!window) return 1;
  boxes.set_parent(window.get());
  window->show();
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  ver4conv::KeepFreedMemoryForReuse();
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  ver4conv::GuiArguments parsed = ver4conv::ParseGuiArguments(args);
  if (parsed.help) {
    std::fputs(ver4conv::GuiUsage(), stdout);
    return 0;
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "ver4conv-gui: %s\n%s", parsed.error.c_str(), ver4conv::GuiUsage());
    return 2;
  }
  if (!HasDisplay()) {
    std::fputs(
        "ver4conv-gui: ウィンドウを開く画面がありません (DISPLAY が設定されていません)。\n"
        "  デスクトップの端末から起動するか、画面のない機械では xvfb-run ver4conv-gui として"
        "ください。\n"
        "  ウィンドウなしで変換するには ver4conv を使ってください (ver4conv --help)。\n",
        stderr);
    return 2;
  }

  QApplication app(argc, argv);
  try {
    return RunWindow(app, parsed);
  } catch (const std::bad_alloc&) {
    // A run says so itself, listing what it wrote; this is memory that ran out outside one.
    ShowOutOfMemory();
    return 3;
  }
}
