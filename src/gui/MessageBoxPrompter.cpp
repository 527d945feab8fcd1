/*
 * Answers the Prompter calls with modal QMessageBox dialogs parented to the given widget. Each
 * question returns true only for Yes or Ok; any other result is false.
 */
#include "MessageBoxPrompter.h"

#include <QMessageBox>

namespace tarvex {

void MessageBoxPrompter::message(const std::string& text) {
  QMessageBox::information(parent_, "Tarvex", QString::fromStdString(text));
}

bool MessageBoxPrompter::askYesNo(const std::string& text) {
  return QMessageBox::question(parent_, "Tarvex", QString::fromStdString(text),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool MessageBoxPrompter::askOkCancel(const std::string& text) {
  return QMessageBox::question(parent_, "Tarvex", QString::fromStdString(text),
                               QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

}  // namespace tarvex
