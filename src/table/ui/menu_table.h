// The main window's menu bar as data: every item with its name, its English caption (the
// message-table entry BindMainWindow looks up) and the menu it belongs to, in menu order.
#pragma once

#include <array>

namespace quorvel::table {

// bindControls and setCaptions read these rows in table order, and each submenu's items follow the
// row of their parent. As a result, MenuItems keeps the menu order of the bound rows.
struct MenuEntry {
    // The objectName of the QAction found with findChild. setCaptions looks up every row whose
    // caption is not "-", bound or not, so the window needs an action of each such name. menuItem
    // also matches against this name.
    const char* name;
    // The English text passed to captionText as the key. In Qt, "&" marks the mnemonic letter and
    // "&&" shows a literal ampersand, so "Cancel && &Expose" shows "Cancel & Expose" with E
    // underlined. The same caption may appear under several parents, as "&Automatic Deal" does.
    const char* caption;  // "-" for a separator
    // Names the row of the enclosing menu. For example, DealAutomatically1 sits under PracticeCmd,
    // which sits under the top-level NewSessionCmd.
    const char* parent;   // "" for a menu of the menu bar
    // When true, bindControls asserts that the action exists and appends it to MenuItems, which
    // makes it reachable through menuItem. Rows marked false, such as Tools1 and its items, are
    // still captioned by setCaptions, but menuItem returns nullptr for them. The separators
    // NewSessLine1..NewSessLine4 are bound too.
    bool bound;           // an entry of MainWindowControls
    // When true, setCaptions sets the English caption directly and skips captionText, so the item
    // reads the same in every language. Four rows use it: EnableReclaimCmd, ExtendedSignalsCmd,
    // DebugModeCmd and SearchCacheOffCmd.
    bool fixedCaption;    // keeps its English caption in every language
};

// clang-format off
inline constexpr MenuEntry kMenuEntries[] = {
    {"NewSessionCmd", "&NewSession", "", true, false},
    {"PracticeCmd", "&Practice", "NewSessionCmd", true, false},
    {"DealAutomatically1", "&Automatic Deal", "PracticeCmd", false, false},
    {"DealConditionally1", "&Restricted Deal...", "PracticeCmd", false, false},
    {"Loadhandfromfile1", "&Load Hand from File...", "PracticeCmd", false, false},
    {"TeamMatch2Cmd", "&2-Team Match", "NewSessionCmd", true, false},
    {"DealAutomatically2", "&Automatic Deal", "TeamMatch2Cmd", false, false},
    {"DealConditionally2", "&Restricted Deal...", "TeamMatch2Cmd", false, false},
    {"LoadHandFromFile2", "&Load Hand from File...", "TeamMatch2Cmd", false, false},
    {"ContinuationOfTheLastSessionCmd", "&Continuation of the Last Session", "TeamMatch2Cmd", true, false},
    {"NewSessLine1", "-", "NewSessionCmd", true, false},
    {"N3TeamMatchCmd", "&3-Team Match...", "NewSessionCmd", true, false},
    {"PairsGameCmd", "P&airs Tournament...", "NewSessionCmd", true, false},
    {"NewSessLine2", "-", "NewSessionCmd", true, false},
    {"LoadPBNFileCmd", "Load P&BN Files...", "NewSessionCmd", true, false},
    {"NewSessLine3", "-", "NewSessionCmd", true, false},
    {"ReviewHandRecordsCmd", "&Review Hand Records...", "NewSessionCmd", true, false},
    {"FollowHandRecordsCmd", "&Follow Hand Records...", "NewSessionCmd", true, false},
    {"PlayHandRecordsCmd", "P&lay Hand Records...", "NewSessionCmd", true, false},
    {"NewSessLine4", "-", "NewSessionCmd", true, false},
    {"ExitCmd", "E&xit", "NewSessionCmd", true, false},
    {"RecordCmd", "&Records", "", true, false},
    {"AboutThisSessionCmd", "About This &Session...", "RecordCmd", true, false},
    {"SaveHandsCmd", "Save &Hands...", "RecordCmd", true, false},
    {"SaveHandRecordsCmd", "Save Hand &Records...", "RecordCmd", true, false},
    {"ViewHandRecordsCmd", "&View Hand Records...", "RecordCmd", true, false},
    {"PrintHandsCmd", "Print H&ands...", "RecordCmd", true, false},
    {"PrintHandRecordsCmd", "Print Hand R&ecords...", "RecordCmd", true, false},
    {"PrinterSetupCmd", "&Printer Setup...", "RecordCmd", true, false},
    {"ActionsCmd", "&Actions", "", true, false},
    {"HintCmd", "&Hint", "ActionsCmd", true, false},
    {"UndoCmd", "&Undo", "ActionsCmd", true, false},
    {"ReviewAuctionCmd", "Review &Auction...", "ActionsCmd", true, false},
    {"ReviewPlayCmd", "&Review Play...", "ActionsCmd", true, false},
    {"ClaimCmd", "C&laim", "ActionsCmd", true, false},
    {"ConcedeCmd", "C&oncede", "ActionsCmd", true, false},
    {"StartFreePlayCmd", "Start &Free Play", "ActionsCmd", true, false},
    {"EnableReclaimCmd", "Enable Reclaim", "ActionsCmd", true, true},
    {"RebidCmd", "Re&bid", "ActionsCmd", true, false},
    {"ReplayCmd", "Re&play", "ActionsCmd", true, false},
    {"NextBoardCmd", "&Next Board", "ActionsCmd", true, false},
    {"SelectBoardCmd", "&Select Board...", "ActionsCmd", true, false},
    {"CancelAndExposeCmd", "Cancel && &Expose", "ActionsCmd", true, false},
    {"SetContractCmd", "Set &Contract...", "ActionsCmd", true, false},
    {"ScoreCmd", "&Score", "", true, false},
    {"LastBoardCmd", "&Last Board", "ScoreCmd", true, false},
    {"PrivateScoreCmd", "&Private Score", "ScoreCmd", true, false},
    {"TravelingScoreCmd", "&Traveling Score", "ScoreCmd", true, false},
    {"RankingSheetCmd", "&Ranking Sheet", "ScoreCmd", true, false},
    {"ViewClosedRoomPlayCmd", "&View Closed Room Play", "ScoreCmd", true, false},
    {"OriginalScoreCmd", "&Original Score", "ScoreCmd", true, false},
    {"SystemCmd", "&Bidding", "", true, false},
    {"ConventionCardCmd", "&Convention Card", "SystemCmd", true, false},
    {"SummaryCmd", "&Summary", "SystemCmd", true, false},
    {"BiddingInformationBoxCmd", "Bidding &Information", "SystemCmd", true, false},
    {"NextBiddingRulesCmd", "Next Bidding &Rules", "SystemCmd", true, false},
    {"BiddingSystemBrowserCmd", "&Bidding System Browser", "SystemCmd", true, false},
    {"HowtoChangeBiddingSystemCmd", "&How to Change Bidding Systems", "SystemCmd", true, false},
    {"OptionsCmd", "&Options", "", true, false},
    {"PlayerModeCmd", "&Player Mode...", "OptionsCmd", true, false},
    {"ChangeSeatCmd", "&Change Seat...", "OptionsCmd", true, false},
    {"ShowAllHandsCmd", "Show &All Hands", "OptionsCmd", true, false},
    {"LevelCmd", "&Level...", "OptionsCmd", true, false},
    {"BiddingAggressivenessCmd", "&Bidding Aggressiveness...", "OptionsCmd", true, false},
    {"SignalsCmd", "S&ignals...", "OptionsCmd", true, false},
    {"ExtendedSignalsCmd", "&Extended Signals...", "OptionsCmd", true, true},
    {"N2TeamMatchCmd", "2-&Team Match Options...", "OptionsCmd", true, false},
    {"OthersCmd", "&Others...", "OptionsCmd", true, false},
    {"DebugModeCmd", "Debug Mode", "OptionsCmd", true, true},
    {"SearchCacheOffCmd", "Search Cache Off", "OptionsCmd", true, true},
    {"SaveOptionSettingCmd", "&Save Option Settings", "OptionsCmd", true, false},
    {"ShowActionButtonsCmd", "Show Action B&uttons", "OptionsCmd", false, false},
    {"NetworkCmd", "Net&work", "", true, false},
    {"NetworkSettingsCmd", "&Network Settings...", "NetworkCmd", true, false},
    {"SaveNetworkSettingsCmd", "&Save Network Settings", "NetworkCmd", true, false},
    {"ConnectCmd", "&Connect...", "NetworkCmd", true, false},
    {"DisconnectCmd", "&Disconnect", "NetworkCmd", true, false},
    {"OpenNetworkPlayCmd", "&Open Network Play...", "NetworkCmd", true, false},
    {"CloseNetworkPlayCmd", "C&lose Network Play", "NetworkCmd", true, false},
    {"MessageBoxCmd", "&Message Board", "NetworkCmd", true, false},
    {"Tools1", "&Tools", "", false, false},
    {"HandEditor1", "&Hand Editor", "Tools1", false, false},
    {"BiddingSystemManager1", "&Bidding System Manager", "Tools1", false, false},
    {"CardSelection1", "&Card Selection", "Tools1", false, false},
    {"InstallTournamentData1", "&Install Tournament Data", "Tools1", false, false},
    {"Environment1", "&Environment Settings", "Tools1", false, false},
    {"HelpCmd", "&Help", "", true, false},
    {"ManualContentsCmd", "&Manual Contents", "HelpCmd", true, false},
    {"QuickStartCmd", "&Quick Start", "HelpCmd", true, false},
    {"ChangingBiddingSystemCmd", "Changing &Bidding Systems", "HelpCmd", true, false},
    {"NetworkPlayCmd", "&Network Play", "HelpCmd", true, false},
    {"TroubleshootingCmd", "&Troubleshooting", "HelpCmd", true, false},
    {"UpdatedModulesCmd", "&Updated Modules", "HelpCmd", true, false},
    {"AboutQuorvelCmd", "&About...", "HelpCmd", true, false},
    {"PurchasingCmd", "&Ordering Information", "HelpCmd", true, false},
};
// clang-format on

// The action buttons in column order with their captions.
struct ActionButtonEntry {
    // The objectName of the TBitBtn. bindControls stores the button at the same index in
    // ActionButtons.
    const char* name;
    // Passed through captionText like a menu caption. Button text also treats "&" as a mnemonic
    // marker, hence "&&" for a shown ampersand.
    const char* caption;
};
// The order is that of the Actions menu items from HintCmd to CancelAndExposeCmd, leaving out
// Enable Reclaim and Set Contract. The size must stay equal to ActionButtons, because both loops
// index ActionButtons by position in this array.
inline constexpr std::array<ActionButtonEntry, 12> kActionButtons = {{
    {"HintBtn", "Hint"},
    {"UndoBtn", "Undo"},
    {"ReviewAuctionBtn", "Review Auction..."},
    {"ReviewPlayBtn", "Review Play..."},
    {"ClaimBtn", "Claim"},
    {"ConcedeBtn", "Concede"},
    {"StartFreePlayBtn", "Start Free Play"},
    {"RebidBtn", "Rebid"},
    {"ReplayBtn", "Replay"},
    {"NextBoardBtn", "Next Board"},
    {"SelectBoardBtn", "Select Board..."},
    {"CancelAndExposeBtn", "Cancel && Expose"},
}};

}  // namespace quorvel::table
