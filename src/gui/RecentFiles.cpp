/*
 * Keeps a list of recent file paths that persists across runs and mirrors it into a fixed set of
 * File-menu actions. The constructor loads the list from settings and trims it to the slot count.
 * It then inserts one action per slot and a separator before the given action. Every change made
 * by add or activate goes through store, which writes the settings and then redraws, so the menu
 * and the saved list never drift apart.
 */
#include "RecentFiles.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include "document/EditorTexts.h"
#include "prompt/Prompter.h"

namespace tarvex {

namespace {
constexpr const char* kKey = "RecentFiles";
}

RecentFiles::RecentFiles(QMenu* fileMenu, QAction* before, Prompter& prompter, QObject* parent)
    : QObject(parent), prompter_(prompter) {
  // Trimming on load keeps files_ no longer than actions_, which redraw indexes slot by slot.
  files_ = QSettings("Tarvex").value(kKey).toStringList().mid(0, editor::kRecentFileCount);
  for (int i = 0; i < editor::kRecentFileCount; ++i) {
    auto* a = new QAction(this);
    // Each action captures its slot number, not a path. After the list reorders, a slot opens
    // whatever path now sits in it.
    connect(a, &QAction::triggered, this, [this, i] { activate(i); });
    fileMenu->insertAction(before, a);
    actions_.push_back(a);
  }
  separator_ = fileMenu->insertSeparator(before);
  redraw();
}

void RecentFiles::add(const QString& path) {
  std::vector<std::string> list;
  for (const QString& f : files_) list.push_back(f.toStdString());
  // The path is made absolute before editor::pushRecentFile computes the new order, so stored
  // entries do not depend on the current directory.
  const QString full = QFileInfo(path).absoluteFilePath();
  files_.clear();
  for (const std::string& f : editor::pushRecentFile(list, full.toStdString())) files_ << QString::fromStdString(f);
  store();
}

void RecentFiles::activate(int index) {
  if (index < 0 || index >= files_.size()) return;
  const QString path = files_[index];
  // A vanished file is removed and saved before the message appears, so its entry is already gone
  // from the menu.
  if (!QFileInfo::exists(path)) {
    files_.removeAt(index);
    store();
    prompter_.message(editor::recentFileMissing(path.toStdString()));
    return;
  }
  emit openRequested(path);
}

void RecentFiles::store() {
  QSettings("Tarvex").setValue(kKey, files_);
  redraw();
}

void RecentFiles::redraw() {
  for (int i = 0; i < editor::kRecentFileCount; ++i) {
    QAction* a = actions_[static_cast<size_t>(i)];
    const bool used = i < files_.size();
    a->setVisible(used);
    if (used) a->setText(QString::fromStdString(editor::recentFileMenuText(i, files_[i].toStdString())));
  }
  separator_->setVisible(!files_.isEmpty());
}

}  // namespace tarvex
