#pragma once

namespace zelvor::partyctl {

// The controls of the Suppliermaster screen, by the names its layout table gives them and the screen
// and tests find them by. Label1_n is index n of one label array.

// The party's identity.
inline constexpr char kIdentityFrame[] = "Frame1";
inline constexpr char kIdLabel[] = "Label3";
inline constexpr char kId[] = "Text2";
inline constexpr char kNameLabel[] = "Label1_1";
inline constexpr char kName[] = "txtsuppname";
inline constexpr char kShortNameLabel[] = "Label2";
inline constexpr char kShortName[] = "Text1";
inline constexpr char kPartyList[] = "MSHFlexGrid1";

// Its details.
inline constexpr char kDetailsFrame[] = "Frame2";
inline constexpr char kAddressLabel[] = "Label1_2";
inline constexpr char kAddress[] = "txtsuppaddress";
inline constexpr char kCityLabel[] = "Label1_3";
inline constexpr char kCity[] = "txtsuppcity";
inline constexpr char kPinLabel[] = "Label1_4";
inline constexpr char kPin[] = "txtpin";
inline constexpr char kMobileLabel[] = "Label1_5";
inline constexpr char kMobile[] = "txtphone";
inline constexpr char kCbsoLabel[] = "Label4";
inline constexpr char kCbso[] = "Text3";
inline constexpr char kPhoneLabel[] = "Label1_6";
inline constexpr char kPhone[] = "txtfax";
inline constexpr char kAccTypeLabel[] = "Label5";
inline constexpr char kAccType[] = "Combo1";

// Buttons.
inline constexpr char kDelete[] = "cmddelete";
inline constexpr char kSave[] = "cmdrefresh";
inline constexpr char kUpdate[] = "cmdupdate";
inline constexpr char kCancel[] = "cmdcancle";
inline constexpr char kClose[] = "cmdclose";

} // namespace zelvor::partyctl
