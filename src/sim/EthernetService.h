#pragma once

#include <QObject>
#include <QTcpServer>
#include <QUdpSocket>
#include <string>

#include "SimGateway.h"

namespace tarvex::sim {

// The search reply of simulated gateway `index` (0-based): gateway k reports
// the bound address plus k and the MAC plus k.
std::string buildSearchReply(const SimOptions& options, int index);

// Answers search requests on UDP 18801 as options.gateways gateways.
class SearchResponder : public QObject {
 public:
  SearchResponder(const SimOptions& options, const EthernetFaults& faults, QObject* parent = nullptr);
  bool listen();
  std::string errorText() const { return socket_.errorString().toStdString(); }

 private:
  void onReadyRead();
  const SimOptions& options_;
  const EthernetFaults& faults_;
  QUdpSocket socket_;
};

// Serves configuration read, write and restart on TCP 18801.
class TransferServer : public QObject {
 public:
  TransferServer(SimGateway& gateway, const EthernetFaults& faults, QObject* parent = nullptr);
  bool listen();
  std::string errorText() const { return server_.errorString().toStdString(); }

 private:
  void onConnection();
  void onData(QTcpSocket* client);
  // Handles one whole frame; false closes the connection.
  bool handle(QTcpSocket* client, const QByteArray& frame);
  void answer(QTcpSocket* client, std::string reply);

  SimGateway& gateway_;
  const EthernetFaults& faults_;
  QTcpServer server_;
};

}  // namespace tarvex::sim
