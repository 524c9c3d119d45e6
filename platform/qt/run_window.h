#pragma once
// The last steps of a program's main: load the main window, end quietly when its start-up
// refused to go on, otherwise show it and run the event loop.  The window is deleted before
// the application object.
#include <QApplication>
#include <memory>

namespace plat::qt {

template <class Window>
int runMainWindow(QApplication& app, std::unique_ptr<Window> window) {
  window->load();
  if (!window->started()) return 0;
  window->show();
  return app.exec();
}

}  // namespace plat::qt
