// The Actions menu's board commands on a Practice board in the main window: Hint names the
// engine's call or card and leaves the board as it was; Undo rebuilds the start of the
// trick exactly; Rebid and Replay start the auction or the play again, Undo and Replay with
// the suit lengths the board's play started from; Change Seat moves the user and starts
// the auction or the play again from the new seat; a board that is over stays in view.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "engine/engine_state.h"
#include "engine/restricted_deals.h"
#include "game/auction_driver.h"
#include "game/user_claims.h"
#include "network/ui/network_commands.h"
#include "options/ui/bidding_info_dialogs.h"
#include "options/ui/bidding_info_window.h"
#include "options/ui/option_commands.h"
#include "options/ui/play_dialogs.h"
#include "program_fixture.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/qvglob.h"
#include "support/modal_script.h"
#include "table/display_state.h"
#include "table/game_step.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/widgets.h"

namespace quorvel::game {
using namespace state::seat_kind;

namespace {

using table::Controls;

struct Position {
    state::HandStrings hands;
    state::AuctionGrid auction;
    state::PlayGrid play;
    int callNumber, trick, card, ns, ew;
    bool operator==(const Position&) const = default;
};
Position position() {
    const state::QVglob& g = Glob;
    return {g.WorkingHands, g.AuctionRecord, g.PlayRecord, g.CallNumber,
            g.TrickNumber,  g.CardInTrick,   g.NsTricks,   g.EwTricks};
}

class BoardCommandsTest : public test::ProgramFixture {
protected:
    // The user sits South and declares; the computer's cards wait a while, so that the
    // test sees each position before the next card.
    std::string options() const override {
        return "PlayLevel=1\r\nBidTiming=10\r\nPlayTiming=60\r\nSound=0\r\nShowInfoQV=0\r\n"
               "BecomeDeclarer=1\r\nFixRandom=1\r\nPlayerMode=1\r\nYourSeat=1\r\nClaim=0\r\n"
               "Concede=0\r\n";
    }
    static bool idle() { return !Controls.Timer1->isActive() && Glob.BusyFlag == 0; }
    // The user's first legal card.
    static void playUserCard() {
        const int seat = Glob.SeatToPlay;
        for (int suit = 0; suit < 4; ++suit) {
            for (char c : Glob.WorkingHands[seat][suit].str()) {
                const auto rank = std::string_view("AKQJT98765432").find(c == '1' ? 'T' : c);
                if (rank == std::string_view::npos) continue;
                table::CardClickCB(suit * 13 + static_cast<int>(rank));
                if (Glob.ErrorFlag == 0) return;
            }
        }
    }
    // Plays the user's cards until `done` holds while the user is to play.
    static bool playUntil(const std::function<bool()>& done) {
        return waitFor([&] {
            if (!idle()) return false;
            if (Glob.TrickPause == 1) {
                table::FormClick();
                return false;
            }
            if (Glob.NextPlayerKind != User) return false;
            if (done()) return true;
            playUserCard();
            return false;
        });
    }
    // Change Seat from the menu, `seat` chosen in its dialog; the dialog's seats as shown.
    static QStringList changeSeat(int seat, bool fromMenu = true) {
        QStringList shown;
        test::ModalScript script;
        script.then("TDilgSeat", [&](QWidget* dialog) {
            const auto items = dialog->findChildren<QRadioButton*>();
            for (QRadioButton* item : items) shown << item->text() + (item->isChecked() ? "*" : "");
            items[seat]->setChecked(true);
            dialog->findChild<QPushButton*>("BitBtn1")->click();
        });
        if (fromMenu) {
            menuItem("ChangeSeatCmd")->trigger();
        } else {
            network::ChangeSeatCmdClick();
        }
        EXPECT_TRUE(script.done()) << script.pending();
        return shown;
    }
    // The letter under the user's hand.
    static QString bottomSeatLetter() {
        return Controls.SideLabels[static_cast<std::size_t>(state::SeatToScreen[1][1])]->text();
    }
    // A Practice session whose boards come from fixed seeds, not the clock.
    void startSession() {
        ASSERT_TRUE(startUp());
        menuItem("DealAutomatically1")->trigger();
        std::int32_t count = 8, seed1 = 5, seed2 = 7, tries = 1;
        ASSERT_TRUE(engine::GenerateRestrictedDeals(count, seed1, seed2, tries).ok());
    }
    // A board whose contract (3NT) by `declarer` is set, its play started.
    void startPlay(int declarer = 1, const char* contract = "3N  ") {
        startSession();
        Controls.AuctionStartBtn->click();
        Glob.ContractGiven = 1;
        Glob.Declarer = declarer;
        Glob.ContractText = contract;
        NewAuction();
        AuctionDriver();
        ASSERT_TRUE(Controls.PlayStartBtn->isVisible());
        Controls.PlayStartBtn->click();
    }
};

TEST_F(BoardCommandsTest, HintDuringTheAuctionChangesNothing) {
    startSession();
    Controls.AuctionStartBtn->click();
    ASSERT_TRUE(waitFor([] { return idle() && Glob.NextCallerKind == User; }));
    const Position before = position();
    menuItem("HintCmd")->trigger();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text.left(32).toStdString(), "Computer's recommended call is  ");
    ASSERT_TRUE(waitFor([] { return idle() && Glob.SilentReplay == state::ReplayKind::None; }));
    EXPECT_TRUE(position() == before);
    EXPECT_EQ(Glob.NextCallerKind, User);
    EXPECT_EQ(Glob.PlayerMode, state::player_mode::Normal);
}

TEST_F(BoardCommandsTest, HintDuringThePlayChangesNothing) {
    startPlay();
    ASSERT_TRUE(playUntil([] { return Glob.TrickNumber == 3 && Glob.CardInTrick > 1; }));
    // The turn marker is at the seat to play, not at the trick's leader.
    const int at = state::SeatToScreen[1][static_cast<std::size_t>(Glob.SeatToPlay)];
    EXPECT_EQ(Controls.DealerSide->pos(),
              QPoint(Controls.TurnMarkerLeft[at], Controls.TurnMarkerTop[at]));
    const Position before = position();
    const std::size_t shown = boxes.size();
    menuItem("HintCmd")->trigger();
    ASSERT_EQ(boxes.size(), shown + 1);
    EXPECT_EQ(boxes.back().text.left(32).toStdString(), "Computer's recommended play is  ");
    ASSERT_TRUE(waitFor([] { return idle() && Glob.SilentReplay == state::ReplayKind::None; }));
    EXPECT_TRUE(position() == before);
    // The trick counters still show the tricks won.
    EXPECT_EQ(Controls.TrickNsLabel->text().toInt(), before.ns);
    EXPECT_EQ(Controls.TrickEwLabel->text().toInt(), before.ew);
    EXPECT_GT(before.ns + before.ew, 0);
    EXPECT_EQ(Glob.NextPlayerKind, User);
}

// The position at the start of `trick` as the play before Undo had it: the tricks before
// it won and recorded as they were, and every card not in them back in its hand.
void expectStartOfTrick(int trick, const Position& before) {
    EXPECT_EQ(Glob.TrickNumber, trick);
    EXPECT_EQ(Glob.CardInTrick, 1);
    EXPECT_EQ(Glob.NsTricks + Glob.EwTricks, trick - 1);
    for (int t = 1; t <= 13; ++t) {
        EXPECT_EQ(Controls.TrickImages[t - 1]->isVisible(), t < trick) << "trick picture " << t;
    }
    if (trick == before.trick) {
        EXPECT_EQ(Glob.NsTricks, before.ns);
        EXPECT_EQ(Glob.EwTricks, before.ew);
    }
    for (int t = 0; t < trick - 1; ++t)
        EXPECT_EQ(Glob.PlayRecord[t], before.play[t]) << "trick " << t + 1;
    for (int t = trick - 1; t < 13; ++t) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_TRUE(Glob.PlayRecord[t][column].find_first_not_of(' ') == std::string::npos)
                << "trick " << t + 1 << " still holds " << Glob.PlayRecord[t][column];
        }
    }
    state::HandStrings expected = Glob.DealtHands;
    for (int t = 0; t < trick - 1; ++t) {
        for (int column = 0; column < 4; ++column) {
            const std::string card = before.play[t][column];
            const int seat = "SWNE"[column] == 'S'   ? 1
                             : "SWNE"[column] == 'W' ? 3
                             : "SWNE"[column] == 'N' ? 0
                                                     : 2;
            const int suit = static_cast<int>(std::string_view("CDHS").find(card[0]));
            std::string holding = expected[seat][suit].str();
            const auto at = holding.find(card[1]);
            ASSERT_NE(at, std::string::npos) << card;
            holding.erase(at, 1);
            expected[seat][suit] = holding.empty() ? "-" : holding;
        }
    }
    for (int seat = 0; seat < 4; ++seat) {
        for (int suit = 0; suit < 4; ++suit) {
            auto trimmed = [](std::string h) {
                while (!h.empty() && h.back() == ' ') h.pop_back();
                return h == "-" ? std::string() : h;  // a void
            };
            EXPECT_EQ(trimmed(Glob.WorkingHands[seat][suit].str()),
                      trimmed(expected[seat][suit].str()))
                << "seat " << seat << " suit " << suit;
        }
    }
    EXPECT_EQ(Glob.PlayerMode, state::player_mode::Normal);
}

