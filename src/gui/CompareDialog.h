#pragma once

#include <QDialog>
#include <vector>

#include "document/ConfigDiff.h"

class QTreeWidget;

namespace tarvex {

// "比较配置": every difference between the configuration being edited and a
// file; a double click shows the item concerned.
class CompareDialog : public QDialog {
  Q_OBJECT
 public:
  CompareDialog(const Configuration& current, const Configuration& file, const QString& fileName,
                QWidget* parent = nullptr);

  QTreeWidget* list() const { return list_; }
  const std::vector<ConfigDifference>& differences() const { return diffs_; }

 signals:
  void jumpRequested(const tarvex::FieldRef& where);

 private:
  QTreeWidget* list_;
  std::vector<ConfigDifference> diffs_;
};

}  // namespace tarvex
