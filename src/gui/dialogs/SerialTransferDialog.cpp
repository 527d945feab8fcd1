/*
 * Runs a serial download or upload in a dialog whose port work happens on thread_. openPort must
 * come first: it copies cfg_ and session_ into workCfg_ and workSession_, builds Side on the
 * thread and opens the transfer there, then writes the copies back and enables the action button
 * if opening succeeded. Each press of the action button copies the records again and posts the
 * transfer to the thread; when it returns, finish writes the copies back on the window's thread.
 * Reports from the thread come back through progress_ to this dialog's ProgressSink methods.
 */
#include "SerialTransferDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "QtSerialPort.h"
#include "serial/SerialDownload.h"
#include "serial/SerialUpload.h"
#include "serial/TransferDialogTexts.h"
#include "serial/TransferRows.h"

namespace tarvex {

namespace t = serial::texts;

// Everything that touches the port; created, used and destroyed on the thread.
struct SerialTransferDialog::Side {
  QtSerialPort port;
  SystemClock clock;
  // port and clock are declared above link, so both exist before link is built on them.
  serial::SerialLink link{port, clock};
  // openPort sets only the one of these that matches the dialog's kind.
  std::unique_ptr<serial::SerialDownload> download;
  std::unique_ptr<serial::SerialUpload> upload;
};

namespace {

// The step's done mark.
QPixmap doneMark() {
  // Draws a 16×16 transparent pixmap with an antialiased green check stroke.
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 150, 0), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
  return pm;
}

}  // namespace

// prompter_ and progress_ wrap the caller's prompter and this dialog's own ProgressSink side,
// using the dialog as the window object whose thread receives their calls.
SerialTransferDialog::SerialTransferDialog(Kind kind, Configuration& cfg, SessionState& session, Prompter& prompter,
                                           QWidget* parent)
    : QDialog(parent),
      kind_(kind),
      cfg_(cfg),
      session_(session),
      prompter_(prompter, this),
      progress_(*this, this) {
  const bool down = kind == Kind::Download;
  setWindowTitle(QString::fromUtf8(down ? t::DownloadTitle : t::UploadTitle));
  auto* layout = new QVBoxLayout(this);
  for (QLabel*& line : status_) {
    line = new QLabel;
    line->setMinimumWidth(320);
    layout->addWidget(line);
  }
  status_[0]->setAccessibleName("状态");
  status_[1]->setAccessibleName("进度");
  // Seven rows, each made of an icon and a text held in one box, so that hiding the box hides
  // both.
  for (Row& row : rows_) {
    row.box = new QWidget;
    auto* h = new QHBoxLayout(row.box);
    h->setContentsMargins(0, 0, 0, 0);
    row.icon = new QLabel;
    row.icon->setFixedSize(16, 16);
    row.text = new QLabel;
    h->addWidget(row.icon);
    h->addWidget(row.text, 1);
    layout->addWidget(row.box);
  }
  // Texts until a gateway reports its kind (kinds that keep them see these).
  serial::labelRows(*this, 2, down ? t::DownloadButton : t::UploadButton);
  serial::resetRows(*this);
  layout->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  action_ = new QPushButton(QString::fromUtf8(down ? t::DownloadButton : t::UploadButton));
  leave_ = new QPushButton(QString::fromUtf8(t::LeaveButton));
  // Stays disabled until openPort succeeds.
  action_->setEnabled(false);
  action_->setDefault(true);
  buttons->addWidget(action_);
  buttons->addWidget(leave_);
  layout->addLayout(buttons);
  connect(action_, &QPushButton::clicked, this, &SerialTransferDialog::start);
  connect(leave_, &QPushButton::clicked, this, &SerialTransferDialog::reject);
  setMinimumSize(360, 260);
}

// thread_ is destroyed after this body, and its destructor lets posted tasks run first, so Side is
// deleted on the thread before that thread ends.
SerialTransferDialog::~SerialTransferDialog() {
  // The port closes on its own thread before the thread ends.
  Side* side = side_;
  side_ = nullptr;
  if (side) thread_.post([side] { delete side; });
}

