/*
 * Tests editor features around the main window: undo and redo of configuration edits, the modified
 * flag and title, the problem list, recent files and comparing with a saved file. init gives each
 * test a fresh, shown CMainFrame. Most tests start from masterWithCommand, which writes a Modbus
 * master with one node and one command into subnet 1. saved writes the document into the temporary
 * folder and returns its bytes, so undo and redo can be checked byte for byte. cleanup clears
 * ConfigChanged before destroying the frame, so destruction finds no unsaved changes.
 */
#include <QFile>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <memory>

#include "CompareDialog.h"
#include "GuiDriver.h"
#include "ProblemDock.h"
#include "RecentFiles.h"
#include "RecordingPrompter.h"
#include "UndoCommands.h"
#include "app/CommandTable.h"
#include "config/OptionWords.h"
#include "document/ChgDocument.h"

using namespace tarvex;

class EditorExtrasTest : public QObject {
  Q_OBJECT
  std::unique_ptr<CMainFrame> frame;
  test::RecordingPrompter prompter;
  // Holds the saved files and the settings folder for the whole run.
  QTemporaryDir dir;

  // Valid only between init and cleanup, which create and destroy the frame.
  CMainFrame& f() { return *frame; }

  // Subnet 1 a Modbus master with node 3 and one unmapped register read.
  void masterWithCommand() {
    CONFIG& s = f().view().config().subnet(1);
    s.Protocol = words::ModbusMaster;
    s.NodeCount = 1;
    s.Nodes[0] = NodeEntry{"3", "节点-3"};
    s.CommandCount = 1;
    // The third field is the start address 100, which compareListsAndJumps changes to 200.
    s.Commands[0] = ModbusCommand{"3", "3", "100", "2", "", "", "", "不交换", "", "快速扫描", 1};
    // Makes the window pick up the direct writes above; they add no undo history, as the step
    // counts in undoRestoresTheFile rely on.
    f().configurationReplaced();
  }
  QByteArray saved(const QString& name) {
    const QString path = dir.filePath(name);
    // An empty array means the save failed; callers check that the start file is not empty.
    if (!f().saveFile(path)) return {};
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
  }
  // Triggers the action of a command id, as choosing it from a menu would.
  void trigger(int id) { f().action(id)->trigger(); }
  // Matches the exact menu-bar text, including its & mnemonic, and returns nullptr when none
  // matches.
  QMenu* menu(const QString& title) {
    for (QAction* a : f().menuBar()->actions())
      if (a->text() == title) return a->menu();
    return nullptr;
  }
  QStringList problemTexts() {
    QStringList out;
    QTreeWidget* list = f().problemDock().list();
    for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0);
    return out;
  }

 private slots:
  void initTestCase() {
    // Recent files go to a settings folder of this run only.
    qputenv("XDG_CONFIG_HOME", dir.filePath("settings").toUtf8());
  }
  void init() {
    // Clears the stored recent files before each test so the list starts empty.
    QSettings("Tarvex").clear();
    QVERIFY(test::startShownFrame(frame, prompter));
  }
  void cleanup() {
    frame->view().session().ConfigChanged = false;
    frame.reset();
  }

  // Undo and redo are the first two Edit entries. After AddNode their texts name the command,
  // Ctrl+Z brings subnet 1 back to one node, and Ctrl+Shift+Z redoes it to two.
  void menusAndToolbar() {
    QMenu* edit = menu("编辑(&E)");
    QVERIFY(edit);
    QCOMPARE(edit->actions().at(0), f().undoAction());
    QCOMPARE(edit->actions().at(1), f().redoAction());
    QCOMPARE(f().undoAction()->shortcut(), QKeySequence("Ctrl+Z"));
    QCOMPARE(f().redoAction()->shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
    QToolBar* bar = f().findChild<QToolBar*>("MainToolBar");
    QVERIFY(bar->actions().contains(f().undoAction()) && bar->actions().contains(f().redoAction()));
    QVERIFY(menu("工具(&T)") && menu("工具(&T)")->actions().contains(f().compareAction()));
    QCOMPARE(f().compareAction()->text(), QString("比较配置…"));
    QVERIFY(!f().undoAction()->isEnabled());

    masterWithCommand();
    test::clickTree(f(), {"子网Ⅰ"});
    trigger(app::id::AddNode);
    QCOMPARE(f().undoAction()->text(), QString("撤销 增加节点"));
    QTest::keyClick(&f(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f().view().config().subnet(1).NodeCount, 1);
    QCOMPARE(f().redoAction()->text(), QString("重做 增加节点"));
    QTest::keyClick(&f(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f().view().config().subnet(1).NodeCount, 2);
  }

  // Each kind of change: undo gives the file before it byte for byte, redo the one after it.
  void undoRestoresTheFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("grid commit") << "grid";
    QTest::newRow("add node") << "add";
    QTest::newRow("delete node") << "delete";
    QTest::newRow("automatic mapping") << "map";
    QTest::newRow("sequence") << "sequence";
  }
  // sequence runs all four edits in the order grid, add, map, delete, giving four history entries;
  // every other kind gives one. Undoing every step must reproduce start.chg exactly, and redoing
  // them must reproduce after.chg.
  void undoRestoresTheFile() {
    QFETCH(QString, kind);
    masterWithCommand();
    const QByteArray start = saved("start.chg");
    QVERIFY(!start.isEmpty());
    int steps = 1;
    if (kind == "grid" || kind == "sequence") {
      test::clickTree(f(), {"子网Ⅰ"});
      test::typeValue(f(), "响应等待时间(5～60000ms)", "777");
      QCOMPARE(f().view().config().subnet(1).ResponseTimeout, std::string("777"));
      QVERIFY(f().undoAction()->text().startsWith("撤销 修改 响应等待时间"));
    }
    if (kind == "add" || kind == "sequence") {
      test::clickTree(f(), {"子网Ⅰ"});
      trigger(app::id::AddNode);
    }
    if (kind == "map" || kind == "sequence") {
      trigger(app::id::AutoMap);
      QCOMPARE(f().undoAction()->text(), QString("撤销 自动计算映射地址"));
    }
    if (kind == "delete" || kind == "sequence") {
      // Deletes node 3, the one masterWithCommand created.
      test::clickTree(f(), {"子网Ⅰ", "节点-3"});
      trigger(app::id::DeleteNode);
      QCOMPARE(f().undoAction()->text(), QString("撤销 删除节点"));
    }
    if (kind == "sequence") steps = 4;
    QCOMPARE(f().history().stack().count(), steps);
    const QByteArray after = saved("after.chg");
    QVERIFY(after != start);
    for (int i = 0; i < steps; ++i) f().undoAction()->trigger();
    QCOMPARE(saved("undone.chg"), start);
    for (int i = 0; i < steps; ++i) f().redoAction()->trigger();
    QCOMPARE(saved("redone.chg"), after);
  }

  // Saving marks the current history position: undo moves away from it and adds the * to the
  // title, and redo returns onto it and clears ConfigChanged.
  void modifiedFollowsTheSavedState() {
    masterWithCommand();
    test::clickTree(f(), {"子网Ⅰ"});
    trigger(app::id::AddNode);
    QVERIFY(f().view().session().ConfigChanged);
    QVERIFY(f().saveFile(dir.filePath("mark.chg")));
    QCOMPARE(f().windowTitle(), QString("mark.chg - Tarvex"));
    f().undoAction()->trigger();
    QVERIFY(f().view().session().ConfigChanged);
    QCOMPARE(f().windowTitle(), QString("mark.chg* - Tarvex"));
    f().redoAction()->trigger();
    QVERIFY(!f().view().session().ConfigChanged);
    QCOMPARE(f().windowTitle(), QString("mark.chg - Tarvex"));
    // New and open start a fresh history.
    QVERIFY(f().openFile(dir.filePath("mark.chg")));
    QCOMPARE(f().history().stack().count(), 0);
    QVERIFY(!f().undoAction()->isEnabled());
  }

  void problemListFollowsEdits() {
    QCOMPARE(problemTexts(), QStringList{"没有问题"});
    masterWithCommand();
    test::clickTree(f(), {"子网Ⅰ"});
    trigger(app::id::AddNode);  // a new node has no address yet
    QTRY_COMPARE(problemTexts(), QStringList{"节点地址不能为空!"});
    test::clickTree(f(), {"子网Ⅰ"});
    QTreeWidget* list = f().problemDock().list();
    QVERIFY(list->isVisible());
    // Enter on the row, so the keyboard alone reaches the place.
    list->setCurrentItem(list->topLevelItem(0));
    // Return on the problem row opens the node page with its Address row current.
    QTest::keyClick(list, Qt::Key_Return);
    const PageTarget node = f().view().gridEditor()->page().target;
    QCOMPARE(node, (PageTarget{PageKind::Node, 1, 2, 0}));
    const int row = f().view().grid()->currentRow();
    QCOMPARE(f().view().gridEditor()->page().rows.at(static_cast<size_t>(row)).field.name, std::string_view("Address"));
    // Undo removes the new node, so the list goes back to no problems.
    f().undoAction()->trigger();
    QTRY_COMPARE(problemTexts(), QStringList{"没有问题"});
  }

  // Five saves keep only the four newest, newest first: 5.chg is &1 and 2.chg is &4. Triggering
  // the entry of a deleted file shows a message and drops it, leaving three visible entries. The
  // same second action then opens 3.chg and moves it to the front.
  void recentFilesInTheFileMenu() {
    for (const char* name : {"1.chg", "2.chg", "3.chg", "4.chg", "5.chg"}) QVERIFY(f().saveFile(dir.filePath(name)));
    const auto& actions = f().recentFiles().actions();
    QCOMPARE(actions.size(), size_t(4));
    QCOMPARE(actions[0]->text(), "&1 " + dir.filePath("5.chg"));
    QCOMPARE(actions[3]->text(), "&4 " + dir.filePath("2.chg"));
    QVERIFY(menu("文件(&F)")->actions().contains(actions[0]));
    // Kept across runs.
    QCOMPARE(QSettings("Tarvex").value("RecentFiles").toStringList().size(), 4);
    QFile::remove(dir.filePath("4.chg"));
    actions[1]->trigger();
    QCOMPARE(prompter.messages.back(), "没有找到 " + dir.filePath("4.chg").toStdString() + "。\n已从最近打开的文件列表中移除。");
    QCOMPARE(f().recentFiles().files().size(), 3);
    QVERIFY(!actions[3]->isVisible());
    actions[1]->trigger();  // now 3.chg
    QCOMPARE(f().document().path(), dir.filePath("3.chg"));
    QCOMPARE(f().recentFiles().files().first(), dir.filePath("3.chg"));
  }

  // Each differing field is listed with the current value in column 1 and the file's value in
  // column 2; Return jumps the editor to that command's StartAddress row while the dialog stays
  // open.
  void compareListsAndJumps() {
    masterWithCommand();
    const QString path = dir.filePath("other.chg");
    QVERIFY(f().saveFile(path));
    f().view().config().subnet(1).Commands[0].StartAddress = "200";
    QVERIFY(f().compareWithFile(path));
    auto* dialog = f().findChild<CompareDialog*>("CompareDialog");
    QVERIFY(dialog);
    QCOMPARE(dialog->list()->topLevelItemCount(), 1);
    QTreeWidgetItem* item = dialog->list()->topLevelItem(0);
    QCOMPARE(item->text(0), QString("CONFIG[0].Commands[0].StartAddress"));
    QCOMPARE(item->text(1), QString("\"200\""));
    QCOMPARE(item->text(2), QString("\"100\""));
    dialog->list()->setCurrentItem(item);
    QTest::keyClick(dialog->list(), Qt::Key_Return);
    QVERIFY(dialog->isVisible());  // Enter jumps; the list stays for the next row
    QCOMPARE(f().view().gridEditor()->page().target, (PageTarget{PageKind::Command, 1, 1, 1}));
    const int row = f().view().grid()->currentRow();
    QCOMPARE(f().view().gridEditor()->page().rows.at(static_cast<size_t>(row)).field.name, std::string_view("StartAddress"));
    dialog->close();
  }
};

QTEST_MAIN(EditorExtrasTest)
#include "EditorExtrasTest.moc"