TEST_F(BoardCommandsTest, UndoRestoresTheStartOfTheTrickExactly) {
    startPlay();
    ASSERT_TRUE(playUntil([] { return Glob.TrickNumber == 4 && Glob.GivenCardInTrick == 1; }));
    const Position before = position();
    menuItem("UndoCmd")->trigger();
    ASSERT_TRUE(waitFor([] { return Glob.SilentReplay == state::ReplayKind::None; }));
    expectStartOfTrick(4, before);
}

TEST_F(BoardCommandsTest, UndoBeforeTheUsersCardGoesBackToTheTrickBefore) {
    startPlay();
    ASSERT_TRUE(playUntil([] { return Glob.TrickNumber == 5 && Glob.GivenCardInTrick == 0; }));
    const Position before = position();
    menuItem("UndoCmd")->trigger();
    ASSERT_TRUE(waitFor([] { return Glob.SilentReplay == state::ReplayKind::None; }));
    expectStartOfTrick(4, before);
    // The play goes on from there as before: the user plays to trick 4 again.
    ASSERT_TRUE(playUntil([] { return Glob.TrickNumber == 5; }));
}

// Claim and Concede from the menu at the user's turns from trick 2 on, judged by the
// engine's last search: the user's first cards lose trick after trick, so the claim is
// refused while the defenders keep tricks, and the concession stands once the engine gives
// them all the rest.
TEST_F(BoardCommandsTest, ClaimAndConcessionFollowTheEnginesLastCount) {
    startPlay();
    ASSERT_TRUE(playUntil([] { return Glob.TrickNumber >= 2; }));
    int refusals = 0;
    bool conceded = false;
    while (!conceded && Glob.TrickNumber < 13) {
        SCOPED_TRACE("trick " + std::to_string(Glob.TrickNumber));
        ASSERT_TRUE(enabled("ClaimCmd") && enabled("ConcedeCmd"));
        const int taken = Glob.DeclarerSideTricks;
        if (ComputerAcceptsClaim(kUserConcession)) {
            menuItem("ConcedeCmd")->trigger();
            ASSERT_TRUE(waitFor([] { return Glob.BoardScoreTable.BoardPlayed[0] == 1; }));
            EXPECT_EQ(Glob.DeclarerSideTricks, taken);
            conceded = true;
            break;
        }
        ASSERT_FALSE(ComputerAcceptsClaim(kUserClaim)) << "a declarer who loses every trick";
        const Position before = position();
        const std::size_t shown = boxes.size();
        menuItem("ClaimCmd")->trigger();
        ASSERT_EQ(boxes.size(), shown + 1);
        EXPECT_EQ(boxes.back().text.toStdString(),
                  "Computer does not accept your claim. Continue please.");
        EXPECT_TRUE(position() == before);
        EXPECT_EQ(Glob.ClaimInProgress, 0);
        ++refusals;
        const int trick = Glob.TrickNumber, card = Glob.CardInTrick;
        playUserCard();
        ASSERT_TRUE(
            playUntil([&] { return Glob.TrickNumber != trick || Glob.CardInTrick != card; }));
    }
    EXPECT_GT(refusals, 0);
    EXPECT_TRUE(conceded);
}

