// "文挡输出(&O)" from the frame: the same workbook as the command-line twin's.
#include <QDesktopServices>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QUrl>

#include "RecordingPrompter.h"
#include "SampleConfiguration.h"
#include "ToolsDriver.h"
#include "ZipEntries.h"
#include "app/CommandTable.h"
#include "dialogs/DocumentOutput.h"
#include "document/ChgDocument.h"
#include "document/FileContents.h"

using namespace tarvex;
using tarvex::test::ModalScript;

namespace {

std::map<std::string, std::string> entriesOf(const QString& path) {
  std::string bytes;
  // Reads at most 1 << 24 bytes. A read error gives an empty map, so a file that is missing or
  // unreadable compares as a workbook with no entries.
  if (readFileContents(path.toStdString(), 1 << 24, bytes) != 0) return {};
  return test::zipEntries(bytes);
}

// Records the files the desktop was asked to open instead of opening them.
class OpenRecorder : public QObject {
  Q_OBJECT
 public:
  // Registering for the "file" scheme sends QDesktopServices::openUrl calls for local files to
  // open instead of the desktop. The destructor removes the handler, so the recorder's lifetime
  // limits the redirection.
  OpenRecorder() { QDesktopServices::setUrlHandler("file", this, "open"); }
  ~OpenRecorder() override { QDesktopServices::unsetUrlHandler("file"); }
  QStringList opened;
 public slots:
  void open(const QUrl& url) { opened << url.toLocalFile(); }
};

ModalScript::Handler saveAs(const QString& path) {
  return [path](QWidget* w) {
    test::CloseWhenDone closer{w};
    auto* dialog = qobject_cast<QFileDialog*>(w);
    QVERIFY(dialog);
    // Besides checking the filter and the save mode, the handler types the full path into the name
    // box rather than choosing it by API. It fails if the dialog has no "fileNameEdit" child.
    QCOMPARE(dialog->nameFilters(), QStringList{"Excel File(*.xlsx)"});
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    dialog->setDirectory(QFileInfo(path).path());
    test::screenshot(dialog, "document-output-save");
    // Typed into the name box, as a user does.
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(name);
    name->setText(path);
    static_cast<QDialog*>(dialog)->accept();
  };
}

}  // namespace

class DocumentOutputTest : public QObject {
  Q_OBJECT
 private slots:
  // Points the data directory at the parent of the template location for every test; one test
  // changes it for a moment.
  void initTestCase() { qputenv("TARVEX_DATA_DIR", QFileInfo(TARVEX_TEMPLATES).path().toUtf8()); }

  void sameWorkbookAsTheCommandLine() {
    QTemporaryDir dir;
    test::RecordingPrompter prompter;
    const Configuration cfg = test::sampleConfiguration(2);
    const QString chg = dir.filePath("four.chg"), gui = dir.filePath("界面.xlsx"), cli = dir.filePath("cli.xlsx");
    SessionState state;
    // The frame opens a saved file of kind 2, so the GUI and the command line export the same
    // stored document.
    QVERIFY(saveChgFile(chg.toStdString(), cfg, state, prompter));
    CMainFrame frame;
    frame.setPrompter(prompter);
    QVERIFY(frame.start(chg));
    OpenRecorder desktop;
    ModalScript script;
    script.then(saveAs(gui));
    frame.run(app::id::Export);
    QVERIFY(script.done());
    QCOMPARE(prompter.messages, std::vector<std::string>{});
    QCOMPARE(desktop.opened, QStringList{gui});

    const test::CliResult r = test::runCli({"export", chg, cli, "--templates", TARVEX_TEMPLATES});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const auto fromGui = entriesOf(gui), fromCli = entriesOf(cli);
    // Requiring a sheet guards the comparison: two failed reads would give two empty maps and
    // compare equal.
    QVERIFY(fromGui.count("xl/worksheets/sheet1.xml"));
    QVERIFY(fromGui == fromCli);
  }

  void workbookThatCannotBeMadeIsSaidAndNothingEnds() {
    QTemporaryDir dir, empty;
    test::RecordingPrompter prompter;
    CMainFrame frame;
    frame.setPrompter(prompter);
    QVERIFY(frame.start({}));
    // The data directory is pointed at an empty directory only after start. It is put back right
    // after the run, before any check, so a failing check cannot leave it wrong for later tests.
    qputenv("TARVEX_DATA_DIR", empty.path().toUtf8());
    OpenRecorder desktop;
    ModalScript script;
    const QString out = dir.filePath("out.xlsx");
    script.then(saveAs(out));
    frame.run(app::id::Export);
    qputenv("TARVEX_DATA_DIR", QFileInfo(TARVEX_TEMPLATES).path().toUtf8());
    QVERIFY(script.done());
    QCOMPARE(prompter.messages, std::vector<std::string>{"创建Excel服务失败"});
    QVERIFY(!QFileInfo::exists(out));
    QVERIFY(desktop.opened.isEmpty());
    // Besides the one message, no file may be written, nothing may be opened, and the frame must
    // stay enabled.
    QVERIFY(frame.isEnabled());
  }

  void resultThatCannotBeOpenedStaysWritten() {
    QTemporaryDir dir;
    test::RecordingPrompter prompter;
    const QString out = dir.filePath("out.xlsx");
    DocumentOutput output;
    output.templateDir = TARVEX_TEMPLATES;
    // The path query and the open step are replaced. An open step that fails still leaves run
    // reporting success, with a message naming the saved path and a non-empty workbook on disk.
    output.askPath = [&](QWidget*) { return out; };
    output.open = [](const QString&) { return false; };
    QVERIFY(output.run(newConfiguration(), prompter, nullptr));
    QCOMPARE(prompter.messages,
             std::vector<std::string>{"文档已保存到 " + out.toStdString() + "，但本机没有可以打开它的电子表格程序。"});
    QVERIFY(!entriesOf(out).empty());

    // Cancelling the save dialog does nothing at all.
    test::RecordingPrompter quiet;
    // An empty path from the query makes run return false without any prompt at all.
    output.askPath = [](QWidget*) { return QString(); };
    QVERIFY(!output.run(newConfiguration(), quiet, nullptr));
    QVERIFY(quiet.all.empty());
  }
};

QTEST_MAIN(DocumentOutputTest)
#include "DocumentOutputTest.moc"
