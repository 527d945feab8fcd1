#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include "CMainFrame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tarvex");
  QApplication::setOrganizationName("Tarvex");

  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addPositionalArgument("file", "配置文件 (*.chg)");
  QCommandLineOption grab("grab", "Save a picture of the main window to PATH and quit.", "PATH");
  parser.addOption(grab);
  parser.process(app);

  tarvex::CMainFrame frame;
  const QStringList files = parser.positionalArguments();
  if (!frame.start(files.isEmpty() ? QString() : files.first())) return 1;
  frame.show();
  if (parser.isSet(grab)) {
    const QString path = parser.value(grab);
    QTimer::singleShot(300, &frame, [&frame, path] {
      frame.grab().save(path);
      QApplication::quit();
    });
  }
  return app.exec();
}
