/*
 * Builds the debug window around a serial or Ethernet DebugMonitor chosen by the variant, and
 * serves as that monitor's view through clearRows and addRow. A single-shot timer_ paces the ticks
 * at the monitor's interval. Over Ethernet, when no datagram is queued, awaiting_ records what the
 * next record is for and quiet_ is armed, so either datagramArrived or quiet_'s timeout resumes
 * the tick or the pending send. busy_ covers each monitor call, and a close asked for meanwhile is
 * kept in closeLater_ and carried out when the call returns. Nothing ticks until startMonitor is
 * called after construction.
 */
#include "DebugDialog.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "debug/DebugRow.h"
#include "debug/DebugTexts.h"
#include "debug/EthernetDebugMonitor.h"
#include "debug/MemoryWrite.h"
#include "debug/SerialDebugMonitor.h"
#include "net/DeviceSearch.h"

namespace tarvex {

namespace t = debug::texts;

// Without a variant monitor_ stays null, so startMonitor arms no timer and the buttons keep their
// first captions.
CDebugDlg::CDebugDlg(std::optional<DebugVariant> variant, SessionState& session, Prompter& prompter,
                     QWidget* parent)
    : QDialog(parent),
      list_(new QTreeWidget(this)),
      address_(new QLineEdit(QString::fromUtf8(kInitialAddressText), this)),
      data_(new QLineEdit(QString::fromUtf8(kInitialDataText), this)),
      send_(new QPushButton(QString::fromUtf8(t::Send), this)),
      save_(new QPushButton(this)),
      pause_(new QPushButton(this)) {
  setWindowTitle(QString::fromUtf8(t::Title));
  if (variant == DebugVariant::Serial) {
    // The monitor is handed port_ and clock_, which the class declares before monitor_, so they
    // are built before it and destroyed after it.
    monitor_ = std::make_unique<SerialDebugMonitor>(port_, debugPortName(session.Serial), prompter, view(), clock_);
  } else if (variant == DebugVariant::Ethernet) {
    const std::string target = session.Gateway.TargetIp;
    socket_.setWaiting(false);  // the dialog waits for the record itself
    monitor_ = std::make_unique<EthernetDebugMonitor>(socket_, target, prompter, view(), clock_,
                                                      net::searchLocalAddress(target));
  }

  list_->setRootIsDecorated(false);
  list_->setAllColumnsShowFocus(true);
  list_->setUniformRowHeights(true);
  list_->setStyleSheet("QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }");
  if (variant) {
    const auto columns = debugColumns(*variant);
    QStringList headings;
    for (const DebugColumn& c : columns) headings << QString::fromUtf8(c.heading);
    list_->setHeaderLabels(headings);
    for (int i = 0; i < int(columns.size()); ++i) {
      list_->setColumnWidth(i, columns[size_t(i)].width);
      list_->headerItem()->setTextAlignment(i, Qt::AlignCenter);
    }
  } else {
    // With no columns, addRow's alignment loop over columnCount does nothing.
    list_->setColumnCount(0);
    list_->setHeaderHidden(true);
  }

  auto* exit = new QPushButton(QString::fromUtf8(t::Exit), this);
  auto* edits = new QGridLayout;
  // Each edit carries its caption, for the reader and for the label's focus.
  auto* addressLabel = new QLabel(QString::fromUtf8(t::AddressLabel), this);
  auto* dataLabel = new QLabel(QString::fromUtf8(t::DataLabel), this);
  addressLabel->setBuddy(address_);
  dataLabel->setBuddy(data_);
  address_->setAccessibleName(addressLabel->text());
  data_->setAccessibleName(dataLabel->text());
  list_->setAccessibleName(QString::fromUtf8(t::Title));
  edits->addWidget(addressLabel, 0, 0);
  edits->addWidget(address_, 0, 1);
  edits->addWidget(dataLabel, 1, 0);
  edits->addWidget(data_, 1, 1);
  edits->addWidget(send_, 0, 2, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addLayout(edits, 1);
  buttons->addSpacing(24);
  buttons->addWidget(save_);
  buttons->addWidget(pause_);
  buttons->addWidget(exit);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  resize(680, 460);

  connect(send_, &QPushButton::clicked, this, &CDebugDlg::onSend);
  connect(save_, &QPushButton::clicked, this, &CDebugDlg::onSave);
  connect(pause_, &QPushButton::clicked, this, &CDebugDlg::onPause);
  connect(exit, &QPushButton::clicked, this, &CDebugDlg::reject);
  // Single-shot and rearmed by armTick only after a tick or send ends, so a slow tick never
  // overlaps the next one.
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &CDebugDlg::onTimer);
  quiet_.setSingleShot(true);
  // quiet_ bounds the wait for a record; its timeout runs runTick just as an arriving record
  // would.
  quiet_.setInterval(kDebugReceiveTimeoutMs);
  connect(&quiet_, &QTimer::timeout, this, &CDebugDlg::runTick);
  // Fires on every readyRead; onDatagram acts only when awaiting_ says a record is expected.
  connect(&socket_, &LoopDatagramSocket::datagramArrived, this, &CDebugDlg::onDatagram);
  updateButtons();
}

// The port and the save file close with their owners.
CDebugDlg::~CDebugDlg() = default;

bool CDebugDlg::startMonitor() {
  // Without a monitor there is nothing to open, and the empty dialog stays.
  if (!monitor_) return true;
  const bool opened = monitor_->open();
  // A transport that cannot run closes the dialog; over Ethernet the
  // failures are silent and the dialog stays.
  if (!opened && monitor_->timerIntervalMs() == 0) return false;
  // Also reached after a failed open whose interval is non-zero, so ticking starts anyway.
  armTick();
  return true;
}

void CDebugDlg::clearRows() { list_->clear(); }

void CDebugDlg::addRow(const std::vector<std::string>& columns) {
  QStringList texts;
  for (const std::string& c : columns) texts << QString::fromStdString(c);
  auto* item = new QTreeWidgetItem(list_, texts);
  for (int i = 0; i < list_->columnCount(); ++i) item->setTextAlignment(i, Qt::AlignCenter);
  // Keeps the newest row in view.
  list_->scrollToItem(item);
}

void CDebugDlg::armTick() {
  // After quit_ no timer is started, so no tick follows monitor_->quit().
  if (quit_ || !monitor_) return;
  const int interval = monitor_->timerIntervalMs();
  if (interval > 0) timer_.start(interval);
}

void CDebugDlg::onTimer() {
  // A timeout during a monitor call is dropped; that call rearms the timer when it returns.
  if (busy_ || quit_) return;
  // Serial ticks at once. Ethernet ticks at once only if a record is already queued. Otherwise it
  // waits up to quiet_'s interval, so the monitor's non-waiting receive finds the record there.
  if (monitor_->variant() == DebugVariant::Serial || socket_.hasPendingDatagram()) {
    runTick();
    return;
  }
  awaiting_ = Awaiting::Tick;
  quiet_.start();
}

void CDebugDlg::onDatagram() {
  // The datagram stays queued in the socket for the next tick's receive.
  if (awaiting_ == Awaiting::Nothing) return;  // kept for the next tick
  quiet_.stop();
  if (awaiting_ == Awaiting::Tick) runTick();
  else finishSend();
}

void CDebugDlg::runTick() {
  // quiet_ ran out while a send was waiting for its record: the send goes ahead without it.
  if (awaiting_ == Awaiting::Send) {
    finishSend();
    return;
  }
  awaiting_ = Awaiting::Nothing;
  // busy_ makes reject, onTimer and onSend defer while the monitor runs.
  busy_ = true;
  monitor_->tick();
  busy_ = false;
  // A close asked for during the tick is done now, and no further tick is armed.
  if (closeLater_) {
    reject();
    return;
  }
  armTick();
}

void CDebugDlg::stopTicking() {
  timer_.stop();
  quiet_.stop();
  awaiting_ = Awaiting::Nothing;
}

void CDebugDlg::onSend() {
  if (!monitor_ || busy_ || awaiting_ == Awaiting::Send) return;
  // Stops ticking so that a tick cannot take the record this send waits for.
  stopTicking();
  send_->setEnabled(false);
  // A valid write over Ethernet rides on the next record: it is awaited here,
  // not inside the monitor.
  const bool valid = parseMemoryWrite(address_->text().toStdString(), data_->text().toStdString()).write.has_value();
  // Serial, an unparsable write or an already queued record all go straight to finishSend.
  if (monitor_->variant() == DebugVariant::Ethernet && valid && !socket_.hasPendingDatagram()) {
    awaiting_ = Awaiting::Send;
    quiet_.start();
    return;
  }
  finishSend();
}

void CDebugDlg::finishSend() {
  awaiting_ = Awaiting::Nothing;
  busy_ = true;
  // The edits are read again here, when the send actually runs.
  monitor_->send(address_->text().toStdString(), data_->text().toStdString());
  busy_ = false;
  send_->setEnabled(true);
  if (closeLater_) {
    reject();
    return;
  }
  // Restarts the ticking that onSend stopped.
  armTick();
}

void CDebugDlg::onSave() {
  if (!monitor_) return;
  monitor_->toggleSaving([this] {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QString::fromUtf8(t::SaveExtension));
    // An empty string stands for a cancelled dialog or no file chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
    return dialog.selectedFiles().first().toStdString();
  });
  // The captions follow the monitor's saving and pause state.
  updateButtons();
}

void CDebugDlg::onPause() {
  if (!monitor_) return;
  monitor_->togglePause();
  updateButtons();
}

void CDebugDlg::updateButtons() {
  // Without a monitor the buttons keep their first captions.
  save_->setText(QString::fromUtf8(monitor_ ? monitor_->saveButtonText() : t::SaveButton));
  pause_->setText(QString::fromUtf8(monitor_ ? monitor_->pauseButtonText() : t::PauseButton));
}

void CDebugDlg::reject() {
  // A close during a monitor call is deferred until runTick or finishSend returns.
  if (busy_) {
    closeLater_ = true;
    return;
  }
  closeLater_ = false;
  stopTicking();
  // quit_ lets monitor_->quit() run at most once. busy_ around it turns a second reject during the
  // call into closeLater_ only.
  if (monitor_ && !quit_) {
    quit_ = true;
    busy_ = true;
    monitor_->quit();
    busy_ = false;
  }
  QDialog::reject();
}

}  // namespace tarvex
