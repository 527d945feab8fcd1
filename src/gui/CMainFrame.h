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
  // Tests answer the questions and record the messages themselves.
  void setPrompter(Prompter& prompter) { prompter_ = &prompter; }
  // Opens or saves as the File menu does once the file dialog returned a path.
  bool openFile(const QString& path);
  bool saveFile(const QString& path);

 private:
  void onNew();
  void onOpen();
  bool onSave();
  bool onSaveAs();
  void updateTitle();

  CTarvexView* view_;
  CTarvexDoc doc_;
  MessageBoxPrompter boxes_;
  Prompter* prompter_;
};

}  // namespace tarvex
