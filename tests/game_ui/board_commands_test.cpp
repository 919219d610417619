// The Actions menu's board commands on a Practice board in the main window: Hint names the
// engine's call or card and leaves the board as it was; Undo rebuilds the start of the
// trick exactly; Rebid and Replay start the auction or the play again.
#include <QPushButton>

#include "game/auction_driver.h"
#include "game/code_tables.h"
#include "game/qvglob.h"
#include "program_fixture.h"
#include "table/game_step.h"
#include "table/ui/main_window_controls.h"

namespace quorvel::game {
namespace {

using table::Controls;

struct Position {
    HandStrings hands;
    AuctionGrid auction;
    PlayGrid play;
    int callNumber, trick, card, ns, ew;
    bool operator==(const Position&) const = default;
};
Position position() {
    const QVglob& g = Glob;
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
            if (Glob.NextPlayerKind != 1) return false;
            if (done()) return true;
            playUserCard();
            return false;
        });
    }
    // A board whose contract 3NT by South is set, its play started.
    void startPlay() {
        ASSERT_TRUE(startUp());
        menuItem("DealAutomatically1")->trigger();
        Controls.AuctionStartBtn->click();
        Glob.ContractGiven = 1;
        Glob.Declarer = 1;
        Glob.ContractText = "3N  ";
        NewAuction();
        AuctionDriver();
        ASSERT_TRUE(Controls.PlayStartBtn->isVisible());
        Controls.PlayStartBtn->click();
    }
};

TEST_F(BoardCommandsTest, HintDuringTheAuctionChangesNothing) {
    ASSERT_TRUE(startUp());
    menuItem("DealAutomatically1")->trigger();
    Controls.AuctionStartBtn->click();
    ASSERT_TRUE(waitFor([] { return idle() && Glob.NextCallerKind == 1; }));
    const Position before = position();
    menuItem("HintCmd")->trigger();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text.left(32).toStdString(), "Computer's recommended call is  ");
    ASSERT_TRUE(waitFor([] { return idle() && Glob.SilentReplay == 0; }));
    EXPECT_TRUE(position() == before);
    EXPECT_EQ(Glob.NextCallerKind, 1);
    EXPECT_EQ(Glob.PlayerMode, 1);
}

TEST_F(BoardCommandsTest, HintDuringThePlayChangesNothing) {
    startPlay();
    ASSERT_TRUE(playUntil([] { return Glob.TrickNumber == 3 && Glob.CardInTrick > 1; }));
    const Position before = position();
    const std::size_t shown = boxes.size();
    menuItem("HintCmd")->trigger();
    ASSERT_EQ(boxes.size(), shown + 1);
    EXPECT_EQ(boxes.back().text.left(32).toStdString(), "Computer's recommended play is  ");
    ASSERT_TRUE(waitFor([] { return idle() && Glob.SilentReplay == 0; }));
    EXPECT_TRUE(position() == before);
    EXPECT_EQ(Glob.NextPlayerKind, 1);
}

TEST_F(BoardCommandsTest, UndoRestoresTheStartOfTheTrickExactly) {
    startPlay();
    ASSERT_TRUE(playUntil([] { return Glob.TrickNumber == 4 && Glob.GivenCardInTrick == 1; }));
    const Position before = position();
    menuItem("UndoCmd")->trigger();
    ASSERT_TRUE(waitFor([] { return Glob.SilentReplay == 0; }));
    // The start of trick 4: three tricks won as before, their record as it was, and every
    // card not in them back in its hand.
    EXPECT_EQ(Glob.TrickNumber, 4);
    EXPECT_EQ(Glob.CardInTrick, 1);
    EXPECT_EQ(Glob.NsTricks, before.ns);
    EXPECT_EQ(Glob.EwTricks, before.ew);
    for (int t = 0; t < 3; ++t) EXPECT_EQ(Glob.PlayRecord[t], before.play[t]) << "trick " << t + 1;
    HandStrings expected = Glob.DealtHands;
    for (int t = 0; t < 3; ++t) {
        for (int column = 0; column < 4; ++column) {
            const std::string card = before.play[t][column];
            const int seat = "SWNE"[column] == 'S' ? 1 : "SWNE"[column] == 'W' ? 3 : "SWNE"[column] == 'N' ? 0 : 2;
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
            EXPECT_EQ(trimmed(Glob.WorkingHands[seat][suit].str()), trimmed(expected[seat][suit].str()))
                << "seat " << seat << " suit " << suit;
        }
    }
    EXPECT_EQ(Glob.PlayerMode, 1);
}

TEST_F(BoardCommandsTest, ReplayAndRebidStartTheBoardAgain) {
    startPlay();
    ASSERT_TRUE(playUntil([] { return Glob.TrickNumber == 2; }));
    menuItem("ReplayCmd")->trigger();
    EXPECT_EQ(Glob.TrickNumber, 1);
    EXPECT_EQ(Glob.WorkingHands, Glob.DealtHands);
    menuItem("RebidCmd")->trigger();
    EXPECT_EQ(Glob.GamePhase, 1);
    EXPECT_EQ(Glob.CallNumber, 1);
    EXPECT_EQ(Glob.BoardNumber, 1);
}

}  // namespace
}  // namespace quorvel::game
