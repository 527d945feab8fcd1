/*
 * The view owns the configuration, the session values and the TreeEditor, and connects the tree
 * widget, help label and property grid editor to them. Tree selections and right clicks go to the
 * editor first. The selected item's page is then shown and stateChanged is emitted, so the frame
 * re-evaluates its commands. Structure commands call the editor and then redraw the tree and page
 * together. initialUpdate decides between a fresh configuration and a rebuild from the loaded or
 * uploaded records.
 */
#include "CTarvexView.h"

#include <QLabel>
#include <algorithm>
#include <QVBoxLayout>

#include "CMSFlexGrid.h"
#include "ConfigTreeWidget.h"
#include "PropertyGridEditor.h"
#include "QtSerialPort.h"
#include "dialogs/ChooseCommandDialog.h"
#include "serial/SerialSettingsMap.h"

namespace tarvex {

CTarvexView::CTarvexView(Prompter& prompter, QWidget* parent)
    : QWidget(parent),
      prompter_(prompter),
      editor_(config_, session_, prompter_),
      tree_(new ConfigTreeWidget(editor_)),
      help_(new QLabel),
      grid_(new CMSFlexGrid(this)),
      gridEditor_(new PropertyGridEditor(grid_, config_, session_, prompter_, editor_, this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid_);
  help_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  QFont helpFont = help_->font();
  helpFont.setPointSize(12);
  help_->setFont(helpFont);
  help_->setWordWrap(true);
  help_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  help_->setTextFormat(Qt::PlainText);
  help_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  help_->setAccessibleName("帮助信息");
  connect(tree_, &ConfigTreeWidget::itemSelected, this, &CTarvexView::onItemSelected);
  connect(tree_, &ConfigTreeWidget::popupRequested, this, &CTarvexView::onPopupRequested);
  connect(gridEditor_, &PropertyGridEditor::helpText, this, &CTarvexView::showHelp);
  // Edits in the grid that change the structure redraw the tree, and value changes reach the frame
  // as stateChanged.
  connect(gridEditor_, &PropertyGridEditor::treeChanged, tree_, &ConfigTreeWidget::refresh);
  connect(gridEditor_, &PropertyGridEditor::configChanged, this, &CTarvexView::stateChanged);
}

void CTarvexView::finishEditing() { gridEditor_->finishEditing(); }

void CTarvexView::newDocument() {
  session_.ConfigChanged = false;
  // Only an upload's KeepUploadedData keeps the records; otherwise initialUpdate starts a fresh
  // configuration.
  session_.ConfigLoaded = session_.KeepUploadedData;
  initialUpdate();
}

void CTarvexView::initialUpdate() {
  // Cleared before the tree is drawn, so the menus match the selected item.
  editor_.resetViewState();
  if (!session_.ConfigLoaded) {
    config_ = newConfiguration();
    editor_.BuildInitialTree();
    // The first item's page is on show from the start, as after any rebuild.
    editor_.select(editor_.tree().topLevel(0));
    // The serial port list is refilled only for a fresh configuration, for its device type.
    serial::refillSerialPorts(session_.Serial, availableSerialPorts(), config_.DeviceType);
  } else {
    editor_.RebuildTree();
  }
  // One-shot flag: the next new document starts fresh again.
  session_.KeepUploadedData = false;
  refresh();
}

void CTarvexView::rebuild() {
  editor_.RebuildTree();
  refresh();
}

void CTarvexView::rebuildKeepingSelection() {
  // Handles change on a rebuild; the item's position in the tree does not.
  const ConfigTree& tree = editor_.tree();
  // Records the selection as child indexes from the top down: the 2nd command of the 1st node
  // under the 3rd top item gives {2, 0, 1}.
  std::vector<size_t> path;
  for (ItemId id = tree.selected(); tree.contains(id); id = tree.parent(id)) {
    const auto& siblings = tree.children(tree.parent(id));
    path.insert(path.begin(), static_cast<size_t>(std::find(siblings.begin(), siblings.end(), id) - siblings.begin()));
  }
  editor_.RebuildTree();
  ItemId target = kNoItem;
  for (size_t index : path) {
    const auto& children = tree.children(target);
    // The descent stops at the deepest index the rebuilt tree still has, so the nearest surviving
    // ancestor is selected.
    if (index >= children.size()) break;
    target = children[index];
  }
  // With no path or a vanished first index, the first top-level item chosen by RebuildTree stays
  // selected.
  if (target != kNoItem) editor_.select(target);
  refresh();
}

void CTarvexView::refresh() {
  // Tree first, then page, then commands, so the menus judge what is already drawn.
  tree_->refresh();
  showPage();
  emit stateChanged();
}

void CTarvexView::showHelp(const QString& text) {
  help_->setText(text);
  help_->setAccessibleDescription(text);
}

void CTarvexView::showPage() { gridEditor_->showPage(pageTarget(editor_, editor_.tree().selected())); }

void CTarvexView::onItemSelected(ItemId id) {
  // A command from the menu acts on what the user selected last, not on an
  // item right-clicked earlier.
  editor_.view().PendingNodeItem = kNoItem;
  // Selection comes before showPage, because the page is taken from the editor's selection.
  editor_.select(id);
  showPage();
  emit stateChanged();
}

void CTarvexView::onPopupRequested(ItemId id, const QPoint& globalPos) {
  const bool show = editor_.rightClick(id);
  // Redrawn even when no pop-up follows, because rightClick may have moved the selection.
  tree_->refresh();
  showPage();
  emit stateChanged();
  if (show) emit popupRequested(globalPos);
}

void CTarvexView::structureChanged() {
  refresh();
}

void CTarvexView::addNode() {
  editor_.AddNode();
  structureChanged();
}

void CTarvexView::deleteNode() {
  editor_.DeleteNode();
  structureChanged();
}

void CTarvexView::addCommand() {
  ChooseCommandDialog dialog(this);
  // A negative pick means nothing was chosen, and the tree is left untouched.
  if (dialog.exec() != QDialog::Accepted || dialog.picked() < 0) return;
  editor_.pickCommand(static_cast<size_t>(dialog.picked()));
  structureChanged();
}

void CTarvexView::deleteCommand() {
  editor_.DeleteCommand();
  structureChanged();
}

void CTarvexView::copyNode() {
  editor_.CopyNode();
  // Copying changes no structure, so only the command states are re-evaluated.
  emit stateChanged();
}

void CTarvexView::pasteNode() {
  editor_.PasteNode();
  structureChanged();
}

}  // namespace tarvex
