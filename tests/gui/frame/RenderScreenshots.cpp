// Renders the main window with each kind of page, and the frame's own
// dialogs, into PNG files: frame_screenshots OUTDIR (offscreen).
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QTest>
#include <cstdio>

#include "CMSFlexGrid.h"
#include "CMainFrame.h"
#include "CTarvexView.h"
#include "ConfigTreeWidget.h"
#include "PropertyGridEditor.h"
#include "RecordingPrompter.h"
#include "config/OptionWords.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/ChooseCommandDialog.h"
#include "dialogs/SaveConfigPrompt.h"

using namespace tarvex;

namespace {

// Set once in main from the first argument, before any save; read by save, including the save done
// from the timer callback.
QString outDir;
// Counts unwritable images and tree paths that were not found. The run continues past each one,
// and main returns 1 if any occurred.
int failures = 0;

void save(QWidget& w, const QString& name) {
  // Pending events are handled first, so the page selected or the window shown just before is laid
  // out and painted when it is grabbed.
  QApplication::processEvents();
  const QString path = QDir(outDir).filePath(name + ".png");
  // A failed write goes to stderr and counts as a failure; a successful one prints its path to
  // stdout, so stdout lists exactly the files made.
  if (!w.grab().save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    ++failures;
    return;
  }
  std::printf("%s\n", qPrintable(path));
}

// Gateway kind and flags as a new configuration of that kind has them;
// the first subnet a Modbus master with two nodes and three commands.
void setUp(CMainFrame& f, int deviceType, bool v312, bool master) {
  // The flags are cleared and V312 is set before ResetConfiguration, so the reset runs with the
  // final kind and flags. The bus type then follows the kind.
  Configuration& cfg = f.configuration();
  cfg.DeviceType = deviceType;
  cfg.clearFeatureFlags();
  cfg.FeatureV312 = v312;
  ResetConfiguration(cfg);
  cfg.Fieldbus.BusType = busTypeForDeviceType(deviceType);
  if (master) {
    CONFIG& s = cfg.subnet(1);
    s.Protocol = words::ModbusMaster;
    s.NodeCount = 2;
    s.Nodes[0] = NodeEntry{"1", "节点-1"};
    s.Nodes[1] = NodeEntry{"2", "节点-2"};
    s.CommandCount = 3;
    s.Commands[0] = ModbusCommand{"1", "3", "0", "10", "4000", "0", "20", "不交换", "CRC", "快速扫描", 1};
    s.Commands[1] = ModbusCommand{"1", "16", "100", "4", "0", "0", "8", "不交换", "CRC", "快速扫描", 1};
    s.Commands[2] = ModbusCommand{"2", "1", "0", "16", "-1", "0", "2", "不交换", "CRC", "慢速扫描", 2};
  }
  // Called after every edit, because select searches the tree right after this and needs to find
  // the nodes and commands set here, such as "节点-1".
  f.configurationReplaced();
}

// Selects a tree item by its labels and shows the help of one row.
bool select(CMainFrame& f, const QStringList& path, int helpRow) {
  // Walks the path one label at a time. The first label is matched among the top-level items and
  // each later label among the children of the last match. Only column 0 is compared and the first
  // equal label wins. For example, {"子网Ⅰ", "节点-1", "预置多个寄存器"} goes from the subnet to its node and
  // then to that node's command.
  ConfigTreeWidget* tree = f.view().treeWidget();
  QTreeWidgetItem* item = nullptr;
  for (const QString& label : path) {
    QTreeWidgetItem* found = nullptr;
    const int n = item ? item->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < n && !found; ++i) {
      QTreeWidgetItem* it = item ? item->child(i) : tree->topLevelItem(i);
      if (it->text(0) == label) found = it;
    }
    // A missing label is reported, counted, and skips this shot only.
    if (!found) {
      std::fprintf(stderr, "no tree item %s\n", qPrintable(path.join('/')));
      ++failures;
      return false;
    }
    item = found;
  }
  tree->setCurrentItem(item);
  f.view().gridEditor()->clickCell(helpRow, 0);
  return true;
}

// One picture: the file name, the arguments setUp is given, the tree path to select, and the grid
// row whose first cell is clicked.
struct Shot {
  const char* name;
  int deviceType;
  bool v312;
  bool master;
  QStringList path;
  int helpRow;
};

}  // namespace

