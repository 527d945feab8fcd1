#pragma once

// The simulated gateway as a child process, stopped when the test is over.

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

namespace tarvex::test {

// A loopback address of this test run: the process id keeps parallel runs apart.
inline QString runAddress(int last) {
  const qint64 pid = QCoreApplication::applicationPid();
  return QString("127.%1.%2.%3").arg(200 + pid % 50).arg(pid / 50 % 250 + 1).arg(last);
}

class SimProcess {
 public:
  // Starts the simulator and waits for its "PREFIX: VALUE" line.
  bool start(const QStringList& args, const QString& prefix) {
    process_.start(TARVEX_SIM, args);
    if (!process_.waitForStarted(5000)) return false;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000) {
      process_.waitForReadyRead(100);
      out_ += process_.readAllStandardOutput();
      for (const QByteArray& line : out_.split('\n'))
        if (line.startsWith(prefix.toUtf8() + ": ")) {
          value_ = QString::fromUtf8(line.mid(prefix.size() + 2)).trimmed();
          return true;
        }
      if (process_.state() == QProcess::NotRunning) return false;
    }
    return false;
  }
  ~SimProcess() {
    process_.terminate();
    if (!process_.waitForFinished(3000)) process_.kill();
    process_.waitForFinished(1000);
  }
  const QString& value() const { return value_; }
  // Everything it printed so far.
  QByteArray output() {
    out_ += process_.readAllStandardOutput();
    return out_;
  }
  QByteArray errors() {
    err_ += process_.readAllStandardError();
    return err_;
  }

 private:
  QProcess process_;
  QByteArray out_;
  QByteArray err_;
  QString value_;
};

}  // namespace tarvex::test
