// "冲突检测" opened from the frame, against the real widgets.
#include <QElapsedTimer>
#include <QListWidget>
#include <QSignalSpy>
#include <set>

#include "RecordingPrompter.h"
#include "LargestConfiguration.h"
#include "ToolsDriver.h"
#include "app/CommandTable.h"
#include "config/OptionWords.h"
#include "dialogs/ConflictDialog.h"
#include "dialogs/ConflictMapModel.h"
#include "text/Numbers.h"

using namespace tarvex;
using tarvex::test::ModalScript;

namespace {

// One Profibus subnet (the conflict view is offered), master, with the commands given.
struct Cmd {
  // Only the function code, the count and the fifth field vary per command; withCommands fills
  // every other field with the same values.
  const char* fc;
  const char* count;
  const char* map;
};
// Each command goes in at index CommandCount, and the count is then raised by one. Every command
// belongs to node 1 at address "1". An empty list leaves the commands as ResetConfiguration left
// them.
Configuration withCommands(std::initializer_list<Cmd> cmds) {
  Configuration cfg;
  cfg.DeviceType = 1;
  ResetConfiguration(cfg);
  CONFIG& s = cfg.subnet(1);
  s.Protocol = words::ModbusMaster;
  s.NodeCount = 1;
  s.Nodes[0] = {"1", "节点-1"};
  for (const Cmd& c : cmds) {
    const int n = s.CommandCount;
    s.CommandCount = n + 1;
    s.Commands[static_cast<size_t>(n)] = {"1", c.fc, "0", c.count, c.map, "0", "", words::SwapNone, "", words::ScanFast, 1};
  }
  return cfg;
}

// Byte b sits at row b/16 and column b%16+1, because column 0 holds the row header. Byte 0x15
// (21), for example, is at row 1, column 6. A cell with no background gives "none"; the four pure
// colours get names, and any other colour its hex name.
QString colourName(const QAbstractItemModel* m, int byte) {
  const QVariant v = m->index(byte / 16, byte % 16 + 1).data(Qt::BackgroundRole);
  if (!v.isValid()) return "none";
  const QColor c = v.value<QBrush>().color();
  if (c == QColor(255, 0, 0)) return "red";
  if (c == QColor(0, 255, 0)) return "green";
  if (c == QColor(0, 0, 255)) return "blue";
  if (c == QColor(255, 255, 0)) return "yellow";
  return c.name();
}

// The range is half-open: colours(m, 0, 5) covers bytes 0 to 4.
QStringList colours(const QAbstractItemModel* m, int first, int last) {
  QStringList out;
  for (int a = first; a < last; ++a) out << colourName(m, a);
  return out;
}

QStringList times(int n, const char* word) { return QStringList(QList<QString>(n, word)); }

// Hands over each conflict dialog as it is shown, before its first paint.
class ShowWatcher : public QObject {
 public:
  // The filter is installed on the whole application for the watcher's lifetime and removed in the
  // destructor. Every Show event is checked; only ConflictDialogs are passed on, and returning
  // false lets the event go on as usual.
  explicit ShowWatcher(std::function<void(ConflictDialog*)> f) : f_(std::move(f)) { qApp->installEventFilter(this); }
  ~ShowWatcher() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show)
      if (auto* d = qobject_cast<ConflictDialog*>(o)) f_(d);
    return false;
  }

 private:
  std::function<void(ConflictDialog*)> f_;
};

}  // namespace

class ConflictDialogTest : public QObject {
  Q_OBJECT
 private:
  // Opens the view through the frame's command and hands the dialog to check.
  void openView(CMainFrame& frame, const std::function<void(ConflictDialog*)>& check) {
    // The handler closes the dialog through CloseWhenDone even when a QVERIFY inside check returns
    // early. Otherwise the dialog is accepted after the checks.
    ModalScript script;
    script.then([check](QWidget* w) {
      test::CloseWhenDone closer{w};
      auto* dialog = qobject_cast<ConflictDialog*>(w);
      QVERIFY(dialog);
      check(dialog);
      dialog->accept();
    });
    frame.run(app::id::ConflictView);
    QVERIFY(script.done());
  }

