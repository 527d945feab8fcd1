/*
 * Gives a transfer dialog one worker QThread, plus two adapters that carry calls from it back to
 * the window's thread. Tasks reach the worker as queued calls on context_, an object living on
 * that thread, so they run one at a time in the order posted. post can queue a done callback to a
 * receiver afterwards, and run builds on post with a local event loop. WindowThreadPrompter blocks
 * the worker until the window's thread answers, while WindowThreadProgress queues reports without
 * waiting.
 */
#include "TransferThread.h"

#include <QEventLoop>

namespace tarvex {

TransferThread::TransferThread() : context_(new QObject) {
  context_->moveToThread(&thread_);
  // context_ lives on the thread, so it is deleted there when the thread finishes.
  QObject::connect(&thread_, &QThread::finished, context_, &QObject::deleteLater);
  thread_.start();
}

TransferThread::~TransferThread() {
  // Quits behind the tasks already posted, so they all run.
  QMetaObject::invokeMethod(context_, [this] { thread_.quit(); }, Qt::QueuedConnection);
  thread_.wait();
}

void TransferThread::post(std::function<void()> task, QObject* receiver, std::function<void()> done) {
  QMetaObject::invokeMethod(
      context_,
      [task = std::move(task), receiver, done = std::move(done)] {
        task();
        // done is queued to the receiver's thread, and is skipped when either the receiver or done
        // is missing.
        if (receiver && done) QMetaObject::invokeMethod(receiver, done, Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
}

void TransferThread::run(std::function<void()> task) {
  QEventLoop loop;
  // exec keeps the window's events flowing, including the blocking prompts the task asks, until
  // the queued quit arrives after the task.
  post(std::move(task), &loop, [&loop] { loop.quit(); });
  loop.exec();
}

template <typename F>
void WindowThreadPrompter::onWindowThread(F&& f) {
  // A blocking queued call to the caller's own thread would deadlock, so same-thread calls run
  // directly.
  if (QThread::currentThread() == window_->thread())
    f();
  else
    QMetaObject::invokeMethod(window_, std::forward<F>(f), Qt::BlockingQueuedConnection);
}

void WindowThreadPrompter::message(const std::string& text) {
  // Capturing by reference holds because the call blocks until f has run.
  onWindowThread([&] { target_.message(text); });
}

bool WindowThreadPrompter::askYesNo(const std::string& text) {
  bool answer = false;
  onWindowThread([&] { answer = target_.askYesNo(text); });
  return answer;
}

bool WindowThreadPrompter::askOkCancel(const std::string& text) {
  bool answer = false;
  onWindowThread([&] { answer = target_.askOkCancel(text); });
  return answer;
}

// Reports are queued without waiting, so each lambda below copies its arguments (the text too)
// rather than referring to them.
void WindowThreadProgress::queue(std::function<void()> f) {
  if (QThread::currentThread() == window_->thread())
    f();
  else
    QMetaObject::invokeMethod(window_, std::move(f), Qt::QueuedConnection);
}

void WindowThreadProgress::statusLine(int line, const std::string& text) {
  queue([this, line, text] { target_.statusLine(line, text); });
}
void WindowThreadProgress::rowLabel(int row, const std::string& text) {
  queue([this, row, text] { target_.rowLabel(row, text); });
}
void WindowThreadProgress::rowVisible(int row, bool visible) {
  queue([this, row, visible] { target_.rowVisible(row, visible); });
}
void WindowThreadProgress::rowDone(int row) {
  queue([this, row] { target_.rowDone(row); });
}
void WindowThreadProgress::progress(int value, int maximum) {
  queue([this, value, maximum] { target_.progress(value, maximum); });
}

}  // namespace tarvex
