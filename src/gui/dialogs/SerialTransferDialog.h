#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "TransferThread.h"
#include "config/Configuration.h"
#include "config/SessionState.h"
#include "prompt/Prompter.h"

class QLabel;
class QPushButton;

namespace tarvex {

// The serial "下载配置" and "上载配置" dialogs. The core sequence runs on a
// thread of the dialog's own, over copies of the configuration and session
// values that are written back when a step ends, so the window never waits
// for the gateway and nothing reads the records while they are being changed.
class SerialTransferDialog : public QDialog, private ProgressSink {
  Q_OBJECT
 public:
  enum class Kind { Download, Upload };
  SerialTransferDialog(Kind kind, Configuration& cfg, SessionState& session, Prompter& prompter,
                       QWidget* parent = nullptr);
  ~SerialTransferDialog() override;

  // After a successful upload: the uploaded configuration becomes the
  // document (the frame starts a new one with it).
  void setUploadedHandler(std::function<void(Configuration)> handler) { uploaded_ = std::move(handler); }

  // Dialog initialisation (checks, port); false when the dialog is not to be shown.
  bool openPort();

  QPushButton* actionButton() const { return action_; }
  QPushButton* leaveButton() const { return leave_; }
  bool busy() const { return busy_; }
  QString statusText(int line) const;
  QString rowText(int row) const;
  bool rowShown(int row) const;
  bool rowCompleted(int row) const;

  void reject() override;

 signals:
  // A press of "下载"/"上载" ran to its end (completed or stopped).
  void transferFinished(bool completed);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Side;
  void start();
  void finish(bool completed);
  // ProgressSink, on the window's thread.
  void statusLine(int line, const std::string& text) override;
  void rowLabel(int row, const std::string& text) override;
  void rowVisible(int row, bool visible) override;
  void rowDone(int row) override;

  Kind kind_;
  Configuration& cfg_;
  SessionState& session_;
  Configuration workCfg_;
  SessionState workSession_;
  WindowThreadPrompter prompter_;
  WindowThreadProgress progress_;
  std::function<void(Configuration)> uploaded_;
  TransferThread thread_;
  Side* side_ = nullptr;  // lives on the thread
  bool busy_ = false;
  bool enabled_ = false;
  std::array<QLabel*, 2> status_{};
  struct Row {
    QWidget* box;
    QLabel* icon;
    QLabel* text;
    bool done = false;
  };
  std::array<Row, 7> rows_{};
  QPushButton* action_;
  QPushButton* leave_;
};

}  // namespace tarvex
