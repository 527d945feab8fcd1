/*
 * Asks whether to save the configuration in a three-button question box and maps the clicked
 * button to SaveAnswer. No is the default button, and Escape picks cancel.
 */
#include "SaveConfigPrompt.h"

#include <QMessageBox>
#include <QPushButton>

#include "app/AppTexts.h"

namespace tarvex {

SaveAnswer askSaveConfiguration(QWidget* parent) {
  namespace t = app::texts;
  QMessageBox box(QMessageBox::Question, t::SavePromptTitle, t::SavePromptText, QMessageBox::NoButton, parent);
  box.setObjectName("SaveConfigPrompt");
  box.setAccessibleName(t::SavePromptTitle);
  box.setAccessibleDescription(t::SavePromptText);
  QPushButton* yes = box.addButton(t::SavePromptYes, QMessageBox::YesRole);
  QPushButton* no = box.addButton(t::SavePromptNo, QMessageBox::NoRole);
  QPushButton* cancel = box.addButton(t::SavePromptCancel, QMessageBox::RejectRole);
  box.setDefaultButton(no);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == yes) return SaveAnswer::Yes;
  if (box.clickedButton() == no) return SaveAnswer::No;
  // Any other result, such as a null clickedButton, counts as Cancel.
  return SaveAnswer::Cancel;
}

}  // namespace tarvex
