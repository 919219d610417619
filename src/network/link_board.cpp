// The board of a link: parsing the told hands, filling the hidden ones, moving a received
// card into its seat's hand, and storing the real deal when the board ends.
#include "network/link_board.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <vector>

#include "engine/engine_state.h"
#include "engine/play_position.h"
#include "network/net_files.h"
#include "network/network_services.h"
#include "state/code_tables.h"
#include "state/qvglob.h"

namespace quorvel::network {

std::array<std::array<int, 13>, 4> LinkCardOwner{};

namespace {

using engine::Engine;
using engine::RankMask;

constexpr std::string_view kRankLetters = "AKQJT98765432";
constexpr std::string_view kSuitLetters = "CDHS";

bool inPlay() {
    return Glob.GamePhase == state::Phase::Play;
}

// A seat whose cards the link does not tell: not this program's, nor dummy's in the play.
bool hiddenSeat(int seat) {
    return seat != (Glob.YourSeat & 3) && !(inPlay() && seat == (Glob.Dummy & 3));
}

// The seat's text of one suit from a mask: ranks highest first, padded to 14, "-" void.
state::HandText suitText(RankMask mask) {
    std::string text;
    for (int rank = 0; rank < 13; ++rank) {
        if (mask & (1u << rank)) text += kRankLetters[static_cast<std::size_t>(rank)];
    }
    if (text.empty()) text = "-";
    text.resize(14, ' ');
    return state::HandText(text);
}

RankMask maskOfText(std::string_view text) {
    RankMask mask = 0;
    for (const char c : text) {
        const auto rank = kRankLetters.find(c);
        if (rank != std::string_view::npos) mask |= static_cast<RankMask>(1u << rank);
    }
    return mask;
}

void setSeat(int seat, const std::array<RankMask, 4>& masks) {
    for (int suit = 0; suit < 4; ++suit) {
        Glob.WorkingHands[seat][suit] = suitText(masks[suit]);
        Engine.deals.BoardDeal.Deal[suit][seat] = masks[suit];
        Engine.deals.WorkDeal.Deal[suit][seat] = masks[suit];
        Engine.deals.WorkLength[suit][seat] = static_cast<std::uint8_t>(std::popcount(masks[suit]));
    }
}

std::array<RankMask, 4> heldBy(int seat) {
    std::array<RankMask, 4> masks{};
    for (int suit = 0; suit < 4; ++suit) masks[suit] = maskOfText(Glob.WorkingHands[seat][suit].str());
    return masks;
}

// In the play the engine's position follows the working hands.
void syncPlayPosition() {
    if (!inPlay()) return;
    for (int seat = 0; seat < 4; ++seat) engine::SetLinkPlayCards(seat, heldBy(seat));
}

int lastSeatWordIn(std::string_view text, const std::array<std::string_view, 4>& words, int previous) {
    int found = previous;
    for (int i = 0; i < 4; ++i) {
        if (text.find(words[i]) != std::string_view::npos) found = i;
    }
    return found;
}

void setBoardOfSession(int dealer, int vulnerability) {
    auto& deals = Engine.deals;
    const int board = std::clamp(Glob.BoardNumber, 1, state::kMaxBoards);
    Glob.BoardCount = board;
    deals.SessionDeals.SessionDealCount = static_cast<std::uint8_t>(board);
    Glob.Dealer = dealer & 3;
    Glob.Vulnerability = vulnerability & 3;
    deals.BoardDeal.Dealer = static_cast<std::uint8_t>(Glob.Dealer);
    deals.BoardDeal.Vulnerability = static_cast<std::uint8_t>(Glob.Vulnerability);
    deals.SessionDeals.Dealer[board - 1] = deals.BoardDeal.Dealer;
    deals.SessionDeals.Vulnerability[board - 1] = deals.BoardDeal.Vulnerability;
    Glob.BoardScoreTable.BoardVulnerability[board - 1] = Glob.Vulnerability;
    auto& slots = Engine.auction.Slots;
    slots.BoardNo = static_cast<std::uint16_t>(board);
    slots.Dealer = deals.BoardDeal.Dealer;
    slots.Vulnerability = deals.BoardDeal.Vulnerability;
}

// The cards after the first "CARDS", from the first "S" on.
std::string_view cardsPart(std::string_view text) {
    const auto cards = text.find("CARDS");
    if (cards == std::string_view::npos) return {};
    text.remove_prefix(cards + 5);
    const auto spades = text.find('S');
    return spades == std::string_view::npos ? std::string_view{} : text.substr(spades);
}

}  // namespace

ParsedHand parseHandText(std::string_view cards) {
    ParsedHand hand;
    int suit = 0;
    int count = 0;
    for (const char c : cards) {
        if (const auto s = kSuitLetters.find(c); s != std::string_view::npos) {
            suit = static_cast<int>(s);
            continue;
        }
        const auto rank = kRankLetters.find(c);
        if (rank == std::string_view::npos) continue;
        const auto bit = static_cast<RankMask>(1u << rank);
        if (hand.masks[suit] & bit) {
            hand.error = "a card given twice";
            return hand;
        }
        hand.masks[suit] |= bit;
        ++count;
    }
    if (count != 13) {
        hand.error = std::to_string(count) + " cards instead of 13";
        return hand;
    }
    hand.ok = true;
    return hand;
}

int printedBoardNumber(std::string_view line) {
    auto digit = [&](std::size_t i) {
        return i < line.size() && line[i] >= '0' && line[i] <= '9' ? line[i] - '0' : -1;
    };
    const int first = digit(13);
    if (first < 0) return 0;
    if (line.size() <= 14 || line[14] == '.' || line[14] == ' ') return first;
    const int second = digit(14);
    return second < 0 ? 0 : first * 10 + second;
}

namespace {

// The cards of the board's play record, as [suit] rank masks, and the seats that played
// them. The record knows every card played, those this program played among them, whose
// owners stay its own hand's or dummy's.
struct PlayedCards {
    std::array<RankMask, 4> cards{};
    std::array<bool, 4> bySeat{};
};
PlayedCards playedCards() {
    PlayedCards played;
    for (const auto& trick : Glob.PlayRecord) {
        for (int seat = 0; seat < 4; ++seat) {
            const auto card =
                state::cardOfCode(trick[static_cast<std::size_t>(state::recordedColumn(seat))]);
            if (!card) continue;
            played.cards[card->suit] |= static_cast<RankMask>(1u << card->rank);
            played.bySeat[seat] = true;
        }
    }
    return played;
}

// Dummy's cards are told once, before dummy plays (told again meanwhile, they replace the
// first): a hand that holds this program's cards or a card already played, or that comes
// after dummy has played, is no hand dummy can hold.
std::optional<std::string> dummyHandProblem(const ParsedHand& hand, int dummy) {
    const PlayedCards played = playedCards();
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank) {
            if ((hand.masks[suit] & (1u << rank)) == 0) continue;
            const int owner = LinkCardOwner[suit][rank];
            if (owner == kOwnerOwnHand) return "it holds a card of this program's hand";
            if ((owner >= 0 && owner <= 3) || (played.cards[suit] & (1u << rank)))
                return "it holds a card already played";
        }
    }
    if (played.bySeat[dummy & 3]) return "dummy has played already";
    return std::nullopt;
}

