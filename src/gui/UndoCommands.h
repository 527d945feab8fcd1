#pragma once

#include <QObject>
#include <QUndoCommand>
#include <QUndoStack>

#include "config/Configuration.h"

namespace tarvex {

class CTarvexView;
class EditHistory;

// The step name of a menu, toolbar or pop-up command ("增加节点").
QString stepName(int commandId);

// One edit step: the whole records before and after it, so undo and redo
// give back exactly what was there.
class ConfigurationStep : public QUndoCommand {
 public:
  ConfigurationStep(EditHistory& history, Configuration before, Configuration after, const QString& name);
  void undo() override;
  void redo() override;

 private:
  EditHistory& history_;
  Configuration before_;
  Configuration after_;
  bool applied_ = true;  // pushed after the change was made
};

// The undo history of the document. A command from the menus is one step,
// named after the command; a grid commit with its follow-ups is one step
// named after the field's row.
class EditHistory : public QObject {
  Q_OBJECT
 public:
  EditHistory(CTarvexView& view, QObject* parent = nullptr);

  QUndoStack& stack() { return stack_; }
  // New, open, upload: a fresh history whose start is the saved state.
  void reset();
  // The document was written: this is the saved state now.
  void saved();
  // A step when the records differ from the last step's end.
  void record(const QString& name);

  // While a menu command runs its changes gather into one step named after it.
  class CommandScope {
   public:
    CommandScope(EditHistory& history, const QString& name);
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

   private:
    EditHistory& history_;
    QString name_;
  };

 signals:
  // The document's modified flag follows the history.
  void modifiedChanged(bool modified);

 private:
  friend class ConfigurationStep;
  void restore(const Configuration& cfg);
  void onViewChanged();
  void onGridCommit();
  QString nameOfChange(const Configuration& after) const;

  CTarvexView& view_;
  QUndoStack stack_;
  Configuration last_;
  int commandDepth_ = 0;
  bool restoring_ = false;
  bool moved_ = false;
};

}  // namespace tarvex
