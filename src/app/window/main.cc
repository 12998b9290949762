// ver4conv-gui: the window. Start-up ends the program with the PATDAT box, before any window,
// when the Ver4 pattern folder is not set.
#include <QApplication>

#include <unistd.h>

#include <climits>

#include "app/window/form1.h"
#include "platform/encoding.h"
#include "platform/posix_file_system.h"
#include "platform/system_folder.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::string native_system = ver4conv::DefaultNativeSystemFolder();
  QStringList args = app.arguments();
  int at = args.indexOf("--system-folder");
  if (at >= 0 && at + 1 < args.size()) native_system = args[at + 1].toStdString();

  ver4conv::DriveTable drives = ver4conv::DriveTable::Load(native_system);
  std::string system_folder;
  if (std::optional<std::string> name = drives.ToWindowsName(native_system))
    if (!ver4conv::Utf8ToSjis(*name, &system_folder).ok()) system_folder.clear();

  std::unique_ptr<ver4conv::FileSystem> fs = ver4conv::NewPosixFileSystem(drives);
  ver4conv::AppState state;
  ver4conv::QtMessageBoxes boxes;
  std::unique_ptr<ver4conv::Form1> window =
      ver4conv::StartForm1(*fs, state, system_folder, drives, boxes);
  if (!window) return 1;
  boxes.set_parent(window.get());
  window->show();
  return app.exec();
}
