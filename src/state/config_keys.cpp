// The table of QV.INI's keys: section, name, the variable each sets, its default and the
// range of values that later code may use as an index. The reader and the save commands
// both work from this one table.
#include <utility>

#include "engine/encodings.h"
#include "state/config.h"

namespace quorvel::state {

namespace {

using Rule = ConfigKey::TextRule;

// These are the section names as QV.INI spells them. ConfigKey keeps a string_view of each, which
// stays valid because each views a string literal.
constexpr std::string_view kOptions = "Options";
constexpr std::string_view kNetwork = "Network";
constexpr std::string_view kSignals = "Signals";
constexpr std::string_view kDevelopment = "Development Options";
constexpr std::string_view kOneHand = "OneHand/Table Manager";

// Appends the ConfigKeys of one section. It holds a reference to the caller's vector, so a copy
// passed by value still adds to the same list. Each key stores the address of its variable, so the
// list is usable only while the bound QvConfig and QVglob live.
struct KeyList {
    std::vector<ConfigKey>& keys;
    std::string_view section;

    // Without lowest and highest, the range is INT32_MIN..INT32_MAX and the reader never replaces
    // the value. Give a range wherever later code indexes with the value.
    void integer(std::string name, int& value, int defaultValue, int lowest = INT32_MIN,
                 int highest = INT32_MAX) {
        ConfigKey key;
        key.section = section;
        key.name = std::move(name);
        key.integer = &value;
        key.defaultInteger = defaultValue;
        key.lowest = lowest;
        key.highest = highest;
        keys.push_back(std::move(key));
    }
    // AsWritten keeps the text unchanged; the other rules make the reader trim trailing blanks and
    // require a 1-3 character letter-or-digit code.
    void text(std::string name, std::string& value, std::string_view defaultValue,
              Rule rule = Rule::AsWritten) {
        ConfigKey key;
        key.section = section;
        key.name = std::move(name);
        key.text = &value;
        key.defaultText = defaultValue;
        key.rule = rule;
        keys.push_back(std::move(key));
    }
};

// Order matters: Language precedes PairsScoring, because the reader picks PairsScoring's default
// from the Language value it has already stored. SystemCodes slots 0-1 take BiddingSystemNS/EW,
// slots 4-5 the ClosedRoom ones, and slots 2-3 come from the development section.
void optionKeys(KeyList k, QvConfig& c, QVglob& g) {
    k.integer("SymbolNo", c.OutputLanguage, 0, 0, 9);
    k.text("BiddingSystemNS", g.SystemCodes[0], "ACS", Rule::SystemCode);
    k.text("BiddingSystemEW", g.SystemCodes[1], "ACS", Rule::SystemCode);
    k.integer("Language", c.Language, 0, 0, 2);
    k.integer("YourSeat", g.YourSeat, 1, 0, 3);
    // The range 0-4 admits the network mode, which readInteger then turns into the normal mode.
    k.integer("PlayerMode", g.PlayerMode, 1, 0, 4);
    // Each Control key writes one element of Glob's SeatKinds, indexed by the engine's seat
    // constants.
    k.integer("ControlNorth", g.SeatKinds[engine::North], 0, 0, 1);
    k.integer("ControlSouth", g.SeatKinds[engine::South], 0, 0, 1);
    k.integer("ControlEast", g.SeatKinds[engine::East], 0, 0, 1);
    k.integer("ControlWest", g.SeatKinds[engine::West], 0, 0, 1);
    k.integer("HandDisplayMode", c.HandDisplayMode, 0);
    k.integer("ShowCardBack", c.ShowCardBack, 1);
    k.integer("PlayLevel", c.PlayLevel, 3, 0, 10);
    k.integer("FixRandom", c.FixRandom, 0);
    k.integer("DoubleDummyDefense", c.DoubleDummyDefense, 0);
    k.integer("DoubleDummyPartner", c.DoubleDummyPartner, 0);
    k.integer("PracticeStrategy", c.PracticeStrategy, 1);
    k.integer("SpecifyOpeningLead", c.SpecifyOpeningLead, 0);
    k.integer("ShowActionButtons", c.ShowActionButtons, 0);
    k.integer("BiddingAggressivenessNS", c.BiddingAggressivenessNS, 2, 1, 4);
    k.integer("BiddingAggressivenessEW", c.BiddingAggressivenessEW, 2, 1, 4);
    k.integer("LightPenaltyDouble", c.LightPenaltyDouble, 0);
    k.integer("TableTopColor", c.TableTopColor, 1, 0, 4);
    k.integer("TableTopUserColor", c.TableTopUserColor, 32768);
    k.integer("ClosedRoomOptions", c.ClosedRoomOptions, 0);
    k.integer("ClosedRoomPlayLevel", c.ClosedRoomPlayLevel, 3, 0, 10);
    k.integer("ClosedRoomBiddingAggressivenessNS", c.ClosedRoomBiddingAggressivenessNS, 2, 1, 4);
    k.integer("ClosedRoomBiddingAggressivenessEW", c.ClosedRoomBiddingAggressivenessEW, 2, 1, 4);
    k.text("ClosedRoomBiddingSystemNS", g.SystemCodes[4], "ACS", Rule::SystemCode);
    k.text("ClosedRoomBiddingSystemEW", g.SystemCodes[5], "ACS", Rule::SystemCode);
    k.integer("Claim", c.Claim, 1);
    k.integer("Concede", c.Concede, 1);
    // Stored in the field T10, since the key's name is no identifier.
    k.integer("T-10", c.T10, 1, 1, 2);
    k.integer("Alert", c.Alert, 1);
    k.integer("Sound", c.Sound, 1);
    k.integer("DisplayDuplicateScore", c.DisplayDuplicateScore, 1);
    k.integer("BecomeDeclarer", c.BecomeDeclarer, 0);
    k.integer("TakeDeclarersSeat", c.TakeDeclarersSeat, 1);
    k.integer("KeyboardPlay", c.KeyboardPlay, 1);
    k.integer("StayAtBottom", c.StayAtBottom, 0);
    // No range is given here: applyReadingClamps keeps the value in 0-99, so 150 becomes 99, not
    // the default 0.
    k.integer("DelayAfterTrick", c.DelayAfterTrick, 0);
    k.integer("PairsScoring", c.PairsScoring, 1);  // default by Language: see the reader
    k.integer("BitmapBidBtn", c.BitmapBidBtn, 1);
    k.text("CardFaceType", c.CardFaceType, "");
    // A value that is no 1-3 character code after trimming reads as "1".
    k.text("CardBackType", c.CardBackType, "1", Rule::CardBack);
    k.integer("CardDisplayType", c.CardDisplayType, 0);
    k.integer("ScreenSizeMax", c.ScreenSizeMax, 3, 0, 3);
    k.integer("ShowInfoQV", c.ShowInfoQV, 1);
    k.integer("BidTiming", c.BidTiming, 250);
    k.integer("PlayTiming", c.PlayTiming, 50);
}

// The network save writes back only PlayerType, NetworkDirectory and NetTiming, not NetDelay or
// IODelay.
void networkKeys(KeyList k, QvConfig& c) {
    k.integer("PlayerType", c.PlayerType, 0);
    k.text("NetworkDirectory", c.NetworkDirectory, "");
    k.integer("NetTiming", c.NetTiming, 250);
    k.integer("NetDelay", c.NetDelay, 80);
    k.integer("IODelay", c.IODelay, 50);
}

// The 15 agreements that both rooms keep; `side` is the key suffix: NS, EW, NS2 or EW2.
void leadAndCountKeys(KeyList& k, LeadAndCountSignals& s, const std::string& side) {
    k.integer("LeadFromAKSuit" + side, s.LeadFromAKSuit, 0);
    k.integer("LeadFromAKNt" + side, s.LeadFromAKNt, 0);
    k.integer("LengthLeadSuit" + side, s.LengthLeadSuit, 0);
    k.integer("LengthLeadNt" + side, s.LengthLeadNt, 0);
    k.integer("LeadFromxxxSuit" + side, s.LeadFromxxxSuit, 0);
    k.integer("LeadFromxxxNt" + side, s.LeadFromxxxNt, 0);
    k.integer("LeadFromxxxxSuit" + side, s.LeadFromxxxxSuit, 0);
    k.integer("LeadFromxxxxNt" + side, s.LeadFromxxxxNt, 2);
    k.integer("CountSignal" + side, s.CountSignal, 0);
    k.integer("UpsideDownAttitude" + side, s.UpsideDownAttitude, 0);
    k.integer("UpsideDownCount" + side, s.UpsideDownCount, 0);
    k.integer("LeadFromxxxxxSuit" + side, s.LeadFromxxxxxSuit, 0);
    k.integer("LeadFromxxxxxNt" + side, s.LeadFromxxxxxNt, 2);
    k.integer("ZeroTwoLeadSuit" + side, s.ZeroTwoLeadSuit, 0);
    k.integer("ZeroTwoLeadNt" + side, s.ZeroTwoLeadNt, 0);
}

// Adds 96 keys: 28 per side (15 shared plus 13 side-only), six Trust keys, 30 closed-room keys
// with suffix NS2 or EW2, and four Trust...2 keys. Side 0 is NS and side 1 is EW, matching the
// indices of Signals and ClosedRoomSignals.
void signalKeys(KeyList k, QvConfig& c) {
    static constexpr std::array<const char*, 2> kSides = {"NS", "EW"};
    for (int side = 0; side < 2; ++side) {
        // A std::string, so that the name literals can be joined to it with + below.
        const std::string x = kSides[side];
        SideSignals& s = c.Signals[side];
        leadAndCountKeys(k, s, x);
        k.integer("RusinowLeadSuit" + x, s.RusinowLeadSuit, 0);
        k.integer("RusinowLeadNt" + x, s.RusinowLeadNt, 0);
        k.integer("Lead10Suit" + x, s.Lead10Suit, 0);
        k.integer("Lead10Nt" + x, s.Lead10Nt, 0);
        k.integer("LeadFromHxx" + x, s.LeadFromHxx, 0);
        k.integer("LeadFrom9xxx" + x, s.LeadFrom9xxx, 0);
        k.integer("LenLeadLowestSuit" + x, s.LenLeadLowestSuit, 0);
        k.integer("Treat10AsSmall" + x, s.Treat10AsSmall, 0);
        k.integer("Lead2ndIf109" + x, s.Lead2ndIf109, 0);
        k.integer("CountSig4Round" + x, s.CountSig4Round, 0);
        k.integer("KfromAKvs5Level" + x, s.KfromAKvs5Level, 0);
        k.integer("TrustNewLeadJack" + x, s.TrustNewLeadJack, 0);
        k.integer("LowFromxx" + x, s.LowFromxx, 0);
    }
    k.integer("TrustHonorLead", c.TrustHonorLead, 1);
    k.integer("TrustLengthLead", c.TrustLengthLead, 1);
    k.integer("TrustAttitude", c.TrustAttitude, 0);
    k.integer("TrustCount", c.TrustCount, 0);
    k.integer("TrustLengthLeadNTonly", c.TrustLengthLeadNTonly, 0);
    k.integer("TrustSignals", c.TrustSignals, 1);
    for (int side = 0; side < 2; ++side) {
        // The closed room keeps only the 15 shared agreements, so only leadAndCountKeys is called
        // here.
        leadAndCountKeys(k, c.ClosedRoomSignals[side], std::string(kSides[side]) + "2");
    }
    k.integer("TrustHonorLead2", c.TrustHonorLead2, 1);
    k.integer("TrustLengthLead2", c.TrustLengthLead2, 1);
    k.integer("TrustAttitude2", c.TrustAttitude2, 0);
    k.integer("TrustCount2", c.TrustCount2, 0);
}

void developmentKeys(KeyList k, QvConfig& c, QVglob& g) {
    k.integer("DebugMenu", c.DebugMenu, 0);
    k.integer("CacheOffMenu", c.CacheOffMenu, 0);
    k.integer("BidInfoManualSetting", c.BidInfoManualSetting, 0);
    k.integer("ExtendedSignals", c.ExtendedSignals, 0);
    k.integer("EnableReclaim", c.EnableReclaim, 0);
    k.integer("CardSelectMark", c.CardSelectMark, 0);
    k.integer("AutomaticRecording", c.AutomaticRecording, 0);
    k.integer("RegardNSasComputer", c.RegardNSasComputer, 0);
    k.integer("RegardEWasComputer", c.RegardEWasComputer, 0);
    k.integer("TrustOppSuitBids", c.TrustOppSuitBids, 1);
    k.integer("MonotoneColor", c.MonotoneColor, 0);
    k.integer("ThinkContinuously", c.ThinkContinuously, 0);
    // An empty or blank value stays empty, meaning no system; any other invalid text falls back to
    // the empty default.
    k.text("BiddingSystemNS24", g.SystemCodes[2], "", Rule::OptionalSystemCode);
    k.text("BiddingSystemEW24", g.SystemCodes[3], "", Rule::OptionalSystemCode);
}

void oneHandKeys(KeyList k, QvConfig& c) {
    // The range 0-3 covers link_mode None through Pipe; any other value reads as None.
    k.integer("OneHandPlay", c.OneHandPlay, 0, 0, 3);
    k.integer("Individual", c.Individual, 0);
    k.integer("SocketPortNo", c.SocketPortNo, 1000);
    k.integer("SocketLog", c.SocketLog, 0);
    k.integer("SocketMonitor", c.SocketMonitor, 0);
    k.text("ServerIPAddress", c.ServerIPAddress, "169.254.10.10");
    k.text("TMProgramName", c.TMProgramName, "Quorvel");
    k.integer("TMProtocolVersion", c.TMProtocolVersion, 18);
    // TMTiming and PipeTiming take no range here; applyReadingClamps raises values below 10 to 10.
    k.integer("TMTiming", c.TMTiming, 250);
    k.integer("TMAlertIgnored", c.TMAlertIgnored, 0);
    k.integer("OlympusProject", c.OlympusProject, 0);
    k.integer("BidWaitForViewingTM", c.BidWaitForViewingTM, 0);
    k.integer("PlayWaitForViewingTM", c.PlayWaitForViewingTM, 0);
    k.integer("HideAllHands", c.HideAllHands, 0);
    k.integer("BidInfoSimpleDialog", c.BidInfoSimpleDialog, 0);
    k.integer("PipeLog", c.PipeLog, 0);
    k.integer("PipeTiming", c.PipeTiming, 250);
    k.text("PipeName", c.PipeName, "QuorvelRobot");
}

}  // namespace

// Builds the table afresh on each call, bound to the objects passed: the reader binds the config
// it has just reset, and the save commands bind Config and Glob. The 200 reserved slots cover the
// 183 keys (50 + 5 + 96 + 14 + 18), so no push reallocates. Sections come in file order, which is
// also the reading order.
std::vector<ConfigKey> configKeys(QvConfig& config, QVglob& glob) {
    std::vector<ConfigKey> keys;
    keys.reserve(200);
    optionKeys({keys, kOptions}, config, glob);
    networkKeys({keys, kNetwork}, config);
    signalKeys({keys, kSignals}, config);
    developmentKeys({keys, kDevelopment}, config, glob);
    oneHandKeys({keys, kOneHand}, config);
    return keys;
}

}  // namespace quorvel::state
