/*
 * Runs the TCP download and upload of a configuration to or from the gateway chosen in the
 * session. Both refuse the unsupported model first, then connect to TargetIp on the gateway port.
 * Download sends the built message and expects an acknowledgement that starts with the write
 * command. Upload sends a read request and decodes the reply into cfg. NetDownload keeps the
 * connection open after a successful download, so that exit() can send the restart over it.
 */
#include "NetTransfer.h"

#include "ConfigurationMessage.h"
#include "EthernetFrame.h"
#include "NetTexts.h"
#include "mapping/Validation.h"

namespace tarvex::net {
namespace {

constexpr size_t kAckSize = 16;
constexpr size_t kUploadBufferSize = 2048;
constexpr int kUploadSecondReadDelayMs = 500;

// Compares the model text picked in the search with the unsupported label. True means the user has
// already been told and the transfer must stop.
bool unsupportedModel(const SessionState& session, Prompter& prompter) {
  if (session.Gateway.SelectedModel != texts::UnsupportedModel) return false;
  prompter.message(texts::UnsupportedChosen);
  return true;
}

bool connect(StreamSocket& socket, const SessionState& session, Prompter& prompter) {
  if (socket.connectTo(session.Gateway.TargetIp, kGatewayPort, kConnectTimeoutMs)) return true;
  prompter.message(texts::ConnectFailed);
  socket.close();
  return false;
}

}  // namespace

// Only a Go verdict lets the download go on to connect; any other verdict stops it.
NetPreChecks tcpPreChecks() {
  return [](Configuration& cfg, SessionState& session, Prompter& prompter) {
    return TcpDownloadChecks(cfg, session, prompter) == Verdict::Go;
  };
}

NetDownload::NetDownload(StreamSocket& socket, Configuration& cfg, SessionState& session,
                         Prompter& prompter, ProgressSink& progress, NetPreChecks preChecks)
    : socket_(socket),
      cfg_(cfg),
      session_(session),
      prompter_(prompter),
      progress_(progress),
      preChecks_(std::move(preChecks)) {}

// Every failure after connecting shows its text and closes the socket, so a later download
// connects again from the start.
bool NetDownload::fail(const char* text) {
  prompter_.message(text);
  socket_.close();
  connected_ = false;
  return false;
}

bool NetDownload::download() {
  if (downloaded_) return true;  // "下载" is disabled after a download
  if (unsupportedModel(session_, prompter_)) return false;
  if (preChecks_ && !preChecks_(cfg_, session_, prompter_)) return false;
  if (!connect(socket_, session_, prompter_)) return false;
  connected_ = true;
  if (!socket_.send(buildDownloadMessage(cfg_), kExchangeTimeoutMs)) return fail(texts::WriteConfigFailed);
  std::string ack = socket_.receive(kAckSize, kExchangeTimeoutMs);
  // No bytes: a time-out or error fails the receive; a closed connection
  // leaves the zero-filled buffer, which is no acknowledgement.
  if (ack.empty() && !socket_.peerClosed()) return fail(texts::WriteConfigFailed);
  // Any other first word, or fewer than 4 bytes, counts as a refused write; this includes the
  // empty reply left by a closed connection.
  if (!startsWithCommand(ack, kCommandWriteConfiguration)) return fail(texts::WriteFailed);
  progress_.statusLine(0, texts::DownloadDone);
  downloaded_ = true;
  return true;
}

bool NetDownload::exit() {
  // The restart question is asked only after an acknowledged download. Declining it still closes
  // the socket and returns true.
  if (downloaded_ && prompter_.askOkCancel(texts::RestartQuestion)) {
    if (!socket_.send(restartCommand(), kExchangeTimeoutMs)) {
      socket_.close();
      connected_ = false;
      return false;
    }
  }
  if (connected_) socket_.close();
  connected_ = false;
  return true;
}

bool netUpload(StreamSocket& socket, Configuration& cfg, const SessionState& session,
               Prompter& prompter, ProgressSink& progress, Clock& clock) {
  if (unsupportedModel(session, prompter)) return false;
  if (!connect(socket, session, prompter)) return false;
  if (!socket.send(uploadRequest(), kExchangeTimeoutMs)) {
    socket.close();
    return false;
  }
  // The reply may arrive in pieces. First comes one read of up to 2048 bytes. If the reply is
  // shorter than the 1272-byte message and the peer is still open, a second read follows after 500
  // ms and fills the remaining buffer space.
  std::string reply = socket.receive(kUploadBufferSize, kExchangeTimeoutMs);
  if (reply.empty() && !socket.peerClosed()) {
    prompter.message(texts::ReadConfigFailed);
    socket.close();
    return false;
  }
  if (reply.size() < kConfigurationMessageSize && !socket.peerClosed()) {
    clock.sleepMs(kUploadSecondReadDelayMs);
    reply += socket.receive(kUploadBufferSize - reply.size(), kExchangeTimeoutMs);
  }
  // The socket is closed whatever the outcome. decodeConfigurationMessage is tried only when the
  // first word is the read command.
  bool ok = startsWithCommand(reply, kCommandReadConfiguration) && decodeConfigurationMessage(reply, cfg);
  socket.close();
  if (!ok) {
    prompter.message(texts::ReadFailed);
    return false;
  }
  progress.statusLine(0, texts::UploadDone);
  // A short reply that still decoded is accepted, but the user is told how many bytes came, e.g.
  // 900 of 1272.
  if (reply.size() < kConfigurationMessageSize)
    prompter.message(texts::shortUploadNote(reply.size(), kConfigurationMessageSize));
  return true;
}

}  // namespace tarvex::net