TEST_F(BoardCommandsTest, ReplayAndRebidStartTheBoardAgain) {
    startPlay();
    ASSERT_TRUE(playUntil([] { return Glob.TrickNumber == 2; }));
    menuItem("ReplayCmd")->trigger();
    EXPECT_EQ(Glob.TrickNumber, 1);
    EXPECT_EQ(Glob.WorkingHands, Glob.DealtHands);
    menuItem("RebidCmd")->trigger();
    EXPECT_EQ(Glob.GamePhase, state::Phase::Auction);
    EXPECT_EQ(Glob.CallNumber, 1);
    EXPECT_EQ(Glob.BoardNumber, 1);
}

// The Bidding Information window's manual settings (a development option) change West's
// certain spade length in the play (one digit a box); Replay and Undo take the engine back to the lengths
// the board's play started from.
class ManualRangesTest : public BoardCommandsTest {
protected:
    std::string options() const override {
        return BoardCommandsTest::options() + "[Development Options]\r\nBidInfoManualSetting=1\r\n";
    }
    struct Lengths {
        engine::SuitSeatBytes certainMin, certainMax, workingMin, workingMax;
        bool operator==(const Lengths&) const = default;
    };
    static Lengths engineLengths() {
        const auto& si = engine::Engine.inference.SeatInference;
        return {si.CLenMin, si.CLenMax, si.WLenMin, si.WLenMax};
    }
    static Lengths savedLengths() {
        const state::BiddingInfoSnapshot& kept = Glob.BiddingInfoRecord[Glob.BoardNumber - 1];
        Lengths l{};
        for (int seat = 0; seat < 4; ++seat) {
            for (int suit = 0; suit < 4; ++suit) {
                const auto& s = kept.seats[seat];
                l.certainMin[suit][seat] = s.certainLength[suit].min;
                l.certainMax[suit][seat] = s.certainLength[suit].max;
                l.workingMin[suit][seat] = s.probableLength[suit].min;
                l.workingMax[suit][seat] = s.probableLength[suit].max;
            }
        }
        return l;
    }
    // West's certain spades set to exactly `length` in the four-seat dialog.
    static void setWestSpades(int length) {
        menuItem("BiddingInformationBoxCmd")->trigger();
        options::TFormInfo* info = options::BiddingInformationWindow();
        ASSERT_NE(info, nullptr);
        test::ModalScript script;
        script.then("TDilgBinf", [length](QWidget* w) {
            auto* dialog = static_cast<options::TDilgBinf*>(w);
            const options::RangeBoxes& west = dialog->Boxes[3];
            west.certainLengthMin[3]->setText(QString::number(length));
            west.certainLengthMax[3]->setText(QString::number(length));
            dialog->BitBtn1->click();
        });
        info->BitBtn2->click();
        ASSERT_TRUE(script.done()) << script.pending();
        ASSERT_EQ(engine::Engine.inference.SeatInference.CLenMin[3][3], length);
        ASSERT_NE(engineLengths(), savedLengths());
    }
};

