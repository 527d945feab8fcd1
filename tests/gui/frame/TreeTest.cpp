/*
 * GUI tests of the main frame's configuration tree: the items drawn for each gateway kind,
 * right-click popups, protocol switching, adding, copying, pasting and deleting nodes and
 * commands, duplicate node addresses, and which actions the selection enables. Each test function
 * gets a new shown frame from init and loses it in cleanup. Tests change the configuration in two
 * ways: they edit the view's configuration and then call configurationReplaced, or they drive
 * clicks, typing and popups through the test helpers. The shared RecordingPrompter supplies queued
 * answers to questions and records every message and question for the checks.
 */
#include <QListWidget>

#include "GuiDriver.h"
#include "RecordingPrompter.h"
#include "app/CommandTable.h"
#include "config/OptionWords.h"
#include "dialogs/ChooseCommandDialog.h"

using namespace tarvex;
using tarvex::test::ModalScript;

class TreeTest : public QObject {
  Q_OBJECT

  test::RecordingPrompter prompter;
  // Held by pointer, so init can build a new frame for each test function and cleanup can destroy
  // it.
  std::unique_ptr<CMainFrame> frame;

  CMainFrame& f() { return *frame; }
  // Reads through the view's configuration, so it sees edits made through the grid and the popups.
  CONFIG& subnet1() { return f().view().config().subnet(1); }

 private slots:
  void init() {
    QVERIFY(test::startShownFrame(frame, prompter));
  }
  void cleanup() {
    // The changed flag is cleared before the frame is destroyed, so teardown runs with no unsaved
    // changes marked.
    frame->view().session().ConfigChanged = false;
    frame.reset();
  }

  // Each row gives a gateway kind, the V312 flag, and the top-level labels the tree must show, in
  // order.
  void shapes_data() {
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<bool>("v312");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("DeviceNet") << 0 << false << QStringList{"现场总线", "子网"};
    QTest::newRow("four subnets") << 2 << false << QStringList{"子网1", "子网2", "子网3", "子网4"};
    QTest::newRow("Ethernet") << 4 << false << QStringList{"以太网", "子网Ⅰ", "子网Ⅱ"};
    QTest::newRow("Ethernet V312") << 4 << true << QStringList{"以太网", "子网Ⅰ"};
  }
  void shapes() {
    QFETCH(int, deviceType);
    QFETCH(bool, v312);
    QFETCH(QStringList, labels);
    Configuration& cfg = f().view().config();
    cfg.DeviceType = deviceType;
    cfg.clearFeatureFlags();
    cfg.FeatureV312 = v312;
    ResetConfiguration(cfg);
    // The last subnet runs two nodes with a command each.
    CONFIG& s = cfg.subnet(labels.size() - (deviceType == 2 ? 0 : 1));
    s.Protocol = words::ModbusMaster;
    s.NodeCount = 2;
    s.Nodes[0].Name = "节点-1";
    s.Nodes[1].Name = "节点-2";
    s.CommandCount = 2;
    // The commands are listed for node 2 first, then node 1. The checks below expect each command
    // under its own node ("读线圈状态" under 节点-1), so the tree groups commands by node number, not by
    // list order.
    s.Commands[0] = ModbusCommand{"2", "16", "", "", "", "", "", "", "", "", 2};
    s.Commands[1] = ModbusCommand{"1", "1", "", "", "", "", "", "", "", "", 1};
    f().configurationReplaced();
    QCOMPARE(test::topLevelLabels(f()), labels);
    QTreeWidgetItem* last = test::treeItem(f(), {labels.last()});
    QCOMPARE(test::childLabels(last), QStringList({"节点-1", "节点-2"}));
    QCOMPARE(test::childLabels(last->child(0)), QStringList{"读线圈状态"});
    QCOMPARE(test::childLabels(last->child(1)), QStringList{"预置多个寄存器"});
    // The first item's page is on show.
    QCOMPARE(f().view().treeWidget()->currentItem()->text(0), labels.first());
  }