// Why a card received for `seat` cannot be that seat's: it was played, or a hand this
// program knows holds it (its own, or dummy's once told), or the seat's is such a hand and
// does not hold it or still holds the suit led. Taken, such a card would be moved out of a
// known hand into the filler deal's, or a known hand would revoke (the engine takes a
// link's cards without the follow-suit check, as the hidden hands are guesses), and the
// engine would play on from a deal no table holds.
std::optional<std::string> linkCardProblem(const state::CardOfCode& card, int seat) {
    const int owner = LinkCardOwner[card.suit][card.rank];
    const PlayedCards played = playedCards();
    if (played.cards[card.suit] & (1u << card.rank)) return "it was played already";
    const bool own = seat == (Glob.YourSeat & 3);
    if (owner == kOwnerOwnHand && !own) return "this program's hand holds it";
    if (owner == kOwnerDummy && seat != (Glob.Dummy & 3)) return "dummy's hand holds it";
    if (!LinkHandKnown(seat)) return std::nullopt;
    const int known = own ? kOwnerOwnHand : kOwnerDummy;
    if (owner != known) return "the seat's hand as told does not hold it";
    const int led = engine::playLedSuit();
    if (led == engine::kNoSuitLed || led == card.suit) return std::nullopt;
    for (int rank = 0; rank < 13; ++rank) {
        if (LinkCardOwner[led][rank] == known && !(played.cards[led] & (1u << rank)))
            return "the seat's hand holds the suit led";
    }
    return std::nullopt;
}

}  // namespace