int main(int argc, char** argv) {
  // Offscreen is chosen only when the variable is unset, so a caller can still ask for a visible
  // platform. The variable has to be set before QApplication is constructed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Checked after QApplication is built, because QApplication removes Qt's own options from argc
  // and argv; only the output directory is left to count.
  if (argc < 2) {
    std::fprintf(stderr, "usage: frame_screenshots OUTDIR\n");
    return 2;
  }
  outDir = QString::fromLocal8Bit(argv[1]);
  // mkpath also creates missing parents. Its result is not checked; a directory that cannot be
  // made shows up later as failed saves.
  QDir().mkpath(outDir);

  test::RecordingPrompter prompter;
  CMainFrame frame;
  frame.setPrompter(prompter);
  frame.start(QString());
  frame.show();
  // A window that is never exposed cannot give a meaningful grab, so the run stops with status 1
  // before any picture is taken.
  if (!QTest::qWaitForWindowExposed(&frame)) return 1;
  save(frame, "start-up");

  // Each entry goes through setUp first. For example, "command" builds an Ethernet configuration
  // with V312 and a master subnet, goes three levels deep to "预置多个寄存器", and clicks row 4.
  const Shot shots[] = {
      {"ethernet", 4, true, false, {"以太网"}, 2},
      {"subnet-ethernet-generic", 4, true, false, {"子网Ⅰ"}, 0},
      {"subnet-ethernet-master", 4, true, true, {"子网Ⅰ"}, 0},
      {"node", 4, true, true, {"子网Ⅰ", "节点-1"}, 0},
      {"command", 4, true, true, {"子网Ⅰ", "节点-1", "预置多个寄存器"}, 4},
      {"command-read-coils", 4, true, true, {"子网Ⅰ", "节点-2", "读线圈状态"}, 4},
      {"fieldbus-devicenet", 0, false, false, {"现场总线"}, 0},
      {"fieldbus-profibus", 1, false, false, {"现场总线"}, 0},
      {"subnet-profibus-master", 1, false, true, {"子网"}, 0},
      {"subnet-four-subnets", 2, false, true, {"子网1"}, 0},
      {"command-four-subnets", 2, false, true, {"子网1", "节点-1", "读保持寄存器"}, 3},
  };
  for (const Shot& s : shots) {
    setUp(frame, s.deviceType, s.v312, s.master);
    if (select(frame, s.path, s.helpRow)) save(frame, s.name);
  }
  frame.view().session().ConfigChanged = false;

  // The frame's dialogs, each grabbed once it is on screen.
  AboutDialog about(QString("/usr/share/tarvex/manual/软件说明书.html"), &frame);
  about.show();
  (void)QTest::qWaitForWindowExposed(&about);
  save(about, "about");
  about.close();

  ChooseCommandDialog choose(&frame);
  choose.show();
  (void)QTest::qWaitForWindowExposed(&choose);
  save(choose, "choose-command");
  choose.close();

  // The timer is armed before askSaveConfiguration, because the modal box it shows keeps that call
  // from returning until the box is closed. After 100 ms the callback grabs and closes whatever
  // modal widget is active. If none is up by then, nothing is saved and no failure is counted.
  QTimer::singleShot(100, [] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      save(*box, "save-prompt");
      box->close();
    }
  });
  askSaveConfiguration(&frame);

  // A menu with its enable rules (Ethernet gateway, first subnet a master).
  setUp(frame, 4, true, true);
  // The changed flag is cleared and the command states are recomputed, so the menu is drawn with
  // the enable state of this configuration.
  frame.view().session().ConfigChanged = false;
  frame.updateCommandStates();
  // The menu is taken by its position, the third in the menu bar. Reordering the menus changes
  // which one is grabbed, and nothing checks that the index exists.
  QMenu* tools = frame.menuBar()->actions().at(2)->menu();
  // The popup is placed relative to the frame; the exposure result is ignored, as it is for the
  // dialogs above.
  tools->popup(frame.mapToGlobal(QPoint(60, 20)));
  (void)QTest::qWaitForWindowExposed(tools);
  save(*tools, "menu-tools");
  tools->close();
  // The exit status reflects only counted failures: write errors and tree paths that were not
  // found.
  return failures == 0 ? 0 : 1;
}
