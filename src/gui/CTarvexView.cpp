#include "CTarvexView.h"

#include "QtSerialPort.h"
#include "serial/SerialSettingsMap.h"

namespace tarvex {

CTarvexView::CTarvexView(QWidget* parent) : QWidget(parent) {}

void CTarvexView::newConfiguration() {
  config_ = tarvex::newConfiguration();
  session_.ConfigChanged = false;
  session_.ConfigLoaded = false;
  serial::refillSerialPorts(session_.Serial, availableSerialPorts(), config_.DeviceType);
}

}  // namespace tarvex
