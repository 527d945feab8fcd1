#pragma once

#include <QObject>
#include <QStringList>
#include <vector>

class QAction;
class QMenu;

namespace tarvex {

class Prompter;

// The last four files opened or saved, numbered in the File menu before its
// last entry and kept across runs.
class RecentFiles : public QObject {
  Q_OBJECT
 public:
  RecentFiles(QMenu* fileMenu, QAction* before, Prompter& prompter, QObject* parent = nullptr);

  void add(const QString& path);
  QStringList files() const { return files_; }
  const std::vector<QAction*>& actions() const { return actions_; }
  // What a click on entry `index` does: the file, or the message when it is gone.
  void activate(int index);

 signals:
  void openRequested(const QString& path);

 private:
  void store();
  void redraw();

  Prompter& prompter_;
  QStringList files_;
  std::vector<QAction*> actions_;
  QAction* separator_;
};

}  // namespace tarvex
