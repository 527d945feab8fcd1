/*
 * Simulates the gateway's network side. A UDP responder answers each search datagram with one
 * reply per simulated gateway. A TCP server reads length-prefixed frames and serves configuration
 * read, write and restart against gateway.stored. Each client's bytes gather in a dynamic property
 * on its socket until a whole frame is there; the frame then goes to handle, and a false result
 * closes the connection. The configured Ethernet faults can suppress search replies or alter each
 * TCP answer in answer.
 */
#include "EthernetService.h"

#include <QNetworkDatagram>
#include <QTcpSocket>
#include <cstdlib>
#include <iostream>

#include "Trace.h"
#include "net/ConfigurationMessage.h"
#include "net/EthernetFrame.h"
#include "net/SearchReply.h"

namespace tarvex::sim {
namespace {

using namespace tarvex::net;

// A larger announced body closes the connection instead of being buffered.
constexpr uint32_t kMaxBody = 4096;

std::array<uint8_t, 6> macBytes(const std::string& text) {
  std::array<uint8_t, 6> mac{};
  size_t pos = 0;
  for (auto& b : mac) {
    if (pos >= text.size()) break;
    // Takes two hex digits every three characters, so the separator may be any character; a short
    // text leaves the remaining bytes zero.
    b = uint8_t(std::strtoul(text.substr(pos, 2).c_str(), nullptr, 16));
    pos += 3;
  }
  return mac;
}

std::pair<int, int> firmwareNumbers(const std::string& text) {
  size_t dot = text.find('.');
  int major = std::atoi(text.c_str());
  // atoi stops at the dot, so "3.12" gives 3 and 12, and text with no dot gives minor 0.
  int minor = dot == std::string::npos ? 0 : std::atoi(text.c_str() + dot + 1);
  return {major, minor};
}

}  // namespace

std::string buildSearchReply(const SimOptions& o, int index) {
  SearchReplyFields f;
  f.modelCode = uint32_t(o.modelCode);
  auto [major, minor] = firmwareNumbers(o.firmware);
  f.firmwareMajor = uint16_t(major);
  f.firmwareMinor = uint16_t(minor);
  f.mac = macBytes(o.mac);
  // The index is added to the last byte and wraps within it. Gateway 2 with a bound address ending
  // in .10 reports .12.
  f.mac[5] = uint8_t(f.mac[5] + index);
  f.ipAddress = ipv4Bytes(o.bind);
  f.ipAddress[3] = uint8_t(f.ipAddress[3] + index);
  f.remoteConfigAllowed = o.remote;
  return encodeSearchReply(f);
}

SearchResponder::SearchResponder(const SimOptions& options, const EthernetFaults& faults, QObject* parent)
    : QObject(parent), options_(options), faults_(faults) {
  connect(&socket_, &QUdpSocket::readyRead, this, &SearchResponder::onReadyRead);
}

bool SearchResponder::listen() {
  return socket_.bind(QHostAddress(QString::fromStdString(options_.bind)), kGatewayPort,
                      QAbstractSocket::DontShareAddress);
}

void SearchResponder::onReadyRead() {
  while (socket_.hasPendingDatagrams()) {
    QNetworkDatagram d = socket_.receiveDatagram();
    QByteArray bytes = d.data();
    std::string_view data(bytes.constData(), size_t(bytes.size()));
    trace(options_, "udp", true, ethernetCommandName(data), data);
    // Every datagram is traced, including those that get no reply.
    if (faults_.noSearchReply || !startsWithCommand(data, kCommandSearch)) continue;
    for (int k = 0; k < options_.gateways; ++k) {
      std::string reply = buildSearchReply(options_, k);
      trace(options_, "udp", false, "SearchReply", reply);
      // Each reply goes to the requester's address and port, one datagram per simulated gateway.
      socket_.writeDatagram(reply.data(), qint64(reply.size()), d.senderAddress(), quint16(d.senderPort()));
    }
  }
}

TransferServer::TransferServer(SimGateway& gateway, const EthernetFaults& faults, QObject* parent)
    : QObject(parent), gateway_(gateway), faults_(faults) {
  connect(&server_, &QTcpServer::newConnection, this, &TransferServer::onConnection);
}

bool TransferServer::listen() {
  return server_.listen(QHostAddress(QString::fromStdString(gateway_.options.bind)), kGatewayPort);
}

void TransferServer::onConnection() {
  while (QTcpSocket* client = server_.nextPendingConnection()) {
    // The client pointer is captured so that each socket's unfinished bytes stay on the socket
    // itself.
    connect(client, &QTcpSocket::readyRead, this, [this, client] { onData(client); });
    // The socket deletes itself once disconnected, which discards its buffer property along with
    // it.
    connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
  }
}

void TransferServer::onData(QTcpSocket* client) {
  QByteArray buffer = client->property("buffer").toByteArray() + client->readAll();
  while (buffer.size() >= qsizetype(kFrameHeaderSize)) {
    std::string_view head(buffer.constData(), kFrameHeaderSize);
    // The header carries the body length at offset 4.
    uint32_t length = readU32(head, 4);
    if (length > kMaxBody) {
      client->disconnectFromHost();
      return;
    }
    const qsizetype frameSize = qsizetype(kFrameHeaderSize + length);
    // An incomplete frame waits for more data; the leftover bytes are saved below.
    if (buffer.size() < frameSize) break;
    QByteArray frame = buffer.left(frameSize);
    buffer.remove(0, frameSize);
    if (!handle(client, frame)) {
      client->disconnectFromHost();
      return;
    }
  }
  // Bytes of an unfinished frame are kept for the next readyRead.
  client->setProperty("buffer", buffer);
}

void TransferServer::answer(QTcpSocket* client, std::string reply) {
  // no-answer sends nothing and keeps the connection; close ends it without a reply.
  if (faults_.tcp == "no-answer") return;
  if (faults_.tcp == "close") {
    client->disconnectFromHost();
    return;
  }
  // wrong-ack adds one to the command word at offset 0.
  if (faults_.tcp == "wrong-ack") writeU32(reply, 0, readU32(reply, 0) + 1);
  // short keeps only the header, or only 2 bytes when the reply is no longer than the header.
  if (faults_.tcp == "short") reply.resize(reply.size() > kFrameHeaderSize ? kFrameHeaderSize : 2);
  trace(gateway_.options, "tcp", false, ethernetCommandName(reply), reply);
  client->write(reply.data(), qint64(reply.size()));
}

bool TransferServer::handle(QTcpSocket* client, const QByteArray& frame) {
  std::string message(frame.constData(), size_t(frame.size()));
  trace(gateway_.options, "tcp", true, ethernetCommandName(message), message);
  switch (readU32(message, 0)) {
    case kCommandReadConfiguration: {
      std::string reply = buildDownloadMessage(gateway_.stored);
      // The reply is headed with the read command itself.
      writeU32(reply, 0, kCommandReadConfiguration);
      answer(client, reply);
      return true;
    }
    case kCommandWriteConfiguration: {
      // Kept as the configuration it describes; the Ethernet options travel
      // in place of the DNS addresses exactly when subnet 1 is generic.
      Configuration stored = gateway_.stored;
      // Only a message of exactly the configuration size is decoded. Decoding works on a copy, so
      // a failed decode leaves stored untouched.
      bool ok = message.size() == kConfigurationMessageSize && decodeConfigurationMessage(message, stored);
      if (ok) {
        // The device type stays the simulator's own, whatever was sent.
        stored.DeviceType = gateway_.stored.DeviceType;
        stored.FeatureV312 = carriesEthernetOptions(message);
        gateway_.stored = stored;
      }
      // A failed write is answered with command 0.
      answer(client, frameHeader(ok ? kCommandWriteConfiguration : 0, 0));
      return true;
    }
    case kCommandRestart:
      if (message.substr(kFrameHeaderSize) == kRestartPassword) std::cout << "restart" << std::endl;
      // Every restart frame closes the connection, but restart is printed only when the password
      // matches.
      return false;
    default:
      // An unknown command closes the connection.
      return false;
  }
}

}  // namespace tarvex::sim
