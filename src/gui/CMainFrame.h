#pragma once

#include <QMainWindow>

#include "CTarvexDoc.h"
#include "MessageBoxPrompter.h"

namespace tarvex {

class CTarvexView;

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit CMainFrame(QWidget* parent = nullptr);

  CTarvexView& view() { return *view_; }
  CTarvexDoc& document() { return doc_; }
  // Opens the file named on the command line, or starts a new configuration.
  bool start(const QString& fileToOpen);

 private:
  void onNew();
  void onOpen();
  bool onSave();
  bool onSaveAs();
  void updateTitle();

  CTarvexView* view_;
  CTarvexDoc doc_;
  MessageBoxPrompter prompter_;
};

}  // namespace tarvex
