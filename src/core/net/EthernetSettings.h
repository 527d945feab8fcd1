#pragma once

#include <string>

#include "config/SessionState.h"

namespace tarvex::net {

// What the address field holds while the user types: nothing, the start of a
// dotted IPv4 address, a whole one, or something that can never become one.
enum class AddressInput { Empty, Partial, Complete, Invalid };
AddressInput addressInput(const std::string& text);
// "确定" takes an empty field or a whole address, never a half-typed one.
inline bool acceptableAddress(const std::string& text) {
  const AddressInput state = addressInput(text);
  return state == AddressInput::Empty || state == AddressInput::Complete;
}

// The "以太网配置" dialog without its window: search list or a typed address.
class EthernetSettings {
 public:
  explicit EthernetSettings(GatewaySelection& selection) : selection_(selection) {}

  // The check box is set and the address disabled on every opening.
  void open();
  // "使用搜索功能" clicked to the given state.
  void setUseSearch(bool checked);
  // "确定" with the address control's dotted text (or empty).
  void accept(const std::string& addressText);
  // "取消" or closing the window: drops any address set earlier.
  void cancel();

  bool useSearch() const { return useSearch_; }
  bool addressEnabled() const { return !useSearch_; }

 private:
  GatewaySelection& selection_;
  bool useSearch_ = true;
};

}  // namespace tarvex::net
