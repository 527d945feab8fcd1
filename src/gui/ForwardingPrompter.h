#pragma once

#include "prompt/Prompter.h"

namespace tarvex {

// Lets the core objects keep one Prompter reference while tests swap the
// message boxes for a recording script.
class ForwardingPrompter : public Prompter {
 public:
  explicit ForwardingPrompter(Prompter& target) : target_(&target) {}
  void setTarget(Prompter& target) { target_ = &target; }
  Prompter& target() { return *target_; }

  void message(const std::string& text) override { target_->message(text); }
  bool askYesNo(const std::string& text) override { return target_->askYesNo(text); }
  bool askOkCancel(const std::string& text) override { return target_->askOkCancel(text); }

 private:
  Prompter* target_;
};

}  // namespace tarvex
