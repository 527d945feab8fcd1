/*
 * Declares the Ethernet settings dialog. It builds its net::EthernetSettings from the caller's
 * GatewaySelection and exposes its checkbox, address field and OK button.
 */
#pragma once

#include <QDialog>

#include "config/SessionState.h"
#include "net/EthernetSettings.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tarvex {

// "以太网配置": the search list or a typed gateway address.
class CEthernetDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CEthernetDlg(GatewaySelection& selection, QWidget* parent = nullptr);

  QCheckBox* useSearchBox() const { return useSearch_; }
  QLineEdit* addressEdit() const { return address_; }
  QPushButton* okButton() const { return ok_; }

  // Does nothing while OK is disabled.
  void accept() override;
  void reject() override;

 private:
  void onUseSearchClicked(bool checked);
  void updateOk();

  net::EthernetSettings settings_;
  QCheckBox* useSearch_;
  QLineEdit* address_;
  QPushButton* ok_;
};

}  // namespace tarvex
