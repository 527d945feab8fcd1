/*
 * Exercises the property grid of a started, shown main frame through real mouse and key events,
 * with a new frame made in init() for each slot and dropped in cleanup(). The small accessors
 * reach the grid, its text and choice editors and the help pane through the frame's view.
 * masterWithCommand writes subnet 1 straight into the configuration and then calls
 * configurationReplaced() so the tree and grid show it. Each test clicks tree items and cells,
 * types or picks a value, then checks the stored field, the shown cell text and the session's
 * ConfigChanged flag.
 */
#include "GuiDriver.h"
#include "RecordingPrompter.h"
#include "app/CommandTable.h"
#include "config/OptionWords.h"

using namespace tarvex;

// The property grid: colours, editors, commit rules and help, through the widgets.
class GridTest : public QObject {
  Q_OBJECT

  test::RecordingPrompter prompter;
  // Owned per test case: startShownFrame replaces it and resets the prompter in init(), and
  // cleanup() destroys it.
  std::unique_ptr<CMainFrame> frame;

  CMainFrame& f() { return *frame; }
  CMSFlexGrid* grid() { return f().view().grid(); }
  CellLineEdit* textEditor() { return f().view().gridEditor()->textEditor(); }
  QComboBox* choiceEditor() { return f().view().gridEditor()->choiceEditor(); }
  QString help() { return f().view().helpPane()->text(); }

  // Subnet 1 as a Modbus master with one node ("节点-3") and one command of the given code.
  void masterWithCommand(const std::string& functionCode) {
    // These assignments bypass the grid, so they leave ConfigChanged as it was; typedValues relies
    // on that when it expects the flag to stay false for a refused value.
    CONFIG& s = f().view().config().subnet(1);
    s.Protocol = words::ModbusMaster;
    s.NodeCount = 1;
    s.Nodes[0] = NodeEntry{"3", "节点-3"};
    s.CommandCount = 1;
    // Only codes "5" and "6" get a count of "1"; for "3" the count is empty. coloursAndEmptyValues
    // expects that "1" to show in a grey cell.
    const std::string count = functionCode == "5" || functionCode == "6" ? "1" : "";
    s.Commands[0] = ModbusCommand{"3", functionCode, "100", count, "", "", "", "不交换", "", "快速扫描", 1};
    // Without this the tree keeps the old subnet, and clickTree would not find "节点-3".
    f().configurationReplaced();
  }

 private slots:
  void init() {
    QVERIFY(test::startShownFrame(frame, prompter));
  }
  void cleanup() {
    frame->view().session().ConfigChanged = false;
    frame.reset();
  }

  void coloursAndEmptyValues() {
    QCOMPARE(grid()->columnCount(), 2);
    // Value cells that cannot be edited are grey (200,200,200) and editable ones are white;
    // helpOnCaptionAndGreyCells shows that clicking a grey value opens neither editor.
    QCOMPARE(grid()->GetCellBackColor(test::rowOf(f(), "总线类型"), 1), QColor(200, 200, 200));
    QCOMPARE(grid()->GetCellBackColor(test::rowOf(f(), "IP地址"), 1), QColor(255, 255, 255));
    masterWithCommand("5");
    test::clickTree(f(), {"子网Ⅰ", "节点-3", "写单个线圈"});
    // Function code 5: a grey "1" as the count; the map address not filled shows empty.
    QCOMPARE(test::cellText(f(), "数据个数"), QString("1"));
    QCOMPARE(grid()->GetCellBackColor(test::rowOf(f(), "数据个数"), 1), QColor(200, 200, 200));
    // An address of "-1" is shown as an empty cell; clicking the node again makes the page re-read
    // the record.
    f().view().config().subnet(1).Nodes[0].Address = "-1";
    test::clickTree(f(), {"子网Ⅰ", "节点-3"});
    QCOMPARE(test::cellText(f(), "从地址(0～247)"), QString());
  }

  void helpOnCaptionAndGreyCells() {
    // A click on column 0, the caption, only updates the help pane and opens no editor.
    test::clickCell(f(), test::rowOf(f(), "事务序号"), 0);
    QVERIFY(help().startsWith("当子网协议类型选择为“通用模式”后，事务序号功能有效"));
    QVERIFY(!choiceEditor()->isVisible());
    test::clickCell(f(), test::rowOf(f(), "总线类型"), 1);
    QCOMPARE(help(), QString("连接到网关的现场总线类型"));
    QVERIFY(!choiceEditor()->isVisible());
    QVERIFY(!textEditor()->isVisible());
  }

