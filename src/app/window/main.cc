// ver4conv-gui: the window. Start-up ends the program with the PATDAT box, before any window,
// when the Ver4 pattern folder is not set.
#include <QApplication>
#include <QDir>

#include "app/window/form1.h"
#include "platform/native_file_system.h"
#include "platform/system_folder.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QStringList args = app.arguments();
  int at = args.indexOf("--system-folder");
  std::string requested = at >= 0 && at + 1 < args.size() ? args[at + 1].toStdString() : "";
  ver4conv::SystemFolder system =
      ver4conv::SetUpSystemFolder(requested, QDir::currentPath().toStdString());
  const ver4conv::DriveTable& drives = system.drives;

  std::unique_ptr<ver4conv::FileSystem> fs = ver4conv::NewNativeFileSystem(drives);
  ver4conv::AppState state;
  ver4conv::QtMessageBoxes boxes;
  std::unique_ptr<ver4conv::Form1> window =
      ver4conv::StartForm1(*fs, state, system.windows_name, drives, boxes);
  if (!window) return 1;
  boxes.set_parent(window.get());
  window->show();
  return app.exec();
}
