/*
 * Shows a device search as a dialog. The constructor builds the list, the progress bar and the
 * buttons, then schedules start, which opens the search; after that a single-shot timer drives
 * tick for as long as the search reports its timer running. Each network step goes through
 * runStep, which marks the dialog busy so that a cancel asked for meanwhile is carried out only
 * after the step. Every step, refresh and row click ends in showState, which copies the status
 * text, progress and button states from search_ and re-arms the timer.
 */
#include "SearchDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "net/EthernetFrame.h"
#include "net/NetTexts.h"

namespace tarvex {

namespace t = net::texts;

// search_ is built on socket_, which the header declares before search_, so the socket already
// exists when the search receives it.
CSearchDlg::CSearchDlg(SessionState& session, QWidget* parent)
    : QDialog(parent),
      search_(socket_, session),
      list_(new QTreeWidget(this)),
      progress_(new QProgressBar(this)),
      status_(new QLabel(QString::fromUtf8(t::Searching), this)),
      login_(new QPushButton(QString::fromUtf8(t::Login), this)),
      refresh_(new QPushButton(QString::fromUtf8(t::Refresh), this)),
      cancel_(new QPushButton(QString::fromUtf8(t::Cancel), this)) {
  setWindowTitle(QString::fromUtf8(t::SearchTitle));
  list_->setRootIsDecorated(false);
  list_->setAllColumnsShowFocus(true);
  list_->setUniformRowHeights(true);
  // The column count, headings and widths all come from the one kSearchColumns table, so they
  // always agree.
  list_->setColumnCount(int(net::kSearchColumns.size()));
  QStringList headings;
  for (const auto& c : net::kSearchColumns) headings << QString::fromUtf8(c.heading);
  list_->setHeaderLabels(headings);
  for (int i = 0; i < int(net::kSearchColumns.size()); ++i) {
    list_->setColumnWidth(i, net::kSearchColumns[size_t(i)].width);
    list_->headerItem()->setTextAlignment(i, Qt::AlignCenter);
  }
  // The item borders draw grid lines between cells and rows.
  list_->setStyleSheet("QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }");
  progress_->setRange(0, 100);
  progress_->setValue(0);
  progress_->setTextVisible(false);
  list_->setAccessibleName(QString::fromUtf8(t::SearchTitle));
  progress_->setAccessibleName(QString::fromUtf8(t::Searching));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(status_, 1);
  buttons->addWidget(login_);
  buttons->addWidget(refresh_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addWidget(progress_);
  layout->addLayout(buttons);
  resize(620, 300);

  // Both buttons stay disabled until showState reads the search's own flags.
  login_->setEnabled(false);
  refresh_->setEnabled(false);
  login_->setDefault(true);
  connect(login_, &QPushButton::clicked, this, &QDialog::accept);
  connect(refresh_, &QPushButton::clicked, this, &CSearchDlg::onRefresh);
  connect(cancel_, &QPushButton::clicked, this, &CSearchDlg::reject);
  connect(list_, &QTreeWidget::itemClicked, this, &CSearchDlg::onRowClicked);
  // Arrow keys and Enter pick a row as a click does; Enter then reaches "登陆".
  connect(list_, &QTreeWidget::itemActivated, this, &CSearchDlg::onRowClicked);
  // fillList's setCurrentItem selects the row the search already holds, so this check keeps that
  // selection from reaching clickRow a second time; only a different row is forwarded.
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] {
    const QList<QTreeWidgetItem*> picked = list_->selectedItems();
    if (!picked.isEmpty() && list_->indexOfTopLevelItem(picked.first()) != search_.selectedIndex())
      onRowClicked(picked.first());
  });
  // One tick at a time: the next is armed once the last one is over.
  timer_.setSingleShot(true);
  timer_.setInterval(net::kSearchTickMs);
  connect(&timer_, &QTimer::timeout, this, &CSearchDlg::onTick);
  // Direct mode asks at once; the window is on screen first.
  QTimer::singleShot(0, this, &CSearchDlg::start);
}

// busy_ is true only while step runs, so reject sees it and defers itself; a deferred close
// happens after the state is shown.
void CSearchDlg::runStep(const std::function<void()>& step) {
  busy_ = true;
  step();
  busy_ = false;
  showState();
  if (rejectLater_) {
    rejectLater_ = false;
    QDialog::reject();
  }
}

void CSearchDlg::start() {
  runStep([this] { search_.open(); });
}

void CSearchDlg::onTick() {
  runStep([this] { search_.tick(); });
}

// Zeroing shownRows_ makes the next fillList rebuild the rows, even when the search still holds
// the same number of records.
void CSearchDlg::onRefresh() {
  search_.refresh();
  // Direct mode refills the list from the records it holds.
  shownRows_ = 0;
  list_->clear();
  showState();
}

void CSearchDlg::onRowClicked(QTreeWidgetItem* item) {
  search_.clickRow(list_->indexOfTopLevelItem(item));
  showState();
}

void CSearchDlg::reject() {
  if (busy_) {
    rejectLater_ = true;
    return;
  }
  timer_.stop();
  QDialog::reject();
}

void CSearchDlg::showState() {
  status_->setText(QString::fromStdString(search_.statusText()));
  progress_->setValue(search_.progress());
  login_->setEnabled(search_.loginEnabled());
  refresh_->setEnabled(search_.refreshEnabled());
  fillList();
  // The timer is single-shot and restarted only when idle, so a tick is never queued while another
  // is pending.
  if (search_.timerRunning() && !timer_.isActive()) timer_.start();
}

void CSearchDlg::fillList() {
  // The list shows the records once the search has them all.
  if (search_.timerRunning() || search_.devices().size() == shownRows_) return;
  list_->clear();
  for (const net::DiscoveredDevice& d : search_.devices()) {
    auto* item = new QTreeWidgetItem(list_, QStringList{QString::fromStdString(d.SerialNumber),
                                                        QString::fromStdString(d.Model),
                                                        QString::fromStdString(d.IpAddress),
                                                        QString::fromStdString(d.MacAddress),
                                                        QString::fromStdString(d.FirmwareVersion),
                                                        QString::fromStdString(d.RemoteConfiguration)});
    for (int i = 0; i < list_->columnCount(); ++i) item->setTextAlignment(i, Qt::AlignCenter);
  }
  shownRows_ = search_.devices().size();
  // Restores the search's selected row after the clear, because clearing the list drops the
  // selection.
  if (search_.selectedIndex() >= 0) list_->setCurrentItem(list_->topLevelItem(search_.selectedIndex()));
}

}  // namespace tarvex
