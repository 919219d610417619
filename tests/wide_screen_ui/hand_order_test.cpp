// South's hand through a whole board played in the main window: from the end of the
// auction to the last card, every drawing of the hand leaves the remaining cards in the
// order they had, so that no card of it moves to the other end during the play. Each
// screen class lays the hand out in its own way (row, side and compact layouts), and the
// order depends on the trump suit and on who is declarer, dummy and the user.
#include <QPushButton>
#include <algorithm>
#include <cstdlib>  // setenv
#include <sstream>

#include "engine/restricted_deals.h"
#include "game/auction_driver.h"
#include "game_ui/program_fixture.h"
#include "state/code_tables.h"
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

struct HandOrderCase {
    const char* name;
    int declarer;  // 0 North, 1 South, 2 East, 3 West
    const char* contract;
    int screenSizeMax;
    int cardDisplayType;  // 1 compact
    const char* seats;    // the player mode's keys
};

void PrintTo(const HandOrderCase& c, std::ostream* out) {
    *out << c.name;
}

// South's face-up cards as they lie on the table, in reading order (rows top to bottom,
// each left to right); empty when the hand is not shown face up.
struct HandOrderDrawing {
    std::string when;
    bool inPlay = false;
    std::vector<int> cards;
};

std::vector<HandOrderDrawing> handOrderDrawings;
state::TableHooks::Routine handOrderShowHands = nullptr;

std::vector<int> southCardsShown() {
    struct Placed {
        int card;
        QPoint at;
    };
    std::vector<Placed> placed;
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank : table::ranksOfSuitText(Glob.DealtHands[kHandOrderSouth][suit].view())) {
            const int card = suit * 13 + rank;
            const table::TImage* image = Controls.CardImages[static_cast<std::size_t>(card)];
            if (!image->isVisible()) continue;
            const bool faceUp =
                image->picture().cacheKey() == Controls.CardImageListV.at(card).cacheKey();
            if (!faceUp) return {};
            placed.push_back({card, image->pos()});
        }
    }
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return std::pair(a.at.y(), a.at.x()) < std::pair(b.at.y(), b.at.x());
    });
    std::vector<int> cards;
    for (const Placed& p : placed) cards.push_back(p.card);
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

std::string handOrderText(const std::vector<int>& cards) {
    std::string text;
    for (int card : cards) {
        text += "CDHS"[card / 13];
        text += "AKQJT98765432"[card % 13];
        text += ' ';
    }
    return text;
}

class HandOrderTest : public test::ProgramFixture,
                      public ::testing::WithParamInterface<HandOrderCase> {
protected:
    std::string options() const override {
        const HandOrderCase& c = GetParam();
        return "PlayLevel=1\r\nBidTiming=10\r\nPlayTiming=10\r\nSound=0\r\nShowInfoQV=0\r\n"
               "BecomeDeclarer=1\r\nFixRandom=1\r\nYourSeat=1\r\nClaim=0\r\nConcede=0\r\n"
               "DelayAfterTrick=0\r\nScreenSizeMax=" +
               std::to_string(c.screenSizeMax) +
               "\r\nCardDisplayType=" + std::to_string(c.cardDisplayType) + "\r\n" + c.seats;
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
    Controls.PlayStartBtn->click();
    ASSERT_TRUE(waitFor([] {
        noteSouthShown();
        if (!idle()) return false;
        if (Controls.AuctionStartBtn->isVisible()) return true;
        if (Glob.TrickPause == 1) {
            table::FormClick();
        } else if (Glob.NextPlayerKind == state::seat_kind::User) {
            playUserCard();
        }
        return false;
    }));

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
    EXPECT_GE(inPlay, 13) << seen.str();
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
};

INSTANTIATE_TEST_SUITE_P(Boards, HandOrderTest, ::testing::ValuesIn(kHandOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel::game
