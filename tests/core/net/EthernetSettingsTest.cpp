/*
 * Checks the Ethernet settings dialog, which decides whether a GatewaySelection uses broadcast
 * search or a typed direct address. It also checks the address-field validation that decides which
 * typed text can be accepted. Opening the dialog always shows search checked with the address
 * field disabled. The selection is written only on accept, on cancel, or when search is checked
 * again.
 */
#include <gtest/gtest.h>

#include "net/EthernetSettings.h"

using namespace tarvex;
using namespace tarvex::net;

namespace {

enum class Action { Accept, Cancel };

struct SettingsCase {
  const char* name;
  bool uncheck;
  std::string typed;
  Action action;
  std::string targetIp;
  bool direct;
};

TEST(EthernetSettings, ChoosesSearchOrTypedAddress) {
  const SettingsCase cases[] = {
      {"typed_address", true, "192.168.0.110", Action::Accept, "192.168.0.110", true},
      {"zero_address_is_search", true, "0.0.0.0", Action::Accept, "0.0.0.0", false},
      {"empty_address_is_search", true, "", Action::Accept, "", false},
      {"checked_clears_address", false, "192.168.0.110", Action::Accept, "", false},
      {"cancel_drops_address", true, "192.168.0.110", Action::Cancel, "", false},
  };
  for (const auto& c : cases) {
    GatewaySelection sel;
    // An earlier direct choice is set up so each case shows that opening the dialog does not carry
    // it over.
    sel.TargetIp = "10.9.8.7";  // an earlier choice
    sel.DirectAddress = true;
    EthernetSettings dlg(sel);
    dlg.open();
    EXPECT_TRUE(dlg.useSearch()) << c.name;
    EXPECT_FALSE(dlg.addressEnabled()) << c.name;
    if (c.uncheck) {
      dlg.setUseSearch(false);
      EXPECT_TRUE(dlg.addressEnabled()) << c.name;
      // Unchecking search only enables the field; the selection stays as it was until accept or
      // cancel.
      EXPECT_TRUE(sel.DirectAddress) << c.name;
    }
    if (c.action == Action::Accept) dlg.accept(c.typed);
    else dlg.cancel();
    EXPECT_EQ(sel.TargetIp, c.targetIp) << c.name;
    EXPECT_EQ(sel.DirectAddress, c.direct) << c.name;
  }
}

TEST(EthernetSettings, ReopeningShowsSearchChecked) {
  GatewaySelection sel;
  EthernetSettings dlg(sel);
  dlg.open();
  dlg.setUseSearch(false);
  dlg.accept("192.168.0.110");
  ASSERT_TRUE(sel.DirectAddress);
  // Reopening resets the check box to search, so accepting with the same text now clears the
  // direct address.
  dlg.open();
  EXPECT_TRUE(dlg.useSearch());
  dlg.accept("192.168.0.110");
  EXPECT_EQ(sel.TargetIp, "");
  EXPECT_FALSE(sel.DirectAddress);
}

TEST(EthernetSettings, RecheckingSwitchesBackToSearch) {
  GatewaySelection sel;
  EthernetSettings dlg(sel);
  dlg.open();
  dlg.setUseSearch(false);
  // Rechecking search clears DirectAddress at once, without waiting for accept.
  dlg.setUseSearch(true);
  EXPECT_FALSE(sel.DirectAddress);
  EXPECT_FALSE(dlg.addressEnabled());
}

}  // namespace

TEST(EthernetSettings, AddressFieldStates) {
  const struct {
    const char* text;
    AddressInput state;
  } cases[] = {
      {"", AddressInput::Empty},
      {"192.168.0.110", AddressInput::Complete},
      {"0.0.0.0", AddressInput::Complete},
      {"255.255.255.255", AddressInput::Complete},
      {"192.168.0", AddressInput::Partial},
      {"192.168.0.", AddressInput::Partial},
      {"1", AddressInput::Partial},
      {"256.1.1.1", AddressInput::Invalid},
      {"1.2.3.4.5", AddressInput::Invalid},
      {"1..2.3", AddressInput::Invalid},
      {".1.2.3", AddressInput::Invalid},
      {"1.2.3.1000", AddressInput::Invalid},
      {"1.2.3.a", AddressInput::Invalid},
      {" 1.2.3.4", AddressInput::Invalid},
  };
  for (const auto& c : cases) EXPECT_EQ(addressInput(c.text), c.state) << c.text;
  // Only empty or complete text is acceptable.
  EXPECT_TRUE(acceptableAddress(""));
  EXPECT_TRUE(acceptableAddress("10.0.0.1"));
  EXPECT_FALSE(acceptableAddress("10.0.0"));
  EXPECT_FALSE(acceptableAddress("10.0.0.300"));
}
