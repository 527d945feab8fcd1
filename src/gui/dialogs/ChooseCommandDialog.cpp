/*
 * Lists every entry of kFunctionCodes in order, so a list row equals an index into that table. A
 * double click or Enter calls pick, which accepts only polled codes and records their index.
 */
#include "ChooseCommandDialog.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "config/FunctionCodes.h"
#include "tree/TreeShape.h"

namespace tarvex {

ChooseCommandDialog::ChooseCommandDialog(QWidget* parent) : QDialog(parent), list_(new QListWidget(this)) {
  setWindowTitle(kChooseCommandTitle);
  setAccessibleName(kChooseCommandTitle);
  list_->setAccessibleName(kChooseCommandTitle);
  for (const FunctionCode& c : kFunctionCodes) {
    auto* item = new QListWidgetItem(QString::fromStdString(c.choiceText()), list_);
    item->setData(Qt::AccessibleTextRole, item->text());
  }
  // Starting on the first row lets Enter work at once, without a click.
  list_->setCurrentRow(0);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { pick(list_->row(item)); });
  // Enter picks like a double click, so the keyboard alone can add a command.
  connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { pick(list_->row(item)); });
  resize(260, 330);
}

void ChooseCommandDialog::pick(int row) {
  if (row < 0 || row >= static_cast<int>(kFunctionCodes.size())) return;
  // A code that is not polled is ignored: the dialog stays open and picked_ keeps its value.
  if (!kFunctionCodes[static_cast<size_t>(row)].polled()) return;
  picked_ = row;
  accept();
}

}  // namespace tarvex
