#pragma once

#include "config/Configuration.h"

// Gateway-kind questions the pages ask, kept in one place.
namespace tarvex::kinds {

inline bool isDeviceNet(const Configuration& c) { return c.DeviceType == 0; }
inline bool isFourSubnet(const Configuration& c) { return c.DeviceType == 2; }
inline bool isEthernet(const Configuration& c) { return c.DeviceType == 4; }
inline bool isProfibus(const Configuration& c) {
  return c.DeviceType == 1 || c.DeviceType == 3 || c.DeviceType == 5 || c.DeviceType == 6 || c.DeviceType == 7;
}
// Every kind but the four-subnet gateway has a fieldbus or Ethernet item.
inline bool hasFieldbusPage(const Configuration& c) { return !isFourSubnet(c); }

}  // namespace tarvex::kinds
