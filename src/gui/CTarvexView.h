#pragma once

#include <QWidget>

#include "ForwardingPrompter.h"
#include "config/Configuration.h"
#include "config/SessionState.h"
#include "tree/TreeEditor.h"

class QLabel;

namespace tarvex {

class CMSFlexGrid;
class ConfigTreeWidget;
class PropertyGridEditor;

// Owns the configuration, the session values and the tree for the whole run,
// and shows the selected item's page in the property grid.
class CTarvexView : public QWidget {
  Q_OBJECT
 public:
  CTarvexView(Prompter& prompter, QWidget* parent = nullptr);

  Configuration& config() { return config_; }
  SessionState& session() { return session_; }
  TreeEditor& treeEditor() { return editor_; }
  Prompter& prompter() { return prompter_; }
  void setPrompter(Prompter& prompter) { prompter_.setTarget(prompter); }

  // The frame docks these two.
  ConfigTreeWidget* treeWidget() const { return tree_; }
  QLabel* helpPane() const { return help_; }
  CMSFlexGrid* grid() const { return grid_; }
  PropertyGridEditor* gridEditor() const { return gridEditor_; }
  // A text still in its editor is committed (before any command runs).
  void finishEditing();

  // New document: ConfigChanged cleared, ConfigLoaded from KeepUploadedData,
  // then the initial update.
  void newDocument();
  // Initial update: a fresh configuration unless one was loaded or uploaded;
  // availability and copy state cleared.
  void initialUpdate();
  // The records were replaced (open, upload, mapping): tree and page anew.
  void rebuild();
  // Rebuilds after a change of values only (mapping): the same item stays selected.
  void rebuildKeepingSelection();
  // Redraws the tree from the core and shows the selected item's page.
  void refresh();

  // Structure commands from the menu, toolbar and pop-up.
  void addNode();
  void deleteNode();
  void addCommand();
  void deleteCommand();
  void copyNode();
  void pasteNode();

 signals:
  // Configuration or selection changed: menus and toolbar re-evaluate.
  void stateChanged();
  // The tree pop-up is to be shown (the core allowed it).
  void popupRequested(const QPoint& globalPos);

 protected:
  void showHelp(const QString& text);
  // Fills the grid with the page of the selected tree item.
  void showPage();

 private:
  void onItemSelected(ItemId id);
  void onPopupRequested(ItemId id, const QPoint& globalPos);
  void structureChanged();

  Configuration config_;
  SessionState session_;
  ForwardingPrompter prompter_;
  TreeEditor editor_;
  ConfigTreeWidget* tree_;
  QLabel* help_;
  CMSFlexGrid* grid_;
  PropertyGridEditor* gridEditor_;
};

}  // namespace tarvex
