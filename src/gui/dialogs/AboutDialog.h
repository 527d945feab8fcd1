#pragma once

#include <QDialog>

namespace tarvex {

// "关于": the program's name, its version and a link to the manual.
class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  AboutDialog(const QString& manualPath, QWidget* parent = nullptr);
};

}  // namespace tarvex
