#pragma once

#include "prompt/Prompter.h"

class QWidget;

namespace tarvex {

// Message boxes titled "Tarvex", as the document framework shows them.
class MessageBoxPrompter : public Prompter {
 public:
  explicit MessageBoxPrompter(QWidget* parent) : parent_(parent) {}
  void message(const std::string& text) override;
  bool askYesNo(const std::string& text) override;
  bool askOkCancel(const std::string& text) override;

 private:
  QWidget* parent_;
};

}  // namespace tarvex
