#pragma once

#include <QDialog>
#include <QTimer>
#include <memory>
#include <optional>

#include "NetTransferDialogWaits.h"
#include "QtSerialPort.h"
#include "config/SessionState.h"
#include "debug/DebugMonitor.h"
#include "prompt/Prompter.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace tarvex {

// "调试": draws the core's monitor and forwards the timer and the buttons.
// Over Ethernet the tick waits for its record on the event loop (same 1000 ms
// limit, one record per tick with its acknowledgement), so the window paints,
// moves and answers "退出" while the gateway is quiet.
class CDebugDlg : public QDialog, private DebugMonitorView {
  Q_OBJECT
 public:
  // No variant: an empty list without columns and no traffic.
  CDebugDlg(std::optional<DebugVariant> variant, SessionState& session, Prompter& prompter,
            QWidget* parent = nullptr);
  ~CDebugDlg() override;

  // Opens the transport; false when the dialog is to close at once.
  bool startMonitor();

  QTreeWidget* list() const { return list_; }
  QLineEdit* addressEdit() const { return address_; }
  QLineEdit* dataEdit() const { return data_; }
  QPushButton* sendButton() const { return send_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* pauseButton() const { return pause_; }
  const DebugMonitor* monitor() const { return monitor_.get(); }

 protected:
  void reject() override;

 private:
  DebugMonitorView& view() { return *this; }
  void clearRows() override;
  void addRow(const std::vector<std::string>& columns) override;

  void armTick();
  void onTimer();
  void onDatagram();
  void runTick();
  void onSend();
  void finishSend();
  void onSave();
  void onPause();
  void stopTicking();
  void updateButtons();

  LoopDatagramSocket socket_;
  QtSerialPort port_;
  LoopClock clock_;
  std::unique_ptr<DebugMonitor> monitor_;
  QTimer timer_;
  QTimer quiet_;
  // What the record that arrives next is for.
  enum class Awaiting { Nothing, Tick, Send } awaiting_ = Awaiting::Nothing;
  bool busy_ = false;
  bool closeLater_ = false;
  bool quit_ = false;

  QTreeWidget* list_;
  QLineEdit* address_;
  QLineEdit* data_;
  QPushButton* send_;
  QPushButton* save_;
  QPushButton* pause_;
};

}  // namespace tarvex
