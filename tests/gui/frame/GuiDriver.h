#pragma once

// Drives the real main window the way a user does: clicks on tree items and
// grid cells, keys into the editors, answers the modal dialogs and menus.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <deque>
#include <functional>
#include <memory>

#include "CMSFlexGrid.h"
#include "CMainFrame.h"
#include "CTarvexView.h"
#include "CellEditors.h"
#include "ConfigTreeWidget.h"
#include "PropertyGridEditor.h"
#include "RecordingPrompter.h"

namespace tarvex::test {

// Answers the modal dialogs and pop-up menus that appear, one handler each, in order.
class ModalScript : public QObject {
 public:
  using Handler = std::function<void(QWidget*)>;
  ModalScript() {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
    timer_.start();
    qApp->installEventFilter(this);
  }
  ~ModalScript() override { qApp->removeEventFilter(this); }
  void then(Handler h) { handlers_.push_back(std::move(h)); }
  bool done() const { return handlers_.empty(); }
  int shown = 0;

 private:
  void poll() {
    QWidget* w = QApplication::activePopupWidget();
    if (!w) w = QApplication::activeModalWidget();
    if (!w || w == last_ || handlers_.empty()) return;
    last_ = w;
    ++shown;
    Handler h = std::move(handlers_.front());
    handlers_.pop_front();
    // Outside the timer's slot, so a handler that opens the next dialog
    // still lets this timer answer it.
    QPointer<QWidget> target(w);
    QTimer::singleShot(0, this, [h, target] {
      if (target) h(target);
    });
  }
  // The same pop-up menu shows again after it was hidden.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == last_ && event->type() == QEvent::Hide) last_ = nullptr;
    return false;
  }
  QTimer timer_;
  std::deque<Handler> handlers_;
  QWidget* last_ = nullptr;
};

// A started, shown main frame with a fresh recording prompter, as each test case begins.
inline bool startShownFrame(std::unique_ptr<CMainFrame>& frame, RecordingPrompter& prompter) {
  prompter = RecordingPrompter();
  frame = std::make_unique<CMainFrame>();
  frame->setPrompter(prompter);
  if (!frame->start(QString())) return false;
  frame->show();
  return QTest::qWaitForWindowExposed(frame.get());
}

inline void clickButton(QWidget* dialog, const QString& text) {
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->text() == text) {
      b->click();
      return;
    }
  QFAIL(qPrintable("no button " + text));
}

// Tree item by its labels from the top ("子网Ⅰ", "节点-5", ...).
inline QTreeWidgetItem* treeItem(CMainFrame& f, const QStringList& path) {
  QTreeWidget* tree = f.view().treeWidget();
  QTreeWidgetItem* parent = nullptr;
  for (const QString& label : path) {
    QTreeWidgetItem* found = nullptr;
    const int n = parent ? parent->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < n && !found; ++i) {
      QTreeWidgetItem* it = parent ? parent->child(i) : tree->topLevelItem(i);
      if (it->text(0) == label) found = it;
    }
    if (!found) return nullptr;
    parent = found;
  }
  return parent;
}

inline QStringList topLevelLabels(CMainFrame& f) {
  QStringList out;
  QTreeWidget* tree = f.view().treeWidget();
  for (int i = 0; i < tree->topLevelItemCount(); ++i) out << tree->topLevelItem(i)->text(0);
  return out;
}

inline QStringList childLabels(QTreeWidgetItem* item) {
  QStringList out;
  for (int i = 0; item && i < item->childCount(); ++i) out << item->child(i)->text(0);
  return out;
}

inline void clickTree(CMainFrame& f, const QStringList& path) {
  QTreeWidget* tree = f.view().treeWidget();
  QTreeWidgetItem* item = treeItem(f, path);
  QVERIFY2(item, qPrintable(path.join('/')));
  tree->scrollToItem(item);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

// Right button on a tree item; the script decides what happens to a menu.
inline void rightClickTree(CMainFrame& f, const QStringList& path) {
  QTreeWidget* tree = f.view().treeWidget();
  QTreeWidgetItem* item = treeItem(f, path);
  QVERIFY2(item, qPrintable(path.join('/')));
  const QPoint pos = tree->visualItemRect(item).center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, pos, tree->viewport()->mapToGlobal(pos));
  QApplication::sendEvent(tree->viewport(), &event);
}

// Clicks the enabled pop-up entry with this text.
inline ModalScript::Handler choose(const QString& text) {
  return [text](QWidget* w) {
    auto* menu = qobject_cast<QMenu*>(w);
    QVERIFY(menu);
    for (QAction* a : menu->actions())
      if (a->text() == text) {
        QVERIFY2(a->isEnabled(), qPrintable(text));
        menu->close();
        a->trigger();
        return;
      }
    QFAIL(qPrintable("no entry " + text));
  };
}

inline int rowOf(CMainFrame& f, const QString& caption) {
  CMSFlexGrid* grid = f.view().grid();
  for (int r = 0; r < grid->rowCount(); ++r)
    if (grid->GetTextMatrix(r, 0) == caption) return r;
  return -1;
}

inline QString cellText(CMainFrame& f, const QString& caption) {
  const int row = rowOf(f, caption);
  return row < 0 ? QString("<no row>") : f.view().grid()->GetTextMatrix(row, 1);
}

inline void clickCell(CMainFrame& f, int row, int column) {
  CMSFlexGrid* grid = f.view().grid();
  QVERIFY(row >= 0);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(row, column).center());
}

// Click on the value, type over the selected text, then Enter.
inline void typeValue(CMainFrame& f, const QString& caption, const QString& text) {
  clickCell(f, rowOf(f, caption), 1);
  CellLineEdit* edit = f.view().gridEditor()->textEditor();
  QVERIFY(edit->isVisible());
  QVERIFY(edit->hasSelectedText() || edit->text().isEmpty());
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
}

// Click on the value (the list drops down), then pick the entry with the keyboard.
inline void chooseValue(CMainFrame& f, const QString& caption, const QString& text) {
  clickCell(f, rowOf(f, caption), 1);
  QComboBox* combo = f.view().gridEditor()->choiceEditor();
  QVERIFY(combo->isVisible());
  QVERIFY(combo->view()->isVisible());
  const int index = combo->findText(text);
  QVERIFY2(index >= 0, qPrintable(text));
  combo->view()->setCurrentIndex(combo->model()->index(index, 0));
  QTest::keyClick(combo->view(), Qt::Key_Return);
  QTRY_VERIFY(!combo->isVisible());
}

}  // namespace tarvex::test