TEST_F(ManualRangesTest, UndoAndReplayStartThePlayFromTheSavedLengths) {
    startPlay();
    ASSERT_TRUE(playUntil([] { return Glob.TrickNumber == 2; }));
    const Lengths saved = savedLengths();
    setWestSpades(7);
    menuItem("ReplayCmd")->trigger();
    EXPECT_EQ(Glob.TrickNumber, 1);
    EXPECT_EQ(engineLengths(), saved);
    EXPECT_EQ(savedLengths(), saved) << "the new start of the play keeps them";

    // Undo at the user's first card: the play starts again from the opening lead.
    ASSERT_TRUE(playUntil([] { return true; }));
    setWestSpades(0);
    menuItem("UndoCmd")->trigger();
    EXPECT_EQ(engineLengths(), saved);
    ASSERT_TRUE(waitFor([] { return Glob.SilentReplay == state::ReplayKind::None && idle(); }));
    EXPECT_EQ(Glob.TrickNumber, 1);
}

TEST_F(BoardCommandsTest, ChangeSeatInTheAuctionStartsItAgainFromTheNewSeat) {
    startSession();
    Controls.AuctionStartBtn->click();
    // South is to call after the computer's first calls.
    ASSERT_TRUE(waitFor([] { return idle() && Glob.NextCallerKind == User; }));
    ASSERT_GT(Glob.CallNumber, 1);
    ASSERT_TRUE(enabled("ChangeSeatCmd"));
    const QStringList shown = changeSeat(0);
    EXPECT_EQ(shown, QStringList({"&North", "&South*", "&East", "&West"}));
    EXPECT_EQ(Glob.YourSeat, 0);
    EXPECT_EQ(Glob.SeatKinds, (std::array<int, 4>{User, Computer, Computer, Computer}));
    EXPECT_EQ(bottomSeatLetter(), "N");
    EXPECT_EQ(Glob.GamePhase, state::Phase::Auction);
    EXPECT_EQ(Glob.CallNumber, 1);
    EXPECT_EQ(Glob.BoardNumber, 1);
    EXPECT_EQ(Glob.WorkingHands, Glob.DealtHands);
    // The user now calls for North.
    ASSERT_TRUE(waitFor([] { return idle() && Glob.NextCallerKind == User; }));
    EXPECT_EQ(Glob.SeatToAct, 0);
}

