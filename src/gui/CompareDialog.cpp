/*
 * Shows every difference between two configurations as a row of path, old value and new value.
 * Activating a row emits jumpRequested with that difference's location. Rows are created in the
 * order of diffs_, so a row's top-level index is also its index in diffs_, and the jump lambda
 * relies on this.
 */
#include "CompareDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "document/EditorTexts.h"

namespace tarvex {

namespace {
// An absent value shows a fixed marker. A present one is dumped compactly on one line, with
// invalid UTF-8 replaced instead of raising an error.
QString shown(const std::optional<nlohmann::json>& v) {
  return QString::fromStdString(v ? v->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                                  : std::string(kAbsentValue));
}
}  // namespace

CompareDialog::CompareDialog(const Configuration& current, const Configuration& file, const QString& fileName,
                             QWidget* parent)
    : QDialog(parent), list_(new QTreeWidget(this)), diffs_(diffConfigurations(current, file)) {
  setWindowTitle(QString::fromUtf8(editor::kCompareTitle) + " - " + fileName);
  list_->setRootIsDecorated(false);
  QStringList headers;
  for (const char* c : editor::kCompareColumns) headers << QString::fromUtf8(c);
  list_->setHeaderLabels(headers);
  for (const ConfigDifference& d : diffs_)
    new QTreeWidgetItem(list_, {QString::fromStdString(d.path), shown(d.before), shown(d.after)});
  list_->header()->resizeSections(QHeaderView::ResizeToContents);
  list_->setAccessibleName(QString::fromUtf8(editor::kCompareTitle));
  auto jump = [this](QTreeWidgetItem* item) {
    const int index = list_->indexOfTopLevelItem(item);
    // The bounds check ignores any item that has no matching difference.
    if (index >= 0 && static_cast<size_t>(index) < diffs_.size()) emit jumpRequested(diffs_[static_cast<size_t>(index)].where);
  };
  // Activation is a double click or Enter, so the keyboard jumps too.
  connect(list_, &QTreeWidget::itemActivated, this, jump);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Enter on a row jumps and leaves the list open for the next one; Esc closes.
  for (QAbstractButton* b : buttons->buttons())
    if (auto* push = qobject_cast<QPushButton*>(b)) push->setAutoDefault(false);
  auto* layout = new QVBoxLayout(this);
  // With no differences, a label says so above the empty list.
  if (diffs_.empty()) layout->addWidget(new QLabel(QString::fromUtf8(editor::kCompareSame), this));
  layout->addWidget(list_);
  layout->addWidget(buttons);
  resize(640, 400);
}

}  // namespace tarvex
