#include "ProblemDock.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "document/EditorTexts.h"

namespace tarvex {

ProblemDock::ProblemDock(QWidget* parent)
    : QDockWidget(QString::fromUtf8(editor::kProblemsTitle), parent), list_(new QTreeWidget(this)) {
  setObjectName("ProblemDock");
  setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable | QDockWidget::DockWidgetClosable);
  list_->setRootIsDecorated(false);
  list_->setHeaderLabels({QString::fromUtf8(editor::kProblemColumns[0]), QString::fromUtf8(editor::kProblemColumns[1])});
  list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  list_->setAccessibleName(QString::fromUtf8(editor::kProblemsTitle));
  setWidget(list_);
  // Activation is a double click or Enter, so the keyboard jumps too.
  connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    const int index = list_->indexOfTopLevelItem(item);
    if (index >= 0 && static_cast<size_t>(index) < problems_.size())
      emit jumpRequested(problems_[static_cast<size_t>(index)].where);
  });
}

void ProblemDock::follow(const Configuration& cfg) {
  if (any_ && cfg == listed_) return;
  show(cfg);
}

void ProblemDock::show(const Configuration& cfg) {
  listed_ = cfg;
  any_ = true;
  problems_ = listProblems(cfg);
  list_->clear();
  for (const Problem& p : problems_) {
    std::string caption;
    if (p.where.gridRow >= 0) {
      const Page page = buildPage(cfg, p.where.target);
      caption = page.rows[static_cast<size_t>(p.where.gridRow)].caption;
    }
    // The completion message keeps its own line breaks in a box; in a list one line reads better.
    QString text = QString::fromStdString(p.text).simplified();
    if (!p.detail.empty()) text += "  " + QString::fromStdString(p.detail);
    auto* item = new QTreeWidgetItem(list_, {text, QString::fromStdString(editor::problemPlace(p.where, caption))});
    item->setToolTip(0, text);
  }
  if (problems_.empty()) {
    auto* none = new QTreeWidgetItem(list_, {QString::fromUtf8(kNoProblems)});
    // No place to show; the reader hears the row's words rather than a blank cell.
    none->setData(1, Qt::AccessibleTextRole, none->text(0));
  }
}

}  // namespace tarvex
