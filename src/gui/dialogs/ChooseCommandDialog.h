#pragma once

#include <QDialog>

class QListWidget;

namespace tarvex {

// "选择命令": the 14 Modbus function codes. A double click (or Enter) on a
// supported entry closes the dialog; on an unsupported one nothing happens.
class ChooseCommandDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ChooseCommandDialog(QWidget* parent = nullptr);
  // Index into kFunctionCodes of the picked entry; -1 when none was picked.
  int picked() const { return picked_; }
  QListWidget* list() const { return list_; }

 private:
  void pick(int row);

  QListWidget* list_;
  int picked_ = -1;
};

}  // namespace tarvex
