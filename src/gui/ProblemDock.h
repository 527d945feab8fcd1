#pragma once

#include <QDockWidget>
#include <vector>

#include "config/Configuration.h"
#include "mapping/ProblemList.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace tarvex {

// "问题": what the download would refuse and the red mappings, kept up to
// date as the configuration changes.
class ProblemDock : public QDockWidget {
  Q_OBJECT
 public:
  explicit ProblemDock(QWidget* parent = nullptr);

  // Lists the problems again when the configuration differs from the last one listed.
  void follow(const Configuration& cfg);
  const std::vector<Problem>& problems() const { return problems_; }
  QTreeWidget* list() const { return list_; }

 signals:
  void jumpRequested(const tarvex::ProblemLocation& where);

 private:
  void show(const Configuration& cfg);

  QTreeWidget* list_;
  Configuration listed_;
  bool any_ = false;
  std::vector<Problem> problems_;
};

}  // namespace tarvex
