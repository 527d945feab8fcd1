#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstring>

#include "CMainFrame.h"
#include "TarvexVersion.h"

int main(int argc, char** argv) {
  // Answered before QApplication, which needs a display that a packaging check may not have.
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::puts("tarvex " TARVEX_VERSION);
      return 0;
    }
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tarvex");
  QApplication::setOrganizationName("Tarvex");

  // Every caption of the tool is Chinese, so Qt's own dialogs (file choosers,
  // standard buttons) speak it too; without the package they stay English.
  QTranslator qtTranslator;
  if (qtTranslator.load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTranslator);

  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addOption(QCommandLineOption("version", "显示程序名和版本后退出"));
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