  void choiceOpensDroppedDownAndEscapeKeepsTheValue() {
    const int row = test::rowOf(f(), "IP设定方式");
    test::clickCell(f(), row, 1);
    QVERIFY(choiceEditor()->isVisible());
    QVERIFY(choiceEditor()->view()->isVisible());
    QCOMPARE(choiceEditor()->count(), 2);
    QCOMPARE(choiceEditor()->itemText(0), QString("静态配置"));
    QCOMPARE(choiceEditor()->itemText(1), QString("DHCP"));
    // Down only moves the highlight in the open list; Escape then closes it without storing
    // "DHCP", so the record and ConfigChanged stay as they were.
    QTest::keyClick(choiceEditor()->view(), Qt::Key_Down);
    QTest::keyClick(choiceEditor()->view(), Qt::Key_Escape);
    // QTRY_VERIFY keeps checking for a while, so the list may still hide after the key event has
    // returned.
    QTRY_VERIFY(!choiceEditor()->isVisible());
    QCOMPARE(f().view().config().Fieldbus.IpMode, std::string("静态配置"));
    QVERIFY(!f().view().session().ConfigChanged);

    // Only a Return on a highlighted entry, as chooseValue sends it, commits the choice.
    test::chooseValue(f(), "IP设定方式", "DHCP");
    QCOMPARE(f().view().config().Fieldbus.IpMode, std::string("DHCP"));
    QCOMPARE(test::cellText(f(), "IP设定方式"), QString("DHCP"));
    QVERIFY(f().view().session().ConfigChanged);
  }

  void textEscapeLeavesTheField() {
    const std::string before = f().view().config().Fieldbus.IpAddress;
    const QString shown = test::cellText(f(), "IP地址");
    test::clickCell(f(), test::rowOf(f(), "IP地址"), 1);
    QVERIFY(textEditor()->isVisible());
    // The editor opens with the whole current text selected, so the typed keys replace it instead
    // of appending to it.
    QCOMPARE(textEditor()->selectedText(), shown);
    QTest::keyClicks(textEditor(), "10.0.0.9");
    QTest::keyClick(textEditor(), Qt::Key_Escape);
    QVERIFY(!textEditor()->isVisible());
    QCOMPARE(f().view().config().Fieldbus.IpAddress, before);
    QCOMPARE(test::cellText(f(), "IP地址"), shown);
    QVERIFY(!f().view().session().ConfigChanged);
  }

  void focusLossCommits() {
    test::clickCell(f(), test::rowOf(f(), "IP地址"), 1);
    QTest::keyClicks(textEditor(), "10.0.0.9");
    // Moving focus away commits the text, unlike Escape in textEscapeLeavesTheField.
    grid()->setFocus();
    QVERIFY(!textEditor()->isVisible());
    QCOMPARE(f().view().config().Fieldbus.IpAddress, std::string("10.0.0.9"));
    QVERIFY(f().view().session().ConfigChanged);
  }

