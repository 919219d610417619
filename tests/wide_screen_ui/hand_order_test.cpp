// South's hand through a whole board played in the main window: from the end of the
// auction to the last card, every drawing of the hand leaves the remaining cards in the
// order they had, so that no card of it moves to the other end during the play. Each
// screen class lays the hand out in its own way (row, side and compact layouts), and the
// order depends on the trump suit and on who is declarer, dummy and the user. However the
// board ends (played out, claimed, cancelled), its four hands then lie as they were drawn
// face up in the auction.
#include <QPushButton>
#include <algorithm>
#include <cstdlib>  // setenv
#include <sstream>

#include "engine/restricted_deals.h"
#include "game/auction_driver.h"
#include "game_ui/program_fixture.h"
#include "state/code_tables.h"
#include "state/messages.h"
#include "state/screen_class.h"
#include "state/table_hooks.h"
#include "table/game_step.h"
#include "table/hand_layout.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/widgets.h"

namespace quorvel::game {

namespace {

// Before the application exists: Qt's offscreen platform with one 1280 x 1024 screen, on
// which the main window may take every screen class.
const bool kHandOrderWideScreen = [] {
    const std::string platform =
        "offscreen:configfile=" + test::testData("screens/1280x1024.json").string();
    ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    return true;
}();

using table::Controls;
constexpr int kHandOrderSouth = 1;

// How the board ends: every card played; the computer declarer's claim or concession,
// which the user (dummy, who does not take declarer's seat) accepts; or Cancel and Expose
// after the first trick.
enum class Ending { PlayedOut, Claimed, Cancelled };

struct HandOrderCase {
    const char* name;
    int declarer;  // 0 North, 1 South, 2 East, 3 West
    const char* contract;
    int screenSizeMax;
    int cardDisplayType;  // 1 compact
    const char* seats;    // the player mode's keys
    Ending ending = Ending::PlayedOut;
};

void PrintTo(const HandOrderCase& c, std::ostream* out) {
    *out << c.name;
}

// A face-up card and its place on the table.
struct LaidCard {
    int card;
    QPoint at;
};

// A seat's face-up cards as they lie on the table, in reading order (rows top to bottom,
// each left to right); empty when the hand is not shown face up.
std::vector<LaidCard> cardsShown(int seat) {
    std::vector<LaidCard> laid;
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank : table::ranksOfSuitText(Glob.DealtHands[seat][suit].view())) {
            const int card = suit * 13 + rank;
            const table::TImage* image = Controls.CardImages[static_cast<std::size_t>(card)];
            if (!image->isVisible()) continue;
            const bool faceUp =
                image->picture().cacheKey() == Controls.CardImageListV.at(card).cacheKey();
            if (!faceUp) return {};
            laid.push_back({card, image->pos()});
        }
    }
    std::sort(laid.begin(), laid.end(), [](const LaidCard& a, const LaidCard& b) {
        return std::pair(a.at.y(), a.at.x()) < std::pair(b.at.y(), b.at.x());
    });
    return laid;
}

// A drawing of South's hand during the board.
struct HandOrderDrawing {
    std::string when;
    bool inPlay = false;
    std::vector<int> cards;
};

std::vector<HandOrderDrawing> handOrderDrawings;
state::TableHooks::Routine handOrderShowHands = nullptr;

std::vector<int> southCardsShown() {
    std::vector<int> cards;
    for (const LaidCard& laid : cardsShown(kHandOrderSouth)) cards.push_back(laid.card);
    return cards;
}

void noteSouthShown() {
    const state::QVglob& g = Glob;
    HandOrderDrawing drawing;
    drawing.inPlay = g.GamePhase == state::Phase::Play && g.FinishedBoardShown != 1;
    drawing.when = drawing.inPlay ? "trick " + std::to_string(g.TrickNumber) + " card " +
                                        std::to_string(g.CardInTrick)
                                  : "phase " + std::to_string(static_cast<int>(g.GamePhase));
    drawing.cards = southCardsShown();
    if (drawing.cards.empty()) return;
    if (!handOrderDrawings.empty() && handOrderDrawings.back().cards == drawing.cards &&
        handOrderDrawings.back().inPlay == drawing.inPlay)
        return;
    handOrderDrawings.push_back(std::move(drawing));
}

void recordSouthAfterShowHands() {
    handOrderShowHands();
    noteSouthShown();
}

std::string cardText(int card) {
    return {"CDHS"[card / 13], "AKQJT98765432"[card % 13]};
}

