#include <QTemporaryDir>
#include <QtTest>

#include "CMainFrame.h"
#include "CTarvexView.h"
#include "RecordingPrompter.h"
#include "document/ChgDocument.h"

using tarvex::CMainFrame;

class MainFrameTest : public QObject {
  Q_OBJECT
 private slots:
  void startsWithANewConfiguration() {
    CMainFrame frame;
    QVERIFY(frame.start(QString()));
    QCOMPARE(frame.windowTitle(), QString("网关配置软件ZQ-406"));
    QCOMPARE(frame.document().title(), QString("无标题"));
    QCOMPARE(frame.view().config().DeviceType, 4);
    QVERIFY(frame.view().config().FeatureV312);
  }

  void saveAndOpenSetTheTitle() {
    QTemporaryDir dir;
    tarvex::test::RecordingPrompter prompter;
    CMainFrame frame;
    frame.setPrompter(prompter);
    QVERIFY(frame.start(QString()));
    frame.view().config().subnet(1).CharCount = "77";
    const QString path = dir.filePath("泵房.chg");
    QVERIFY(frame.saveFile(path));
    QCOMPARE(frame.windowTitle(), QString("泵房.chg - Tarvex"));

    CMainFrame other;
    other.setPrompter(prompter);
    QVERIFY(other.start(path));
    QCOMPARE(other.view().config().subnet(1).CharCount, std::string("77"));
    QVERIFY(prompter.all.empty());
  }

  void olderFormatIsKeptUntilANewConfiguration() {
    QTemporaryDir dir;
    tarvex::test::RecordingPrompter prompter;
    tarvex::Configuration old = tarvex::newConfiguration();
    old.FileVersion = 233;
    tarvex::SessionState state;
    const QString path = dir.filePath("old.chg");
    QVERIFY(tarvex::saveChgFile(path.toStdString(), old, state, prompter));

    CMainFrame frame;
    frame.setPrompter(prompter);
    QVERIFY(frame.start(path));
    QVERIFY(frame.saveFile(dir.filePath("again.chg")));
    QCOMPARE(frame.view().config().FileVersion, 233);
    frame.document().newDocument();
    QCOMPARE(frame.document().title(), QString("无标题"));
    QVERIFY(frame.saveFile(dir.filePath("new.chg")));
    tarvex::Configuration back;
    QVERIFY(tarvex::openChgFile(dir.filePath("new.chg").toStdString(), back, state, prompter));
    QCOMPARE(back.FileVersion, 312);
  }

  void failedOpenKeepsTheDocument() {
    QTemporaryDir dir;
    tarvex::test::RecordingPrompter prompter;
    CMainFrame frame;
    frame.setPrompter(prompter);
    QVERIFY(frame.start(QString()));
    frame.view().config().subnet(1).CharCount = "55";
    const QString missing = dir.filePath("missing.chg");
    QVERIFY(!frame.openFile(missing));
    QCOMPARE(prompter.messages.size(), size_t(1));
    QCOMPARE(QString::fromStdString(prompter.messages[0]), "没有找到 " + missing + "。");
    QCOMPARE(frame.view().config().subnet(1).CharCount, std::string("55"));
    QCOMPARE(frame.document().title(), QString("无标题"));
  }
};

QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
