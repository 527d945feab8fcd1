#pragma once

#include <QDialog>
#include <functional>

#include "NetTransferDialogWaits.h"
#include "config/Configuration.h"
#include "config/SessionState.h"
#include "net/NetTransfer.h"
#include "prompt/Prompter.h"

class QLabel;
class QPushButton;

namespace tarvex {

// What the TCP dialogs share: a static text, an action button and "退出".
// The network is awaited with the window painting; a close asked for while
// the gateway is being talked to follows once the step is over.
class NetTransferDialog : public QDialog, protected ProgressSink {
  Q_OBJECT
 public:
  QLabel* statusLabel() const { return status_; }
  QPushButton* actionButton() const { return action_; }
  QPushButton* exitButton() const { return exit_; }

 protected:
  NetTransferDialog(const char* title, const char* prompt, const char* actionText, QWidget* parent);
  void statusLine(int line, const std::string& text) override;
  void reject() override;
  // "退出" and the close box; false keeps the dialog open.
  virtual bool leave() { return true; }
  virtual void runAction() = 0;

 private:
  void onAction();
  QLabel* status_;
  QPushButton* action_;
  QPushButton* exit_;
  bool busy_ = false;
  bool leaveLater_ = false;
};

// "下载配置" over TCP.
class CNetDownloadDlg : public NetTransferDialog {
  Q_OBJECT
 public:
  CNetDownloadDlg(Configuration& cfg, SessionState& session, Prompter& prompter, QWidget* parent = nullptr);
  bool downloaded() const { return download_.downloaded(); }

 protected:
  void runAction() override;
  bool leave() override;

 private:
  LoopStreamSocket socket_;
  net::NetDownload download_;
};

// "上载配置" over TCP. uploaded receives the gateway's configuration; the
// document is left alone by a failed upload.
class CNetUploadDlg : public NetTransferDialog {
  Q_OBJECT
 public:
  using Uploaded = std::function<void(const Configuration&)>;
  CNetUploadDlg(const Configuration& cfg, const SessionState& session, Prompter& prompter, Uploaded uploaded,
                QWidget* parent = nullptr);

 protected:
  void runAction() override;

 private:
  const Configuration& cfg_;
  const SessionState& session_;
  Prompter& prompter_;
  Uploaded uploaded_;
  LoopStreamSocket socket_;
  LoopClock clock_;
};

}  // namespace tarvex
