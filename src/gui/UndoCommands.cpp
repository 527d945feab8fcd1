/*
 * Builds an undo history on QUndoStack in which each step holds complete before and after
 * snapshots of the configuration. EditHistory keeps last_, the configuration at the end of the
 * latest step. record pushes a step only when the view's configuration differs from last_. Grid
 * commits record at once unless a CommandScope is open; scopes nest through commandDepth_, and
 * only the outermost one records, when it is destroyed. Undo and redo go through restore, which
 * raises restoring_ so the rebuild it triggers neither records nor is recorded.
 */
#include "UndoCommands.h"

#include "CTarvexView.h"
#include "PropertyGridEditor.h"
#include "app/CommandTable.h"
#include "document/ConfigDiff.h"
#include "document/EditorTexts.h"
#include "pages/PropertyPage.h"

namespace tarvex {

// Searches kCommands linearly. It uses the caption when that is non-empty, otherwise the tool tip.
// Unknown ids get the generic other-change name.
QString stepName(int commandId) {
  for (const app::Command& c : app::kCommands)
    if (c.id == commandId) return QString::fromStdString(editor::commandStepName(*c.caption ? c.caption : c.toolTip));
  return QString::fromUtf8(editor::kOtherChange);
}

ConfigurationStep::ConfigurationStep(EditHistory& history, Configuration before, Configuration after,
                                     const QString& name)
    : history_(history), before_(std::move(before)), after_(std::move(after)) {
  setText(name);
}

void ConfigurationStep::undo() {
  history_.restore(before_);
  // Clearing applied_ makes the next redo actually restore after_.
  applied_ = false;
}

void ConfigurationStep::redo() {
  if (applied_) return;  // the first redo is the push: the change is already made
  history_.restore(after_);
  applied_ = true;
}

EditHistory::EditHistory(CTarvexView& view, QObject* parent) : QObject(parent), view_(view) {
  last_ = view_.config();
  connect(view_.gridEditor(), &PropertyGridEditor::configChanged, this, &EditHistory::onGridCommit);
  // Queued: a grid commit is recorded by name first; what is left when the
  // view settles (values a page refreshes on show) joins the current state
  // without a step of its own.
  connect(&view_, &CTarvexView::stateChanged, this, &EditHistory::onViewChanged, Qt::QueuedConnection);
  connect(&stack_, &QUndoStack::indexChanged, this, [this] {
    // Undo and redo decide the flag by the saved state; edits and saves set it themselves.
    if (moved_) view_.session().ConfigChanged = !stack_.isClean();
    moved_ = false;
    emit modifiedChanged(view_.session().ConfigChanged);
  });
}

void EditHistory::reset() {
  stack_.clear();
  last_ = view_.config();
  stack_.setClean();
  emit modifiedChanged(view_.session().ConfigChanged);
}

void EditHistory::saved() {
  // Any difference still pending is first recorded as its own step, so the clean index marks
  // exactly the written state.
  record(QString::fromUtf8(editor::kOtherChange));
  stack_.setClean();
  emit modifiedChanged(view_.session().ConfigChanged);
}

void EditHistory::record(const QString& name) {
  if (restoring_ || view_.config() == last_) return;
  const Configuration before = last_;
  last_ = view_.config();
  stack_.push(new ConfigurationStep(*this, before, last_, name));
}

void EditHistory::onGridCommit() {
  // Inside a command scope, the grid change is left for the scope's destructor to record under the
  // command's name.
  if (commandDepth_ == 0) record(nameOfChange(view_.config()));
}

void EditHistory::onViewChanged() {
  if (!restoring_ && commandDepth_ == 0) last_ = view_.config();
}

// Names the step after the first differing field. It builds that field's page and uses the caption
// of the row whose field name matches; it falls back to the diff path when no row matches or the
// field has no name. It returns an empty name when nothing differs.
QString EditHistory::nameOfChange(const Configuration& after) const {
  const auto diffs = diffConfigurations(last_, after);
  if (diffs.empty()) return {};
  const FieldRef& where = diffs.front().where;
  const Page page = buildPage(after, editor::pageOf(after, where));
  for (const Row& row : page.rows)
    if (!where.name.empty() && row.field.name == where.name)
      return QString::fromStdString(editor::gridStepName(row.caption));
  return QString::fromStdString(editor::gridStepName(diffs.front().path));
}

void EditHistory::restore(const Configuration& cfg) {
  restoring_ = true;
  // moved_ is still true when QUndoStack emits indexChanged after undo or redo, which tells the
  // handler to derive the modified flag from the clean state.
  moved_ = true;
  view_.config() = cfg;
  last_ = cfg;
  view_.rebuildKeepingSelection();
  restoring_ = false;
}

EditHistory::CommandScope::CommandScope(EditHistory& history, const QString& name)
    : history_(history), name_(name) {
  ++history_.commandDepth_;
}

EditHistory::CommandScope::~CommandScope() {
  // Only the outermost scope records, so nested commands collapse into one step.
  if (--history_.commandDepth_ == 0) history_.record(name_);
}

}  // namespace tarvex
