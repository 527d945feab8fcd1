#pragma once

#include <QDialog>
#include <array>

#include "config/SessionState.h"

class QComboBox;

namespace tarvex {

// "串口配置": port, baud, parity, data bits and stop bits for the run. The
// port list is editable, so a device path (a pseudo-terminal) can be typed.
class SerialSettingsDialog : public QDialog {
  Q_OBJECT
 public:
  SerialSettingsDialog(SerialSettings& settings, QWidget* parent = nullptr);
  // List 0..4 in the order of the dialog.
  QComboBox* list(int i) const { return lists_[static_cast<size_t>(i)]; }
  void accept() override;

 private:
  SerialSettings& settings_;
  std::array<QComboBox*, 5> lists_{};
};

// The serial transfers and the debug monitor show the dialog once per run,
// before they start, while the settings were never confirmed.
void confirmSerialSettingsOnce(SerialSettings& settings, QWidget* parent);

}  // namespace tarvex
