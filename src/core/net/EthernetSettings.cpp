#include "EthernetSettings.h"

namespace tarvex::net {

void EthernetSettings::open() { useSearch_ = true; }

void EthernetSettings::setUseSearch(bool checked) {
  useSearch_ = checked;
  selection_.DirectAddress = !checked;
}

void EthernetSettings::accept(const std::string& addressText) {
  if (useSearch_) {
    selection_.TargetIp.clear();
    selection_.DirectAddress = false;
    return;
  }
  selection_.TargetIp = addressText;
  selection_.DirectAddress = !addressText.empty() && addressText != "0.0.0.0";
}

void EthernetSettings::cancel() {
  selection_.TargetIp.clear();
  selection_.DirectAddress = false;
}

}  // namespace tarvex::net