Status ParseLinkHand(std::string_view cards) {
    const ParsedHand hand = parseHandText(cards);
    if (!hand.ok) {
        logNetProblem("hand refused: " + hand.error);
        return Error{0, hand.error, 0};
    }
    const bool play = inPlay();
    const int seat = play ? (Glob.Dummy & 3) : (Glob.YourSeat & 3);
    if (play) {
        if (const auto problem = dummyHandProblem(hand, seat)) {
            logNetProblem("dummy's hand refused: " + *problem);
            return Error{0, *problem, 0};
        }
        for (auto& suit : LinkCardOwner) {
            for (int& owner : suit) {
                if (owner == kOwnerDummy) owner = kOwnerUnseen;
            }
        }
    } else {
        for (auto& suit : LinkCardOwner) suit.fill(kOwnerUnseen);
    }
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank) {
            if (hand.masks[suit] & (1u << rank)) {
                LinkCardOwner[suit][rank] = play ? kOwnerDummy : kOwnerOwnHand;
            }
        }
    }
    setSeat(seat, hand.masks);
    return success();
}

void FillHiddenHands() {
    const bool play = inPlay();
    const int leader = play ? state::NextSeat[Glob.Declarer & 3] : -1;
    for (int seat = 0; seat < 4; ++seat) {
        if (seat == Glob.YourSeat || (play && seat == Glob.Dummy)) continue;
        std::array<RankMask, 4> told{};  // in the texts
        std::array<RankMask, 4> whole{};  // in the engine's deal, played cards included
        int cards = 0;
        if (seat == leader) {
            for (int suit = 0; suit < 4; ++suit) {
                for (int rank = 0; rank < 13; ++rank) {
                    if (LinkCardOwner[suit][rank] != seat) continue;
                    whole[suit] |= static_cast<RankMask>(1u << rank);
                    ++cards;
                }
            }
        }
        for (int suit = 0; suit < 4 && cards < 13; ++suit) {
            for (int rank = 0; rank < 13 && cards < 13; ++rank) {
                if (LinkCardOwner[suit][rank] != kOwnerUnseen) continue;
                LinkCardOwner[suit][rank] = kOwnerTaken;
                told[suit] |= static_cast<RankMask>(1u << rank);
                whole[suit] |= static_cast<RankMask>(1u << rank);
                ++cards;
            }
        }
        setSeat(seat, told);
        for (int suit = 0; suit < 4; ++suit) {
            Engine.deals.BoardDeal.Deal[suit][seat] = whole[suit];
            Engine.deals.WorkDeal.Deal[suit][seat] = whole[suit];
            Engine.deals.WorkLength[suit][seat] = static_cast<std::uint8_t>(std::popcount(whole[suit]));
        }
    }
    for (auto& suit : LinkCardOwner) {
        for (int& owner : suit) {
            if (owner == kOwnerTaken) owner = kOwnerUnseen;
        }
    }
    syncPlayPosition();
}