  void rightClickOnGenericSubnetShowsNoMenu() {
    // The handler counts every popup that opens and closes it, so the test never blocks on a menu.
    ModalScript script;
    int menus = 0;
    script.then([&](QWidget* w) {
      ++menus;
      w->close();
    });
    test::rightClickTree(f(), {"子网Ⅰ"});
    // There is no event to wait for when nothing should appear, so a fixed wait gives a popup time
    // to show before the count is checked.
    QTest::qWait(50);
    QCOMPARE(menus, 0);
    QVERIFY(!f().action(app::id::AddNode)->isEnabled());

    // The yes answer is queued before the protocol is changed, in case that change asks a
    // question.
    prompter.answer({true});
    test::clickTree(f(), {"子网Ⅰ"});
    test::chooseValue(f(), "协议类型选择", "Modbus主站");
    QCOMPARE(subnet1().Protocol, std::string("Modbus主站"));
    test::rightClickTree(f(), {"子网Ⅰ"});
    // After the switch to master, the same right-click opens exactly one popup. On the subnet
    // itself, deleting a node is disabled and adding one is enabled.
    QTRY_COMPARE(menus, 1);
    QVERIFY(f().action(app::id::PopupAddNode)->isEnabled());
    QVERIFY(!f().action(app::id::PopupDeleteNode)->isEnabled());
  }