std::string handOrderText(const std::vector<int>& cards) {
    std::string text;
    for (int card : cards) text += cardText(card) + ' ';
    return text;
}

// The four hands as they lie face up, each card with its place.
std::array<std::string, 4> tableShown() {
    std::array<std::string, 4> table;
    for (int seat = 0; seat < 4; ++seat) {
        for (const LaidCard& laid : cardsShown(seat)) {
            table[seat] += cardText(laid.card) + '@' + std::to_string(laid.at.x()) + ',' +
                           std::to_string(laid.at.y()) + ' ';
        }
    }
    return table;
}

class HandOrderTest : public test::ProgramFixture,
                      public ::testing::WithParamInterface<HandOrderCase> {
protected:
    std::string options() const override {
        const HandOrderCase& c = GetParam();
        const std::string claims = c.ending == Ending::Claimed
                                       ? "BecomeDeclarer=0\r\nClaim=1\r\nConcede=1\r\n"
                                       : "BecomeDeclarer=1\r\nClaim=0\r\nConcede=0\r\n";
        return "PlayLevel=1\r\nBidTiming=10\r\nPlayTiming=10\r\nSound=0\r\nShowInfoQV=0\r\n"
               "FixRandom=1\r\nYourSeat=1\r\nDelayAfterTrick=0\r\nScreenSizeMax=" +
               std::to_string(c.screenSizeMax) +
               "\r\nCardDisplayType=" + std::to_string(c.cardDisplayType) + "\r\n" + claims +
               c.seats;
    }
    // The dummy user does not take declarer's seat.
    platform::BoxAnswer answer(const platform::BoxRecord& box) override {
        const bool takeSeat = box.text.contains(QString::fromStdString(state::messageText(198)));
        return takeSeat ? platform::BoxAnswer::No : platform::BoxAnswer::Yes;
    }
    void TearDown() override {
        if (handOrderShowHands) state::Hooks.ShowHands = handOrderShowHands;
        handOrderShowHands = nullptr;
        handOrderDrawings.clear();
        ProgramFixture::TearDown();
    }
    static bool idle() { return !Controls.Timer1->isActive() && Glob.BusyFlag == 0; }
    static void playUserCard() {
        const int seat = Glob.SeatToPlay;
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank : table::ranksOfSuitText(Glob.WorkingHands[seat][suit].view())) {
                table::CardClickCB(suit * 13 + rank);
                if (Glob.ErrorFlag == 0) return;
            }
        }
    }
};

TEST_P(HandOrderTest, SouthsCardsKeepTheirOrderThroughThePlay) {
    const HandOrderCase& c = GetParam();
    ASSERT_TRUE(startUp());
    ASSERT_EQ(state::Screen.ScreenClass, c.screenSizeMax);
    if (c.ending == Ending::Claimed) claims.acceptClaims();
    menuItem("DealAutomatically1")->trigger();
    std::int32_t count = 8, seed1 = 5, seed2 = 7, tries = 1;
    ASSERT_TRUE(engine::GenerateRestrictedDeals(count, seed1, seed2, tries).ok());
    handOrderShowHands = state::Hooks.ShowHands;
    state::Hooks.ShowHands = recordSouthAfterShowHands;

    Controls.AuctionStartBtn->click();
    Glob.ContractGiven = 1;
    Glob.Declarer = c.declarer;
    Glob.ContractText = c.contract;
    NewAuction();
    AuctionDriver();
    ASSERT_TRUE(Controls.PlayStartBtn->isVisible());
    // The four hands face up in the auction (Show All Hands on and off again).
    QAction* showAll = menuItem("ShowAllHandsCmd");
    showAll->trigger();
    const std::array<std::string, 4> auctionTable = tableShown();
    showAll->trigger();
    ASSERT_FALSE(showAll->isChecked());
    handOrderDrawings.clear();

    Controls.PlayStartBtn->click();
    ASSERT_TRUE(waitFor([&c] {
        noteSouthShown();
        if (!idle()) return false;
        if (Controls.AuctionStartBtn->isVisible()) return true;
        if (c.ending == Ending::Cancelled && Glob.TrickNumber == 2) {
            menuItem("CancelAndExposeCmd")->trigger();
        } else if (Controls.ContinueBtn->isVisible()) {
            Controls.ContinueBtn->click();
        } else if (Glob.TrickPause == 1) {
            table::FormClick();
        } else if (Glob.NextPlayerKind == state::seat_kind::User) {
            playUserCard();
        }
        return false;
    }));
    if (c.ending == Ending::Claimed) {
        EXPECT_EQ(claims.asked, 1);
    } else if (c.ending == Ending::Cancelled) {
        EXPECT_EQ(Glob.TrickNumber, 2);
    }

    std::ostringstream seen;
    for (const HandOrderDrawing& d : handOrderDrawings)
        seen << d.when << ": " << handOrderText(d.cards) << "\n";
    int inPlay = 0;
    const HandOrderDrawing* last = nullptr;
    for (const HandOrderDrawing& d : handOrderDrawings) {
        if (!d.inPlay) continue;
        ++inPlay;
        if (last) {
            std::vector<int> kept;
            for (int card : last->cards) {
                if (std::find(d.cards.begin(), d.cards.end(), card) != d.cards.end())
                    kept.push_back(card);
            }
            EXPECT_EQ(kept, d.cards) << "from " << last->when << " to " << d.when << "\n"
                                     << seen.str();
        }
        last = &d;
    }
    EXPECT_GE(inPlay, c.ending == Ending::PlayedOut ? 13 : 1) << seen.str();

    // The finished board against the auction's: a user who took declarer's seat sees it
    // from there.
    if (Glob.YourSeat != kHandOrderSouth) return;
    const std::array<std::string, 4> finishedTable = tableShown();
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(finishedTable[seat], auctionTable[seat]) << "seat "
                                                           << "NSEW"[seat];
    }
}

