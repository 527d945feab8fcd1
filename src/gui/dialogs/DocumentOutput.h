#pragma once

#include <QString>
#include <functional>

#include "config/Configuration.h"
#include "prompt/Prompter.h"

class QWidget;

namespace tarvex {

// "文挡输出(&O)": asks for the workbook's path, fills the template through the
// core and opens the result with the desktop's spreadsheet program.
struct DocumentOutput {
  // Asks for the path; empty when the user cancelled.
  std::function<QString(QWidget*)> askPath = askWorkbookPath;
  // Opens the written workbook; false when this desktop cannot.
  std::function<bool(const QString&)> open = openWithDesktop;
  // Folder of the templates.
  QString templateDir;

  DocumentOutput();
  // True when a workbook was written.
  bool run(const Configuration& cfg, Prompter& prompter, QWidget* parent) const;

  static QString askWorkbookPath(QWidget* parent);
  static bool openWithDesktop(const QString& path);
};

}  // namespace tarvex