  // "Cancel" keeps the master protocol and the added node; "OK" switches to "通用模式" and removes
  // every node.
  void protocolChange_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QStringList>("nodes");
    QTest::newRow("Cancel") << false << "Modbus主站" << QStringList{"新节点"};
    QTest::newRow("OK") << true << "通用模式" << QStringList{};
  }
  void protocolChange() {
    QFETCH(bool, ok);
    QFETCH(QString, protocol);
    QFETCH(QStringList, nodes);
    subnet1().Protocol = words::ModbusMaster;
    f().configurationReplaced();
    test::clickTree(f(), {"子网Ⅰ"});
    // A node is added first, so the switch has something to delete and the question is actually
    // asked.
    f().run(app::id::AddNode);
    QCOMPARE(test::childLabels(test::treeItem(f(), {"子网Ⅰ"})), QStringList{"新节点"});

    prompter.answer({ok});
    test::chooseValue(f(), "协议类型选择", "通用模式");
    // Exactly one question is asked in both rows. On cancel, the grid cell shows the old protocol
    // again, and the node count matches the tree.
    QCOMPARE(prompter.questions, std::vector<std::string>{"继续将会删除所有主站模式下的节点和命令配置，是否确定"});
    QCOMPARE(QString::fromStdString(subnet1().Protocol), protocol);
    QCOMPARE(test::cellText(f(), "协议类型选择"), protocol);
    QCOMPARE(test::childLabels(test::treeItem(f(), {"子网Ⅰ"})), nodes);
    QCOMPARE(int(subnet1().NodeCount), nodes.size());
  }

  void popupCommands() {
    subnet1().Protocol = words::ModbusMaster;
    f().configurationReplaced();
    // The flag is cleared here, so the check after the popup proves that adding a node marked the
    // document as changed.
    f().view().session().ConfigChanged = false;
    ModalScript script;
    script.then(test::choose("增加节点"));
    test::rightClickTree(f(), {"子网Ⅰ"});
    QTRY_VERIFY(script.done());
    QVERIFY(f().view().session().ConfigChanged);
    test::clickTree(f(), {"子网Ⅰ", "新节点"});
    // Typing an address renames the node: "新节点" becomes "节点-5".
    test::typeValue(f(), "从地址(0～247)", "5");
    QCOMPARE(test::childLabels(test::treeItem(f(), {"子网Ⅰ"})), QStringList{"节点-5"});

    // "选择命令": "诊断" is not supported and keeps the dialog open.
    bool stayedOpen = false;
    script.then(test::choose("增加命令"));
    script.then([&](QWidget* w) {
      auto* dialog = qobject_cast<ChooseCommandDialog*>(w);
      QVERIFY(dialog);
      QCOMPARE(dialog->windowTitle(), QString("选择命令"));
      QListWidget* list = dialog->list();
      // The list has 14 entries. Double-clicking row 7 ("08 诊断") must leave the dialog open;
      // Return on row 2 accepts "03 读保持寄存器". The new command takes function code "3" and the
      // node's address "5".
      QCOMPARE(list->count(), 14);
      QCOMPARE(list->item(7)->text(), QString("08 诊断"));
      emit list->itemDoubleClicked(list->item(7));
      stayedOpen = dialog->isVisible();
      QCOMPARE(list->item(2)->text(), QString("03 读保持寄存器"));
      list->setCurrentRow(2);
      QTest::keyClick(list, Qt::Key_Return);
    });
    test::rightClickTree(f(), {"子网Ⅰ", "节点-5"});
    QTRY_VERIFY(script.done());
    QVERIFY(stayedOpen);
    QCOMPARE(test::childLabels(test::treeItem(f(), {"子网Ⅰ", "节点-5"})), QStringList{"读保持寄存器"});
    QCOMPARE(subnet1().Commands[0].FunctionCode, std::string("3"));
    QCOMPARE(subnet1().Commands[0].SlaveAddress, std::string("5"));

    // Copying and then pasting on the same node adds a second node, still labelled "新节点", that
    // carries a copy of the command, so the command count becomes 2.
    script.then(test::choose("复制节点"));
    test::rightClickTree(f(), {"子网Ⅰ", "节点-5"});
    QTRY_VERIFY(script.done());
    script.then(test::choose("粘贴节点"));
    test::rightClickTree(f(), {"子网Ⅰ", "节点-5"});
    QTRY_VERIFY(script.done());
    QCOMPARE(test::childLabels(test::treeItem(f(), {"子网Ⅰ"})), QStringList({"节点-5", "新节点"}));
    QCOMPARE(test::childLabels(test::treeItem(f(), {"子网Ⅰ", "新节点"})), QStringList{"读保持寄存器"});
    QCOMPARE(int(subnet1().CommandCount), 2);

    // Deleting 节点-5's command leaves only the pasted node's command, whose NodeNumber is 2 (the
    // second node). After 节点-5 itself is deleted, that number becomes 1, so command node numbers
    // follow node positions.
    script.then(test::choose("删除命令"));
    test::rightClickTree(f(), {"子网Ⅰ", "节点-5", "读保持寄存器"});
    QTRY_VERIFY(script.done());
    QCOMPARE(test::childLabels(test::treeItem(f(), {"子网Ⅰ", "节点-5"})), QStringList{});
    QCOMPARE(int(subnet1().CommandCount), 1);
    QCOMPARE(subnet1().Commands[0].NodeNumber, 2);

    script.then(test::choose("删除节点"));
    test::rightClickTree(f(), {"子网Ⅰ", "节点-5"});
    QTRY_VERIFY(script.done());
    QCOMPARE(test::childLabels(test::treeItem(f(), {"子网Ⅰ"})), QStringList{"新节点"});
    QCOMPARE(int(subnet1().NodeCount), 1);
    QCOMPARE(subnet1().Commands[0].NodeNumber, 1);
    QVERIFY(prompter.messages.empty());
  }

  // Two nodes are added. The first "新节点" to be clicked gets address 7 and becomes "节点-7". The next
  // click on "新节点" therefore reaches the second node, and the same address there is refused with
  // one message. That node keeps address "-1" and its label.
  void duplicateNodeAddress() {
    subnet1().Protocol = words::ModbusMaster;
    f().configurationReplaced();
    test::clickTree(f(), {"子网Ⅰ"});
    f().run(app::id::AddNode);
    f().run(app::id::AddNode);
    test::clickTree(f(), {"子网Ⅰ", "新节点"});
    test::typeValue(f(), "从地址(0～247)", "7");
    test::clickTree(f(), {"子网Ⅰ", "新节点"});
    test::typeValue(f(), "从地址(0～247)", "7");
    QCOMPARE(prompter.messages, std::vector<std::string>{"节点名不能有重复!"});
    QCOMPARE(subnet1().Nodes[1].Address, std::string("-1"));
    QCOMPARE(test::childLabels(test::treeItem(f(), {"子网Ⅰ"})), QStringList({"节点-7", "新节点"}));
  }

  // Right after configurationReplaced the first top-level item is current, so adding a node is
  // disabled. It is enabled on a subnet. Adding a command and deleting a node need a node
  // selected. Going back to "以太网" disables both again.
  void menuFollowsSelection() {
    subnet1().Protocol = words::ModbusMaster;
    f().configurationReplaced();
    QVERIFY(!f().action(app::id::AddNode)->isEnabled());
    test::clickTree(f(), {"子网Ⅰ"});
    QVERIFY(f().action(app::id::AddNode)->isEnabled());
    QVERIFY(!f().action(app::id::AddCommand)->isEnabled());
    f().run(app::id::AddNode);
    test::clickTree(f(), {"子网Ⅰ", "新节点"});
    QVERIFY(f().action(app::id::AddCommand)->isEnabled());
    QVERIFY(f().action(app::id::DeleteNode)->isEnabled());
    test::clickTree(f(), {"以太网"});
    QVERIFY(!f().action(app::id::AddNode)->isEnabled());
    QVERIFY(!f().action(app::id::DeleteNode)->isEnabled());
  }
};

QTEST_MAIN(TreeTest)
#include "TreeTest.moc"
