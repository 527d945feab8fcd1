/*
 * Edits a SerialSettings record through five combo boxes in a form. The constructor fills them
 * from settingsLists() and settingsSelection(). accept passes the port text and the other four
 * indexes to confirmSettings before closing. confirmSerialSettingsOnce shows the dialog only while
 * SettingsConfirmed is false, and sets it afterwards whatever the answer.
 */
#include "SerialSettingsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "serial/SerialSettingsChoice.h"

namespace tarvex {

SerialSettingsDialog::SerialSettingsDialog(SerialSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
  setWindowTitle(QString::fromUtf8(serial::SettingsTitle));
  auto* form = new QFormLayout(this);
  const auto selection = serial::settingsSelection(settings);
  // List 0 is the port: it is filled from the settings' port names rather than the definition's
  // entries, and with NoInsert a typed path stays in the edit text without being added as an item.
  for (size_t i = 0; i < lists_.size(); ++i) {
    const serial::SettingsList& def = serial::settingsLists()[i];
    auto* box = new QComboBox;
    if (i == 0) {
      box->setEditable(true);
      box->setInsertPolicy(QComboBox::NoInsert);
      for (const std::string& name : settings.SerialPortNames) box->addItem(QString::fromStdString(name));
    } else {
      for (const char* entry : def.entries) box->addItem(QString::fromUtf8(entry));
    }
    // A stored index past the list's end selects nothing. Example: index 3 with two ports gives
    // -1.
    box->setCurrentIndex(selection[i] < box->count() ? selection[i] : -1);
    box->setMinimumContentsLength(i == 0 ? 16 : 8);
    const QString caption = QString::fromUtf8(def.caption);
    box->setAccessibleName(caption.trimmed());
    // The typed port path is read out under the list's caption too.
    if (box->lineEdit()) box->lineEdit()->setAccessibleName(caption.trimmed());
    auto* label = new QLabel(caption);
    // The buddy lets the caption's mnemonic move focus to its box.
    label->setBuddy(box);
    form->addRow(label, box);
    lists_[i] = box;
  }
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(QString::fromUtf8(serial::SettingsOk), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QString::fromUtf8(serial::SettingsCancel), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

void SerialSettingsDialog::accept() {
  // The port is read as trimmed text, so a typed path counts; the other lists pass their index,
  // which is -1 when nothing is chosen.
  serial::confirmSettings(settings_, lists_[0]->currentText().trimmed().toStdString(), lists_[1]->currentIndex(),
                          lists_[2]->currentIndex(), lists_[3]->currentIndex(), lists_[4]->currentIndex());
  QDialog::accept();
}

void confirmSerialSettingsOnce(SerialSettings& settings, QWidget* parent) {
  if (settings.SettingsConfirmed) return;
  SerialSettingsDialog dialog(settings, parent);
  dialog.exec();
  // Set even after a cancel, so the dialog appears at most once per run.
  settings.SettingsConfirmed = true;
}

}  // namespace tarvex
