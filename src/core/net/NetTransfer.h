#pragma once

#include <functional>

#include "config/Configuration.h"
#include "config/SessionState.h"
#include "prompt/Prompter.h"
#include "transport/Clock.h"
#include "transport/Sockets.h"

namespace tarvex::net {

// The checks a TCP download runs after its model check; false stops the
// download (they have already told the user why). They may refresh byte counts.
using NetPreChecks = std::function<bool(Configuration&, SessionState&, Prompter&)>;

// The validation sequence a TCP download runs before it connects.
NetPreChecks tcpPreChecks();

// The "下载配置" dialog over TCP without its window. The socket stays open
// from a successful download until exit().
class NetDownload {
 public:
  NetDownload(StreamSocket& socket, Configuration& cfg, SessionState& session, Prompter& prompter,
              ProgressSink& progress, NetPreChecks preChecks);

  // "下载": true when the gateway acknowledged the configuration.
  bool download();
  // "退出": after a download offers the restart. False when the restart could
  // not be sent, so the dialog stays open.
  bool exit();
  bool downloaded() const { return downloaded_; }

 private:
  bool fail(const char* text);

  StreamSocket& socket_;
  Configuration& cfg_;
  SessionState& session_;
  Prompter& prompter_;
  ProgressSink& progress_;
  NetPreChecks preChecks_;
  bool downloaded_ = false;
  bool connected_ = false;
};

// The "上载配置" dialog over TCP without its window: "上载" reads the
// gateway's configuration into cfg. True when cfg was replaced.
bool netUpload(StreamSocket& socket, Configuration& cfg, const SessionState& session,
               Prompter& prompter, ProgressSink& progress, Clock& clock);

}  // namespace tarvex::net