constexpr const char* kHandOrderNormal = "PlayerMode=1\r\n";
constexpr const char* kHandOrderAllSeats =
    "PlayerMode=3\r\nControlNorth=1\r\nControlSouth=1\r\nControlEast=1\r\nControlWest=1\r\n";

const HandOrderCase kHandOrderCases[] = {
    {"DeclarerHeartsClass3", 1, "4H  ", 3, 0, kHandOrderNormal},
    {"DeclarerSpadesClass2", 1, "4S  ", 2, 0, kHandOrderNormal},
    {"DeclarerClubsClass1", 1, "5C  ", 1, 0, kHandOrderNormal},
    {"DeclarerNotrumpClass0", 1, "3N  ", 0, 1, kHandOrderNormal},
    {"DeclarerDiamondsCompact", 1, "5D  ", 3, 1, kHandOrderNormal},
    {"DummyHeartsClass3", 0, "4H  ", 3, 0, kHandOrderNormal},
    {"DummyDiamondsClass2", 0, "5D  ", 2, 0, kHandOrderNormal},
    {"DummySpadesAllSeatsClass3", 0, "4S  ", 3, 0, kHandOrderAllSeats},
    {"DummyClubsAllSeatsClass1", 0, "5C  ", 1, 0, kHandOrderAllSeats},
    {"EastDeclaresHeartsClass3", 2, "4H  ", 3, 0, kHandOrderNormal},
    {"EastDeclaresClubsClass2", 2, "5C  ", 2, 0, kHandOrderNormal},
    {"WestDeclaresSpadesClass1", 3, "4S  ", 1, 0, kHandOrderNormal},
    {"WestDeclaresDiamondsClass3", 3, "5D  ", 3, 0, kHandOrderNormal},
    {"WestDeclaresNotrumpClass2", 3, "3N  ", 2, 0, kHandOrderNormal},
    {"EastDeclaresSpadesCompact", 2, "4S  ", 1, 1, kHandOrderNormal},
    {"WestDeclaresHeartsAllSeats", 3, "4H  ", 3, 0, kHandOrderAllSeats},
    {"ClaimedSpadesClass1", 0, "1S  ", 1, 0, kHandOrderNormal, Ending::Claimed},
    {"ClaimedDiamondsClass3", 0, "2D  ", 3, 0, kHandOrderNormal, Ending::Claimed},
    {"EastClaimsClubsClass2", 2, "5C  ", 2, 0, kHandOrderNormal, Ending::Claimed},
    {"ClaimedNotrumpCompact", 0, "3N  ", 1, 1, kHandOrderNormal, Ending::Claimed},
    {"CancelledSpadesClass1", 1, "4S  ", 1, 0, kHandOrderNormal, Ending::Cancelled},
    {"CancelledHeartsClass3", 3, "4H  ", 3, 0, kHandOrderNormal, Ending::Cancelled},
};

INSTANTIATE_TEST_SUITE_P(Boards, HandOrderTest, ::testing::ValuesIn(kHandOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel::game
