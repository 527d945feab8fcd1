#pragma once

#include <QDialog>
#include <QTimer>

#include "NetTransferDialogWaits.h"
#include "config/SessionState.h"
#include "net/DeviceSearch.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarvex {

// "搜索设备": draws the core's search and forwards the timer, the buttons and
// the clicks on the list; a row clicked sets GatewaySelection.
class CSearchDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CSearchDlg(SessionState& session, QWidget* parent = nullptr);

  const net::DeviceSearch& search() const { return search_; }
  QTreeWidget* list() const { return list_; }

 protected:
  void reject() override;

 private:
  void start();
  void onTick();
  void onRefresh();
  void onRowClicked(QTreeWidgetItem* item);
  // A step that waits for the network; a close asked for meanwhile follows it.
  void runStep(const std::function<void()>& step);
  void showState();
  void fillList();

  LoopDatagramSocket socket_;
  net::DeviceSearch search_;
  QTimer timer_;
  QTreeWidget* list_;
  QProgressBar* progress_;
  QLabel* status_;
  QPushButton* login_;
  QPushButton* refresh_;
  QPushButton* cancel_;
  bool busy_ = false;
  bool rejectLater_ = false;
  size_t shownRows_ = 0;
};

}  // namespace tarvex