  // "<kept>" in stored or cell means the value must equal what was there before typing. The rows
  // check the limits: a group of 256 or only three groups is refused; a response time of 4 is
  // refused and 5 accepted; a start address of 65536 is refused and 65535 accepted; map "A8" is
  // stored as "a8", and "0a8" is refused.
  void typedValues_data() {
    QTest::addColumn<QStringList>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("cell");
    const QStringList ethernet{"以太网"}, subnet{"子网Ⅰ"}, command{"子网Ⅰ", "节点-3", "读保持寄存器"};
    // A refused text leaves the record as it was, and the cell shows it again.
    QTest::newRow("IP group above 255") << ethernet << "IP地址" << "192.168.0.256" << "<kept>" << "<kept>";
    QTest::newRow("IP three groups") << ethernet << "IP地址" << "10.1.2" << "<kept>" << "<kept>";
    QTest::newRow("IP taken") << ethernet << "IP地址" << "10.1.2.3" << "10.1.2.3" << "10.1.2.3";
    QTest::newRow("response time 4") << subnet << "响应等待时间(5～60000ms)" << "4" << "<kept>" << "<kept>";
    QTest::newRow("response time 5") << subnet << "响应等待时间(5～60000ms)" << "5" << "5" << "5";
    QTest::newRow("start 65536") << command << "Modbus寄存器起始地址" << "65536" << "<kept>" << "<kept>";
    QTest::newRow("start 65535") << command << "Modbus寄存器起始地址" << "65535" << "65535" << "65535";
    QTest::newRow("map A8") << command << "内存映射起始地址(十六进制)" << "A8" << "a8" << "a8";
    QTest::newRow("map leading zero") << command << "内存映射起始地址(十六进制)" << "0a8" << "<kept>" << "<kept>";
  }
  void typedValues() {
    QFETCH(QStringList, item);
    QFETCH(QString, caption);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, cell);
    masterWithCommand("3");
    test::clickTree(f(), item);
    // Picks the configuration string that the caption edits so that it can be compared before and
    // after; a caption that matches none fails at QVERIFY(field).
    const std::string* field = nullptr;
    CONFIG& s = f().view().config().subnet(1);
    if (caption == "IP地址") field = &f().view().config().Fieldbus.IpAddress;
    if (caption.startsWith("响应")) field = &s.ResponseTimeout;
    if (caption.startsWith("Modbus寄存器")) field = &s.Commands[0].StartAddress;
    if (caption.startsWith("内存映射")) field = &s.Commands[0].MapAddress;
    QVERIFY(field);
    const QString before = QString::fromStdString(*field);
    const QString shownBefore = test::cellText(f(), caption);
    // A typed text equal to the old one could not show the difference between kept and stored.
    QVERIFY(before != typed);
    test::typeValue(f(), caption, typed);
    QCOMPARE(QString::fromStdString(*field), stored == "<kept>" ? before : stored);
    QCOMPARE(test::cellText(f(), caption), cell == "<kept>" ? shownBefore : cell);
    // ConfigChanged is set exactly when the value was accepted.
    QCOMPARE(f().view().session().ConfigChanged, stored != "<kept>");
    QVERIFY(!textEditor()->isVisible());
  }

  void plcAddressQuestion() {
    masterWithCommand("3");
    test::clickTree(f(), {"子网Ⅰ", "节点-3", "读保持寄存器"});
    // The answer is queued before typing, because the question comes up during the Return that
    // typeValue sends.
    prompter.answer({true});
    test::typeValue(f(), "Modbus寄存器起始地址", "40001");
    QCOMPARE(prompter.questions, std::vector<std::string>{"您输入的地址可能是PLC地址，将被转换为协议地址!"});
    // After a yes, 40001 is stored as "0" and shown as "0".
    QCOMPARE(f().view().config().subnet(1).Commands[0].StartAddress, std::string("0"));
    QCOMPARE(test::cellText(f(), "Modbus寄存器起始地址"), QString("0"));
  }

  void keyboardReachesEveryRow() {
    grid()->setFocus();
    // Starting from row 0, rows-1 presses of Down must land on the last row, and the help pane
    // must then show that row's help from the editor's page.
    grid()->setCurrentCell(0, 1);
    const int rows = grid()->rowCount();
    QVERIFY(rows >= 9);
    for (int r = 1; r < rows; ++r) QTest::keyClick(grid(), Qt::Key_Down);
    QCOMPARE(grid()->currentRow(), rows - 1);
    QCOMPARE(help(), QString::fromStdString(f().view().gridEditor()->page().rows.back().help));
    // Enter on "IP设定方式" drops its list down; F2 on "IP地址" opens the text box.
    grid()->setCurrentCell(test::rowOf(f(), "IP设定方式"), 1);
    QTest::keyClick(grid(), Qt::Key_Return);
    QVERIFY(choiceEditor()->view()->isVisible());
    QTest::keyClick(choiceEditor()->view(), Qt::Key_Escape);
    QTRY_VERIFY(!choiceEditor()->isVisible());
    // Column 0 is current here, yet F2 still opens the value's text box.
    grid()->setCurrentCell(test::rowOf(f(), "IP地址"), 0);
    QTest::keyClick(grid(), Qt::Key_F2);
    QVERIFY(textEditor()->isVisible());
    QTest::keyClicks(textEditor(), "10.9.8.7");
    // Key_Enter commits like Return.
    QTest::keyClick(textEditor(), Qt::Key_Enter);
    QCOMPARE(f().view().config().Fieldbus.IpAddress, std::string("10.9.8.7"));
  }

  void selectionChangeCommitsThePendingText() {
    test::clickCell(f(), test::rowOf(f(), "IP地址"), 1);
    QTest::keyClicks(textEditor(), "10.0.0.1");
    // Selecting another tree item commits the pending text before the grid switches to the
    // subnet's page.
    test::clickTree(f(), {"子网Ⅰ"});
    QCOMPARE(f().view().config().Fieldbus.IpAddress, std::string("10.0.0.1"));
    QCOMPARE(test::cellText(f(), "协议类型选择"), QString("通用模式"));
  }
};

QTEST_MAIN(GridTest)
#include "GridTest.moc"