 private slots:
  void twoReadsAtZeroAreRedUntilOneIsUnticked() {
    CMainFrame frame;
    QVERIFY(frame.start({}));
    // Two reads, function codes 3 and 4, each with count 2 at 0. The checks show both covering
    // bytes 0 to 3, which are red, while byte 4 stays uncoloured.
    test::load(frame, withCommands({{"3", "2", "0"}, {"4", "2", "0"}}));
    frame.show();
    openView(frame, [&](ConflictDialog* d) {
      QVERIFY(frame.session().MapConflictFound);
      QCOMPARE(d->commandList()->count(), 2);
      QCOMPARE(d->commandList()->item(0)->text(), QString("读保持寄存器"));
      QCOMPARE(d->commandList()->item(1)->checkState(), Qt::Checked);
      QCOMPARE(colours(d->inputModel(), 0, 5), times(4, "red") << "none");
      // Column 3 is byte 2, hence "0002H" in the tooltip. The accessible description must carry
      // the same text.
      const QString tip = d->inputModel()->index(0, 3).data(Qt::ToolTipRole).toString();
      QCOMPARE(tip, QString("输入区域 0002H：冲突；使用者：子网1 命令1 读保持寄存器、子网1 命令2 读输入寄存器"));
      QCOMPARE(d->inputModel()->index(0, 3).data(Qt::AccessibleDescriptionRole).toString(), tip);
      test::screenshot(d, "conflict-two-reads");

      // Unticking announces exactly the four cells the entry covers.
      QSignalSpy changed(d->inputModel(), &QAbstractItemModel::dataChanged);
      d->commandList()->item(1)->setCheckState(Qt::Unchecked);
      std::set<std::pair<int, int>> cells;
      for (const QList<QVariant>& args : changed) {
        const QModelIndex tl = args[0].toModelIndex(), br = args[1].toModelIndex();
        for (int r = tl.row(); r <= br.row(); ++r)
          for (int c = tl.column(); c <= br.column(); ++c) cells.insert({r, c});
      }
      QCOMPARE(cells, (std::set<std::pair<int, int>>{{0, 1}, {0, 2}, {0, 3}, {0, 4}}));
      QCOMPARE(colours(d->inputModel(), 0, 5), times(4, "green") << "none");
      QVERIFY(frame.session().MapConflictFound);  // toggling never clears it
    });
  }

  void writeAtTenIsLocalExchangeOnly() {
    CMainFrame frame;
    QVERIFY(frame.start({}));
    test::load(frame, withCommands({{"16", "2", "10"}}));
    openView(frame, [&](ConflictDialog* d) {
      // Bytes 0x0F up to 0x14 are checked, so one byte on each side of the covered run 0x10 to
      // 0x13 must stay uncoloured. The output map has no colour at all and no conflict is flagged.
      QCOMPARE(colours(d->inputModel(), 0x0F, 0x15), QStringList{"none"} << times(4, "yellow") << "none");
      QCOMPARE(colours(d->outputModel(), 0, 0x4000).count("none"), 0x4000);
      QVERIFY(!frame.session().MapConflictFound);
    });
  }

  void emptyConfigurationShowsOnlyRowHeaders() {
    CMainFrame frame;
    QVERIFY(frame.start({}));
    test::load(frame, withCommands({}));
    // The stale true flag proves that opening the view computes the flag again; it must be false
    // afterwards.
    frame.session().MapConflictFound = true;  // a verdict from an earlier opening
    openView(frame, [&](ConflictDialog* d) {
      QCOMPARE(d->commandList()->count(), 0);
      for (auto [model, first, last] : {std::tuple{d->inputModel(), "0000", "3FF0"},
                                        std::tuple{d->outputModel(), "4000", "7FF0"}}) {
        // Each map has 1024 rows of 16 bytes, 0x4000 bytes in all, plus a header column. The last
        // header is 1023 × 16 = 0x3FF0 above the first, giving "3FF0" for input and "7FF0" for
        // output. Byte cells hold no display text.
        QCOMPARE(model->rowCount(), 1024);
        QCOMPARE(model->columnCount(), 17);
        QCOMPARE(model->index(0, 0).data().toString(), QString(first));
        QCOMPARE(model->index(1023, 0).data().toString(), QString(last));
        QCOMPARE(colours(model, 0, 0x4000).count("none"), 0x4000);
        QVERIFY(!model->index(5, 5).data().isValid());
      }
      QVERIFY(!frame.session().MapConflictFound);
      test::screenshot(d, "conflict-empty");
    });
  }

