#pragma once

#include <string>

namespace tarvex {

// Everything the core asks or tells the user goes through here; the GUI shows
// message boxes, the CLI writes stderr, tests record the texts.
class Prompter {
 public:
  virtual ~Prompter() = default;
  // A message box with an OK button.
  virtual void message(const std::string& text) = 0;
  // A Yes/No question; true for Yes.
  virtual bool askYesNo(const std::string& text) = 0;
  // An OK/Cancel question; true for OK.
  virtual bool askOkCancel(const std::string& text) = 0;
};

// Status lines and step rows of the transfer dialogs.
class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  // Status line 0 or 1 of the dialog.
  virtual void statusLine(int line, const std::string& text) { (void)line; (void)text; }
  virtual void rowLabel(int row, const std::string& text) { (void)row; (void)text; }
  virtual void rowVisible(int row, bool visible) { (void)row; (void)visible; }
  // The row's step completed (its icon is shown).
  virtual void rowDone(int row) { (void)row; }
  virtual void progress(int value, int maximum) { (void)value; (void)maximum; }
};

}  // namespace tarvex
