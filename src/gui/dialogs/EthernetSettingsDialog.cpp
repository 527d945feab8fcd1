/*
 * Dialog over net::EthernetSettings that picks either the gateway search list or a typed address.
 * The checkbox and the field mirror the settings object after each change. OK is enabled only
 * while searching or when net::acceptableAddress passes. A validator holds the field to inputs the
 * core classes as empty, partial or complete. accept passes the typed text to settings_.accept,
 * and reject calls settings_.cancel.
 */
#include "EthernetSettingsDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include "net/NetTexts.h"

namespace tarvex {

namespace t = net::texts;

namespace {

// The dotted-address rule of the core, as the field's validator.
class DottedAddressValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Empty and partial inputs are Intermediate so typing can go on, a complete address is
  // Acceptable, and an invalid one refuses the keystroke. The cursor position is not used.
  State validate(QString& input, int&) const override {
    switch (net::addressInput(input.toStdString())) {
      case net::AddressInput::Empty:
      case net::AddressInput::Partial: return Intermediate;
      case net::AddressInput::Complete: return Acceptable;
      case net::AddressInput::Invalid: break;
    }
    return Invalid;
  }
};

}  // namespace

CEthernetDlg::CEthernetDlg(GatewaySelection& selection, QWidget* parent)
    : QDialog(parent),
      settings_(selection),
      useSearch_(new QCheckBox(QString::fromUtf8(t::UseSearch), this)),
      address_(new QLineEdit(this)),
      ok_(new QPushButton(QString::fromUtf8(t::Ok), this)) {
  setWindowTitle(QString::fromUtf8(t::EthernetTitle));
  // The validator is parented to the field and lives as long as it does.
  address_->setValidator(new DottedAddressValidator(address_));
  address_->setPlaceholderText("0.0.0.0");
  address_->setAccessibleName(QString::fromUtf8(t::AddressLabel));
  auto* cancel = new QPushButton(QString::fromUtf8(t::Cancel), this);

  auto* form = new QGridLayout;
  form->addWidget(useSearch_, 0, 0, 1, 2);
  form->addWidget(new QLabel(QString::fromUtf8(t::AddressLabel), this), 1, 0);
  form->addWidget(address_, 1, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(form, 1);
  layout->addLayout(buttons);
  ok_->setDefault(true);

  connect(useSearch_, &QCheckBox::clicked, this, &CEthernetDlg::onUseSearchClicked);
  connect(address_, &QLineEdit::textChanged, this, &CEthernetDlg::updateOk);
  connect(ok_, &QPushButton::clicked, this, &CEthernetDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CEthernetDlg::reject);

  // Every opening starts from the search list, whatever was chosen before.
  settings_.open();
  // The widgets take their state from settings_ after open().
  useSearch_->setChecked(settings_.useSearch());
  address_->setEnabled(settings_.addressEnabled());
  updateOk();
}

void CEthernetDlg::onUseSearchClicked(bool checked) {
  settings_.setUseSearch(checked);
  // The address field is enabled or disabled as the settings object decides for the new choice.
  address_->setEnabled(settings_.addressEnabled());
  updateOk();
}

void CEthernetDlg::updateOk() {
  // Searching needs no address. Otherwise only an acceptable address enables OK.
  ok_->setEnabled(settings_.useSearch() || net::acceptableAddress(address_->text().toStdString()));
}

void CEthernetDlg::accept() {
  if (!ok_->isEnabled()) return;  // Enter on a half-typed address
  settings_.accept(address_->text().toStdString());
  QDialog::accept();
}

void CEthernetDlg::reject() {
  // Cancel and the close box both undo the choice through settings_.cancel().
  settings_.cancel();
  QDialog::reject();
}

}  // namespace tarvex
