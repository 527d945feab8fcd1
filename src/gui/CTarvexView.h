#pragma once

#include <QWidget>

#include "config/Configuration.h"
#include "config/SessionState.h"

namespace tarvex {

// Owns the configuration and the session values for the whole run.
class CTarvexView : public QWidget {
  Q_OBJECT
 public:
  explicit CTarvexView(QWidget* parent = nullptr);

  Configuration& config() { return config_; }
  SessionState& session() { return session_; }

  // New configuration: DeviceType 4, FeatureV312, defaults, "EtherNet/IP".
  void newConfiguration();

 private:
  Configuration config_;
  SessionState session_;
};

}  // namespace tarvex