// Changed while the computer's next call is still pending: the restarted auction is the
// user's to begin, and the pending step does not call for the user.
TEST_F(BoardCommandsTest, ChangeSeatWhileTheComputersCallIsPending) {
    startSession();
    Controls.AuctionStartBtn->click();
    ASSERT_TRUE(waitFor([] { return idle() && Glob.NextCallerKind == User; }));
    Config.BidTiming = 300;
    table::BidClick(0);  // the user passes; West's call waits
    ASSERT_TRUE(Controls.Timer1->isActive());
    changeSeat(0);
    ASSERT_EQ(Glob.CallNumber, 1);
    // Until the pending step has run or been dropped and the table waits again.
    ASSERT_TRUE(waitFor(idle));
    EXPECT_EQ(Glob.CallNumber, 1) << "a call was made for the user";
    EXPECT_EQ(Glob.SeatToAct, 0);
    EXPECT_EQ(Glob.NextCallerKind, User);
}

TEST_F(BoardCommandsTest, ChangeSeatInThePlayStartsItAgainFromTheNewSeat) {
    startPlay();
    ASSERT_TRUE(playUntil([] { return Glob.TrickNumber == 2; }));
    changeSeat(3);
    EXPECT_EQ(Glob.YourSeat, 3);
    EXPECT_EQ(Glob.SeatKinds, (std::array<int, 4>{Computer, Computer, Computer, User}));
    EXPECT_EQ(bottomSeatLetter(), "W");
    EXPECT_EQ(Glob.GamePhase, state::Phase::Play);
    EXPECT_EQ(Glob.TrickNumber, 1);
    EXPECT_EQ(Glob.WorkingHands, Glob.DealtHands);
    // West leads against South's 3NT, now as the user.
    ASSERT_TRUE(waitFor([] { return idle() && Glob.NextPlayerKind == User; }));
    EXPECT_EQ(Glob.SeatToPlay, 3);
    EXPECT_EQ(Glob.CardInTrick, 1);
}

// A board that is over stays over: it is shown again, all hands face up, from the new seat,
// whether the next board waits or the session has ended with it.
TEST_F(BoardCommandsTest, ChangeSeatAfterTheBoardShowsItFromTheNewSeat) {
    startPlay();
    ASSERT_TRUE(playUntil([] { return Glob.TrickNumber == 2; }));
    const std::pair<int, const char*> seats[] = {{2, "E"}, {0, "N"}};
    for (const auto& [seat, letter] : seats) {
        const bool lastBoard = seat == 0;
        SCOPED_TRACE(lastBoard ? "the session's last board" : "the next board waits");
        if (lastBoard) {
            // Board 2, made the last of the session, ends in its auction.
            menuItem("NextBoardCmd")->trigger();
            ASSERT_EQ(Glob.BoardNumber, 2);
            Glob.BoardCount = 2;
        }
        menuItem("CancelAndExposeCmd")->trigger();
        ASSERT_EQ(Controls.AuctionStartBtn->isVisible(), !lastBoard);
        const Position before = position();
        const state::Phase phase = Glob.GamePhase;
        changeSeat(seat);
        EXPECT_EQ(Glob.YourSeat, seat);
        EXPECT_EQ(bottomSeatLetter(), letter);
        EXPECT_TRUE(position() == before) << "the board is not played again";
        EXPECT_EQ(Glob.GamePhase, phase);
        EXPECT_EQ(Controls.AuctionStartBtn->isVisible(), !lastBoard);
        int faceUp = 0;
        for (const table::TImage* card : Controls.CardImages) faceUp += card->isVisible() ? 1 : 0;
        EXPECT_EQ(faceUp, 52);
    }
}