void ReplayLinkHands() {
    const int own = Glob.YourSeat & 3;
    const bool ownIsDummy = inPlay() && own == (Glob.Dummy & 3);
    std::array<RankMask, 4> masks{};
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank) {
            int& owner = LinkCardOwner[suit][rank];
            if (owner == kOwnerOwnHand || owner == own || (ownIsDummy && owner == kOwnerDummy)) {
                owner = kOwnerOwnHand;
                masks[suit] |= static_cast<RankMask>(1u << rank);
            } else {
                owner = kOwnerUnseen;
            }
        }
    }
    // Filled as at the start of the board: nobody has played, dummy is not known.
    const state::Phase phase = Glob.GamePhase;
    Glob.GamePhase = state::Phase::Auction;
    setSeat(own, masks);
    FillHiddenHands();
    Glob.GamePhase = phase;
    Glob.DealtHands = Glob.WorkingHands;
}

bool ParseBoardLines(std::string_view text) {
    const auto lineEnd = text.find('\n');
    const std::string_view first = text.substr(0, lineEnd);
    const ParsedHand check = parseHandText(cardsPart(text));
    if (!check.ok) {
        logNetProblem("board refused: this program's hand has " + check.error);
        return false;
    }
    const int printed = printedBoardNumber(first);
    const int dealer = lastSeatWordIn(first, {"NORTH", "SOUTH", "EAST", "WEST"}, Glob.Dealer);
    const auto& phrases = state::TableManagerWords.vulnerability;
    int vulnerability = Glob.Vulnerability;
    for (int i = 0; i < 4; ++i) {
        if (text.find(phrases[i]) != std::string_view::npos) vulnerability = i;
    }
    setBoardOfSession(dealer, vulnerability);
    Glob.BoardScoreTable.BoardNumbers[Glob.BoardCount - 1] = printed;
    (void)ParseLinkHand(cardsPart(text));
    FillHiddenHands();
    return true;
}

Status ParseDummyLine(std::string_view text) {
    Status taken = ParseLinkHand(cardsPart(text));
    if (taken) FillHiddenHands();
    return taken;
}

bool SetPipeBoard(std::string_view vulnerability, std::string_view dealer, std::string_view hand) {
    const ParsedHand check = parseHandText(hand);
    if (!check.ok) {
        logNetProblem("board refused: this program's hand has " + check.error);
        return false;
    }
    const int seat = lastSeatWordIn(dealer, {"NORTH", "SOUTH", "EAST", "WEST"}, Glob.Dealer);
    int vul = Glob.Vulnerability;
    const auto& words = state::TableManagerWords.shortVulnerability;
    for (int i = 0; i < 4; ++i) {
        if (vulnerability.find(words[i]) != std::string_view::npos) vul = i;
    }
    setBoardOfSession(seat, vul);
    Glob.BoardScoreTable.BoardNumbers[Glob.BoardCount - 1] = Glob.BoardCount;
    (void)ParseLinkHand(hand);
    FillHiddenHands();
    return true;
}

Status ParsePipeHand(std::string_view hand) {
    Status taken = ParseLinkHand(hand);
    if (taken) FillHiddenHands();
    return taken;
}

bool LinkHandKnown(int seat) {
    if (seat == (Glob.YourSeat & 3)) return true;
    if (!inPlay() || seat != (Glob.Dummy & 3)) return false;
    // Dummy's hand is told: its cards are dummy's, until the last of them is played.
    for (const auto& suit : LinkCardOwner) {
        if (std::find(suit.begin(), suit.end(), kOwnerDummy) != suit.end()) return true;
    }
    return false;
}

