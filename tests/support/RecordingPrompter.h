#pragma once

#include <deque>
#include <string>
#include <vector>

#include "prompt/Prompter.h"

namespace tarvex::test {

// Records every text the core shows; questions are answered from a script
// (default: the given fallback answer).
class RecordingPrompter : public Prompter {
 public:
  explicit RecordingPrompter(bool defaultAnswer = true) : defaultAnswer_(defaultAnswer) {}

  void message(const std::string& text) override { messages.push_back(text); all.push_back(text); }
  bool askYesNo(const std::string& text) override { questions.push_back(text); all.push_back(text); return next(); }
  bool askOkCancel(const std::string& text) override { questions.push_back(text); all.push_back(text); return next(); }

  // Answers for the coming questions, in order.
  void answer(std::initializer_list<bool> answers) { answers_.insert(answers_.end(), answers); }

  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::vector<std::string> all;

 private:
  bool next() {
    if (answers_.empty()) return defaultAnswer_;
    bool a = answers_.front();
    answers_.pop_front();
    return a;
  }
  bool defaultAnswer_;
  std::deque<bool> answers_;
};

}  // namespace tarvex::test
