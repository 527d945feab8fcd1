#pragma once

#include <QObject>
#include <QThread>
#include <functional>

#include "prompt/Prompter.h"

namespace tarvex {

// A thread of its own for one transfer dialog: the port is created, used and
// closed there, so the window keeps painting and moving while bytes flow.
class TransferThread {
 public:
  TransferThread();
  // Waits for the task in hand; nothing may be running that waits on the
  // window's thread.
  ~TransferThread();
  TransferThread(const TransferThread&) = delete;
  TransferThread& operator=(const TransferThread&) = delete;

  // Runs the task on the thread; done, if given, afterwards on receiver's thread.
  void post(std::function<void()> task, QObject* receiver = nullptr, std::function<void()> done = {});
  // Runs the task on the thread and waits for it, keeping the window's
  // events (and the questions the task asks) going meanwhile.
  void run(std::function<void()> task);

 private:
  QThread thread_;
  QObject* context_;
};

// Messages and questions from the thread are shown on the window's thread;
// the thread waits for the answer.
class WindowThreadPrompter : public Prompter {
 public:
  WindowThreadPrompter(Prompter& target, QObject* windowObject) : target_(target), window_(windowObject) {}
  void message(const std::string& text) override;
  bool askYesNo(const std::string& text) override;
  bool askOkCancel(const std::string& text) override;

 private:
  template <typename F>
  void onWindowThread(F&& f);
  Prompter& target_;
  QObject* window_;
};

// Status lines and rows reach the dialog in order, without waiting.
class WindowThreadProgress : public ProgressSink {
 public:
  WindowThreadProgress(ProgressSink& target, QObject* windowObject) : target_(target), window_(windowObject) {}
  void statusLine(int line, const std::string& text) override;
  void rowLabel(int row, const std::string& text) override;
  void rowVisible(int row, bool visible) override;
  void rowDone(int row) override;
  void progress(int value, int maximum) override;

 private:
  void queue(std::function<void()> f);
  ProgressSink& target_;
  QObject* window_;
};

}  // namespace tarvex
