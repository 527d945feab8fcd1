/*
 * Classifies the address field while the user types, and turns the Ethernet dialog's choice into
 * the shared GatewaySelection. Search mode clears the target. A typed address sets it and switches
 * direct mode on unless the address is empty or 0.0.0.0.
 */
#include "EthernetSettings.h"

namespace tarvex::net {

AddressInput addressInput(const std::string& text) {
  if (text.empty()) return AddressInput::Empty;
  int parts = 1;
  int digits = 0;
  int value = 0;
  for (char c : text) {
    if (c == '.') {
      if (digits == 0 || ++parts > 4) return AddressInput::Invalid;
      digits = value = 0;
    } else if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      if (++digits > 3 || value > 255) return AddressInput::Invalid;
    } else {
      return AddressInput::Invalid;
    }
  }
  return parts == 4 && digits > 0 ? AddressInput::Complete : AddressInput::Partial;
}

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
  // The text is stored even when it does not switch direct mode on.
  selection_.DirectAddress = !addressText.empty() && addressText != "0.0.0.0";
}

void EthernetSettings::cancel() {
  selection_.TargetIp.clear();
  selection_.DirectAddress = false;
}

}  // namespace tarvex::net
