/*
 * Base dialog for TCP transfers, with download and upload subclasses. onAction disables both
 * buttons, runs the subclass's runAction, then re-enables only exit and leaves the action button
 * to the subclass. A close asked for during the action is kept in leaveLater_ and replayed
 * afterwards. reject asks leave(), which may question the user and send, and closes only when it
 * returns true.
 */
#include "NetTransferDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "net/NetTexts.h"

namespace tarvex {

namespace t = net::texts;

NetTransferDialog::NetTransferDialog(const char* title, const char* prompt, const char* actionText, QWidget* parent)
    : QDialog(parent),
      status_(new QLabel(QString::fromUtf8(prompt), this)),
      action_(new QPushButton(QString::fromUtf8(actionText), this)),
      exit_(new QPushButton(QString::fromUtf8(t::Exit), this)) {
  setWindowTitle(QString::fromUtf8(title));
  status_->setAlignment(Qt::AlignCenter);
  status_->setMinimumHeight(48);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(action_);
  buttons->addWidget(exit_);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(status_, 1);
  layout->addLayout(buttons);
  resize(300, 130);
  action_->setDefault(true);
  connect(action_, &QPushButton::clicked, this, &NetTransferDialog::onAction);
  connect(exit_, &QPushButton::clicked, this, &NetTransferDialog::reject);
}

void NetTransferDialog::statusLine(int line, const std::string& text) {
  if (line == 0) status_->setText(QString::fromStdString(text));
}

void NetTransferDialog::onAction() {
  // Clicks queued during a wait inside runAction arrive while busy_ is still set and are ignored
  // here.
  if (busy_) return;
  busy_ = true;
  action_->setEnabled(false);
  exit_->setEnabled(false);
  runAction();
  busy_ = false;
  // The action button is re-enabled by runAction itself.
  exit_->setEnabled(true);
  if (leaveLater_) {
    leaveLater_ = false;
    reject();
  }
}

void NetTransferDialog::reject() {
  if (busy_) {
    leaveLater_ = true;
    return;
  }
  // The restart question and its send: no second close in between.
  busy_ = true;
  // When leave() returns false the dialog stays open, and a pending close is cleared either way.
  const bool left = leave();
  busy_ = false;
  leaveLater_ = false;
  if (left) QDialog::reject();
}

CNetDownloadDlg::CNetDownloadDlg(Configuration& cfg, SessionState& session, Prompter& prompter, QWidget* parent)
    : NetTransferDialog(t::DownloadTitle, t::DownloadPrompt, t::DownloadButton, parent),
      download_(socket_, cfg, session, prompter, *this, net::tcpPreChecks()) {}

void CNetDownloadDlg::runAction() {
  download_.download();
  // "下载" stays off once the gateway has the configuration.
  actionButton()->setEnabled(!download_.downloaded());
}

// download_.exit() decides whether the dialog may close.
bool CNetDownloadDlg::leave() { return download_.exit(); }

CNetUploadDlg::CNetUploadDlg(const Configuration& cfg, const SessionState& session, Prompter& prompter,
                             Uploaded uploaded, QWidget* parent)
    : NetTransferDialog(t::UploadTitle, t::UploadPrompt, t::UploadButton, parent),
      cfg_(cfg),
      session_(session),
      prompter_(prompter),
      uploaded_(std::move(uploaded)) {}

void CNetUploadDlg::runAction() {
  // Decoded into a copy: only a whole reply replaces the document.
  Configuration received = cfg_;
  // uploaded_ may be empty; a successful upload then changes nothing outside the copy.
  if (net::netUpload(socket_, received, session_, prompter_, *this, clock_) && uploaded_) uploaded_(received);
  // Re-enabled after success too, so an upload can be repeated.
  actionButton()->setEnabled(true);
}

}  // namespace tarvex