bool SerialTransferDialog::openPort() {
  workCfg_ = cfg_;
  workSession_ = session_;
  bool opened = false;
  // run does not return until the task has finished, so capturing the local opened by reference
  // holds.
  thread_.run([this, &opened] {
    side_ = new Side;
    if (kind_ == Kind::Download) {
      side_->download = std::make_unique<serial::SerialDownload>(workCfg_, workSession_, side_->link, prompter_,
                                                                  progress_);
      opened = side_->download->open();
    } else {
      side_->upload = std::make_unique<serial::SerialUpload>(workCfg_, workSession_, side_->link, prompter_,
                                                              progress_);
      opened = side_->upload->open();
    }
  });
  // The session is always written back. The configuration is written back only for a download; an
  // upload's result instead goes to uploaded_ in finish.
  session_ = workSession_;
  if (kind_ == Kind::Download) cfg_ = workCfg_;
  enabled_ = opened;
  action_->setEnabled(opened);
  return opened;
}

void SerialTransferDialog::start() {
  // Ignores presses while a transfer runs, after openPort failed or left the transfer unable to
  // continue, or before openPort.
  if (busy_ || !enabled_ || !side_) return;
  busy_ = true;
  action_->setEnabled(false);
  leave_->setEnabled(false);
  workCfg_ = cfg_;
  workSession_ = session_;
  // start returns at once, so the results live in shared cells that both the task and the done
  // callback hold, rather than in locals.
  auto completed = std::make_shared<bool>(false);
  auto stillEnabled = std::make_shared<bool>(false);
  // The lambda holds the pointer itself, so the thread never reads the side_ member.
  Side* side = side_;
  thread_.post(
      [side, completed, stillEnabled, down = kind_ == Kind::Download] {
        if (down) {
          *completed = side->download->download();
          *stillEnabled = side->download->canDownload();
        } else {
          *completed = side->upload->upload();
          *stillEnabled = side->upload->canUpload();
        }
      },
      this,
      [this, completed, stillEnabled] {
        // canDownload or canUpload, read after the transfer, decides whether the button is enabled
        // again.
        enabled_ = *stillEnabled;
        finish(*completed);
      });
}

void SerialTransferDialog::finish(bool completed) {
  session_ = workSession_;
  if (kind_ == Kind::Download) cfg_ = workCfg_;
  else if (completed && uploaded_) uploaded_(workCfg_);
  busy_ = false;
  action_->setEnabled(enabled_);
  leave_->setEnabled(true);
  emit transferFinished(completed);
}

// Neither reject nor closeEvent lets the window close while busy_ is set.
void SerialTransferDialog::reject() {
  // "退出" waits until the exchange in hand has ended.
  if (busy_) return;
  QDialog::reject();
}

void SerialTransferDialog::closeEvent(QCloseEvent* event) {
  if (busy_) event->ignore();
  else QDialog::closeEvent(event);
}

QString SerialTransferDialog::statusText(int line) const { return status_[static_cast<size_t>(line)]->text(); }
QString SerialTransferDialog::rowText(int row) const { return rows_[static_cast<size_t>(row)].text->text(); }
bool SerialTransferDialog::rowShown(int row) const { return !rows_[static_cast<size_t>(row)].box->isHidden(); }
bool SerialTransferDialog::rowCompleted(int row) const { return rows_[static_cast<size_t>(row)].done; }

// Indexes outside 0..1 for lines and 0..6 for rows are ignored.
void SerialTransferDialog::statusLine(int line, const std::string& text) {
  if (line >= 0 && line < 2) status_[static_cast<size_t>(line)]->setText(QString::fromStdString(text));
}

void SerialTransferDialog::rowLabel(int row, const std::string& text) {
  if (row >= 0 && row < 7) rows_[static_cast<size_t>(row)].text->setText(QString::fromStdString(text));
}

void SerialTransferDialog::rowVisible(int row, bool visible) {
  if (row < 0 || row >= 7) return;
  Row& r = rows_[static_cast<size_t>(row)];
  r.box->setVisible(visible);
  // Hiding a row also clears its done mark and the spoken "完成", so a row shown again starts
  // unmarked.
  if (!visible) {
    r.done = false;
    r.icon->clear();
    r.text->setAccessibleDescription(QString());
  }
}

void SerialTransferDialog::rowDone(int row) {
  if (row < 0 || row >= 7) return;
  Row& r = rows_[static_cast<size_t>(row)];
  // The mark pixmap is built once, on the first call, and then shared by all rows.
  static const QPixmap mark = doneMark();
  r.done = true;
  r.icon->setPixmap(mark);
  r.text->setAccessibleDescription("完成");
}

}  // namespace tarvex