Status MoveLinkCard() {
    const auto card = state::cardOfCode(Glob.CurrentCard.view());
    if (!card) return Error{0, "no card", 0};
    const int x = Glob.SeatToPlay & 3;
    if (const auto problem = linkCardProblem(*card, x)) {
        const std::string why =
            std::string(state::TableManagerWords.cards[card->suit][card->rank]) + " for " +
            std::string(state::TableManagerWords.seats[x]) + ": " + *problem;
        logNetProblem("card refused: " + why);
        return Error{0, why, 0};
    }
    const auto bit = static_cast<RankMask>(1u << card->rank);
    LinkCardOwner[card->suit][card->rank] = x;
    std::array<std::array<RankMask, 4>, 4> held;
    for (int seat = 0; seat < 4; ++seat) held[seat] = heldBy(seat);
    if (held[x][card->suit] & bit) return success();
    int y = -1;
    for (int seat = 0; seat < 4 && y < 0; ++seat) {
        if (seat != x && (held[seat][card->suit] & bit)) y = seat;
    }
    if (y < 0) return success();
    held[y][card->suit] &= static_cast<RankMask>(~bit);
    // In return Y takes X's highest card of X's first suit that Y has not shown out of:
    // the filler deal must keep every void the play has shown. When X holds nothing such,
    // a third hidden seat Z passes it on: X's card to Z, Z's to Y, each into a suit its
    // receiver has not shown out of. Only when no such exchange exists does Y take X's
    // first suit as it comes.
    const auto& shownOut = Engine.search.ShownOut;
    const auto firstSuitFor = [&](int giver, int taker) {
        for (int suit = 0; suit < 4; ++suit) {
            if (held[giver][suit] != 0 && shownOut[suit][taker] == 0) return suit;
        }
        return -1;
    };
    const auto pass = [&](int giver, int taker, int suit) {
        const auto highest = static_cast<RankMask>(held[giver][suit] & -held[giver][suit]);
        held[giver][suit] &= static_cast<RankMask>(~highest);
        held[taker][suit] |= highest;
    };
    std::vector<int> changed = {x, y};
    if (const int suit = firstSuitFor(x, y); suit >= 0) {
        pass(x, y, suit);
    } else {
        bool passedOn = false;
        for (int z = 0; z < 4 && !passedOn; ++z) {
            if (z == x || z == y || !hiddenSeat(z)) continue;
            const int toZ = firstSuitFor(x, z);
            const int toY = firstSuitFor(z, y);
            if (toZ < 0 || toY < 0) continue;
            pass(z, y, toY);
            pass(x, z, toZ);
            changed.push_back(z);
            passedOn = true;
        }
        for (int suit = 0; suit < 4 && !passedOn; ++suit) {
            if (held[x][suit] == 0) continue;
            pass(x, y, suit);
            passedOn = true;
        }
    }
    held[x][card->suit] |= bit;
    for (int seat : changed) {
        for (int suit = 0; suit < 4; ++suit) {
            Glob.WorkingHands[seat][suit] = suitText(held[seat][suit]);
        }
    }
    syncPlayPosition();
    return success();
}

void StoreTableManagerBoard() {
    auto& deals = Engine.deals;
    const int board = std::clamp(Glob.BoardCount, 1, state::kMaxBoards);
    deals.SessionDeals.Dealer[board - 1] = static_cast<std::uint8_t>(Glob.Dealer);
    deals.SessionDeals.Vulnerability[board - 1] = static_cast<std::uint8_t>(Glob.Vulnerability);
    std::array<std::array<RankMask, 4>, 4> bySeat{};  // [seat][suit]
    if (Glob.Declarer == 5) {
        for (int seat = 0; seat < 4; ++seat) {
            for (int suit = 0; suit < 4; ++suit) bySeat[seat][suit] = deals.BoardDeal.Deal[suit][seat];
        }
    } else {
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 0; rank < 13; ++rank) {
                int owner = LinkCardOwner[suit][rank];
                if (owner == kOwnerOwnHand) owner = Glob.YourSeat;
                if (owner == kOwnerDummy) owner = Glob.Dummy;
                if (owner < 0 || owner > 3) {
                    // Not seen in a complete play: the board is stored as the engine had it.
                    for (int seat = 0; seat < 4; ++seat) {
                        if (deals.BoardDeal.Deal[suit][seat] & (1u << rank)) owner = seat;
                    }
                }
                if (owner >= 0 && owner <= 3)
                    bySeat[owner][suit] |= static_cast<RankMask>(1u << rank);
            }
        }
    }
    for (int seat = 0; seat < 4; ++seat) {
        for (int suit = 0; suit < 4; ++suit) {
            deals.SessionDeals.Deals[board - 1][seat][suit] = bySeat[seat][suit];
            Glob.DealtHands[seat][suit] = suitText(bySeat[seat][suit]);
        }
    }
}

}  // namespace quorvel::network