// A one-board session played to its end: the four hands lie face up as dealt, the user's
// in the auction's order (4H: hearts first in the play, spades first again), the prompt to start a new
// session beside them, not over them; changing the player mode or turning Show All Hands
// on and off shows the same board, not the middle of its play.
TEST_F(BoardCommandsTest, AnEndedSessionKeepsItsLastBoardInView) {
    const auto bottomHand = [] {
        std::vector<std::string> cards;
        for (const table::CardSlot& slot : table::Display.CardSlots[0]) cards.push_back(slot.code);
        return cards;
    };
    startPlay(1, "4H  ");
    const std::vector<std::string> played = bottomHand();
    ASSERT_EQ(played[0][0], 'H');
    Glob.BoardCount = 1;
    ASSERT_TRUE(waitFor([] {
        if (!idle()) return false;
        if (Controls.SessionStartLabel->isVisible()) return true;
        if (Glob.TrickPause == 1) {
            table::FormClick();
        } else if (Glob.NextPlayerKind == User) {
            playUserCard();
        }
        return false;
    }));
    const auto cardPlaces = [] {
        std::vector<QRect> places;
        for (const table::TImage* card : Controls.CardImages)
            places.push_back(card->isVisible() ? card->geometry() : QRect());
        return places;
    };
    const std::vector<QRect> ended = cardPlaces();
    ASSERT_EQ(std::count(ended.begin(), ended.end(), QRect()), 0) << "all 52 cards face up";
    std::vector<std::string> dealt = played;
    std::stable_sort(dealt.begin(), dealt.end(), [](const std::string& a, const std::string& b) {
        return std::string_view("SHCD").find(a[0]) < std::string_view("SHCD").find(b[0]);
    });
    EXPECT_EQ(bottomHand(), dealt);
    for (const QRect& card : ended) {
        EXPECT_FALSE(Controls.SessionStartLabel->geometry().intersects(card));
    }
    EXPECT_TRUE(Controls.window->client()->rect().contains(Controls.SessionStartLabel->geometry()));

    test::ModalScript script;
    script.then("TDilgPmod", [](QWidget* w) {
        auto* dialog = static_cast<options::TDilgPmod*>(w);
        dialog->RadioBtnMulti->click();
        dialog->SeatBoxes[0]->setChecked(true);
        dialog->SeatBoxes[1]->setChecked(true);
        dialog->BitBtn3->click();
    });
    menuItem("PlayerModeCmd")->trigger();
    ASSERT_TRUE(script.done()) << script.pending();
    EXPECT_EQ(Glob.PlayerMode, state::player_mode::MultiControl);
    EXPECT_TRUE(cardPlaces() == ended) << "after Player Mode";
    EXPECT_FALSE(Controls.DummyShape->isVisible());
    menuItem("ShowAllHandsCmd")->trigger();
    menuItem("ShowAllHandsCmd")->trigger();
    EXPECT_TRUE(cardPlaces() == ended) << "after Show All Hands on and off";
    EXPECT_TRUE(Controls.SessionStartLabel->isVisible());
    EXPECT_TRUE(idle() && Glob.NextPlayerKind == Ended) << "nothing is played";
}

TEST_F(BoardCommandsTest, ChangeSeatToTheSameSeatKeepsTheDummysSwap) {
    // North declares: the user, dummy, takes North's seat for the board.
    startPlay(0);
    ASSERT_EQ(Glob.SwapActive, 1);
    ASSERT_EQ(Glob.YourSeat, 0);
    ASSERT_TRUE(playUntil([] { return Glob.TrickNumber == 2; }));
    const Position before = position();
    // The menu item waits while the swap lasts; the command itself keeps the swap for good.
    EXPECT_FALSE(enabled("ChangeSeatCmd"));
    changeSeat(0, false);
    EXPECT_EQ(Glob.SwapActive, 0);
    EXPECT_TRUE(position() == before);
    EXPECT_EQ(Glob.YourSeat, 0);
    menuItem("NextBoardCmd")->trigger();
    EXPECT_EQ(Glob.BoardNumber, 2);
    EXPECT_EQ(Glob.YourSeat, 0);
    EXPECT_EQ(Glob.SeatKinds, (std::array<int, 4>{User, Computer, Computer, Computer}));
    EXPECT_TRUE(enabled("ChangeSeatCmd"));
}

}  // namespace
}  // namespace quorvel::game
