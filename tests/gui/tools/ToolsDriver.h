#pragma once

// Shared by the tool dialog tests: a simulated gateway on a pseudo-terminal,
// the command-line twin, configurations put into the frame, screenshots.

#include <QDialog>
#include <QDir>
#include <QProcess>
#include <QtTest>
#include <sstream>

#include "CMainFrame.h"
#include "CTarvexView.h"
#include "GuiDriver.h"
#include "document/ChgJson.h"

namespace tarvex::test {

struct CliResult {
  int exitCode = -1;
  QString err;
};

inline CliResult runCli(const QStringList& args) {
  QProcess cli;
  cli.start(TARVEX_CLI, args);
  cli.waitForFinished(60000);
  return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
          QString::fromUtf8(cli.readAllStandardError())};
}

// A simulated serial gateway for one test; stopped with SIGTERM at the end.
class Simulator {
 public:
  explicit Simulator(QStringList args) {
    args.prepend("--serial");
    sim_.start(TARVEX_SIM, args);
    QByteArray out;
    while (!out.contains('\n') && sim_.waitForReadyRead(5000)) out += sim_.readAllStandardOutput();
    const QByteArray line = out.left(out.indexOf('\n'));
    if (line.startsWith("serial: ")) path_ = QString::fromUtf8(line.mid(8));
  }
  ~Simulator() {
    sim_.terminate();
    sim_.waitForFinished(3000);
  }
  const QString& path() const { return path_; }

 private:
  QProcess sim_;
  QString path_;
};

// The configuration becomes the frame's, as after opening a file.
inline void load(CMainFrame& frame, const Configuration& cfg) {
  frame.configuration() = cfg;
  frame.configurationReplaced();
}

inline std::string differences(const Configuration& a, const Configuration& b) {
  std::istringstream left(configurationToJson(a).dump(1)), right(configurationToJson(b).dump(1));
  std::string l, r, out;
  for (int line = 1; std::getline(left, l) && std::getline(right, r); ++line)
    if (l != r) out += std::to_string(line) + ": " + l + " | " + r + "\n";
  return out;
}

// With TARVEX_SCREENSHOTS set, the widget is grabbed into that folder.
inline void screenshot(QWidget* w, const QString& name) {
  const QString dir = qEnvironmentVariable("TARVEX_SCREENSHOTS");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  w->grab().save(QDir(dir).filePath(name + ".png"));
}

// Closes the dialog when the handler returns, also after a failed check, so a
// failing test never waits on a modal dialog.
struct CloseWhenDone {
  QPointer<QWidget> w;
  ~CloseWhenDone() {
    if (auto* d = qobject_cast<QDialog*>(w.data()); d && d->isVisible()) d->done(QDialog::Rejected);
  }
};

}  // namespace tarvex::test