  void bitViewWhileTheLeftButtonIsHeld() {
    CMainFrame frame;
    QVERIFY(frame.start({}));
    // Coils: bits 6, 7 of byte 0 and bit 0 of byte 1; a second one on bits 7..8.
    Configuration cfg = withCommands({{"1", "3", "0"}, {"1", "2", "0"}});
    cfg.subnet(1).Commands[0].BitOffset = "6";
    cfg.subnet(1).Commands[1].BitOffset = "7";
    test::load(frame, cfg);
    // The first command covers bits 6 and 7 of byte 0. The second starts at bit 7, so bit 7 of
    // byte 0 is shared and shows as Conflict, while bit 6 has only the first command and shows as
    // Input. The bit view is visible only while the left button is held on a byte cell.
    openView(frame, [&](ConflictDialog* d) {
      ByteMapView* view = d->inputMap();
      const QPoint byte0 = view->visualRect(d->inputModel()->index(0, 1)).center();
      QTest::mousePress(view->viewport(), Qt::LeftButton, {}, byte0);
      QVERIFY(d->bitView()->isVisible());
      QCOMPARE(d->bitView()->size(), QSize(165, 23));
      QList<MapColour> bits;
      for (int b = 0; b < 8; ++b) bits << d->bitView()->bitColour(b);
      QCOMPARE(bits, (QList<MapColour>{MapColour::Unused, MapColour::Unused, MapColour::Unused, MapColour::Unused,
                                        MapColour::Unused, MapColour::Unused, MapColour::Input, MapColour::Conflict}));
      test::screenshot(d->bitView(), "conflict-bit-view");
      QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, byte0);
      QVERIFY(!d->bitView()->isVisible());
      // Neither the right button nor the row header column opens it.
      QTest::mousePress(view->viewport(), Qt::RightButton, {}, byte0);
      QVERIFY(!d->bitView()->isVisible());
      QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, byte0);
      QTest::mousePress(view->viewport(), Qt::LeftButton, {}, view->visualRect(d->inputModel()->index(0, 0)).center());
      QVERIFY(!d->bitView()->isVisible());
      QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, byte0);
    });
  }

  void largestConfigurationOpensAtOnce() {
    CMainFrame frame;
    QVERIFY(frame.start({}));
    test::load(frame, test::largestConfiguration());
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QElapsedTimer clock;
    qint64 painted = -1;
    ModalScript script;
    // The moment both maps have painted is caught as it happens.
    ShowWatcher watcher([&](ConflictDialog* d) {
      // The connection is made when the dialog is shown, before its first paint, so the
      // mapsPainted signal cannot be missed. The recorded time counts from just before the command
      // runs.
      connect(d, &ConflictDialog::mapsPainted, d, [&] { painted = clock.elapsed(); });
    });
    script.then([&](QWidget* w) {
      test::CloseWhenDone closer{w};
      // Waits inside the modal handler, with events still processed, until both maps have painted.
      QTRY_VERIFY(painted >= 0);
      test::screenshot(w, "conflict-largest");
      qobject_cast<QDialog*>(w)->accept();
    });
    clock.start();
    frame.run(app::id::ConflictView);
    QVERIFY(script.done());
    qInfo("command to painted conflict view: %lld ms", painted);
    // If the signal never comes, painted stays -1 and the check fails with that value printed;
    // otherwise the limit is one second.
    QVERIFY2(painted >= 0 && painted < 1000, qPrintable(QString::number(painted)));
  }
};

QTEST_MAIN(ConflictDialogTest)
#include "ConflictDialogTest.moc"
