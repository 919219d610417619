// RandomDealer: not a plain shuffle. The cards are put in a random order (honours first
// when the wanted points are hard to reach), and each card in turn goes to a seat chosen so
// that every seat can still reach its wanted points and lengths. The same seeds and request
// always give the same deal.
#include "engine/random_dealer.h"

#include <algorithm>

#include "engine/engine_options.h"
#include "engine/engine_state.h"

namespace quorvel::engine {
namespace {

constexpr std::uint8_t kPlaced = 0x10;  // card-table bit: the card is placed
constexpr int kPoolWords = 104;

// Seat statuses for the card being placed.
constexpr int kImpossible = 0;
constexpr int kBad = 1;
constexpr int kGood = 2;
constexpr int kMust = 3;

// Seats in the order in which the dealer looks at them.
constexpr std::array<int, 4> kWestFirst = {West, East, South, North};

// Working state of one deal.
struct Dealing {
    const DealRequestRecord& request;
    // Cards per seat; never more than a hand holds, whatever the caller asked.
    int handSize = std::min<int>(request.HandSize, 13);
    std::array<std::uint8_t, 52> table{};
    std::array<std::int16_t, 52> keys{};
    std::array<std::uint16_t, kPoolWords> pool{};
    int nextWord = 52;
    int hcpLeft = 40;
    std::array<int, 4> suitLeft{13, 13, 13, 13};
    std::array<int, 4> received{};
    int lenMin[4][4]{}, lenMax[4][4]{};  // [suit][seat]
    int hcpMin[4]{}, hcpMax[4]{};
    int sumLenMin[4]{};  // per suit, over the seats
    int sumHcpMin = 0;
    int seatLenMin[4]{};  // per seat, over the suits

    void formSums();
};

void Dealing::formSums() {
    sumHcpMin = 0;
    for (int seat = 0; seat < 4; ++seat) {
        sumHcpMin += hcpMin[seat];
        seatLenMin[seat] = 0;
    }
    for (int suit = 0; suit < 4; ++suit) {
        sumLenMin[suit] = 0;
        for (int seat = 0; seat < 4; ++seat) {
            sumLenMin[suit] += lenMin[suit][seat];
            seatLenMin[seat] += lenMin[suit][seat];
        }
    }
}

// The random pool: 104 words of the generator; the seeds end 104 steps on.
void fillPool(Dealing& d) {
    auto& dealer = Engine.dealer;
    std::uint32_t x = static_cast<std::uint32_t>(dealer.RSEED2) << 16 | dealer.RSEED1;
    for (int i = 0; i < kPoolWords; ++i) {
        d.pool[i] = static_cast<std::uint16_t>(x >> 16);
        x = nextRandom(x);
    }
    dealer.RSEED1 = static_cast<std::uint16_t>(x & 0xFFFF);
    dealer.RSEED2 = static_cast<std::uint16_t>(x >> 16);
}

// The card table: position 4 x (12 - rank) + (3 - suit) holds a card: all twos first
// (spades, hearts, diamonds, clubs), the aces last.
void setUp(Dealing& d) {
    for (int rank = 0; rank < 13; ++rank) {
        for (int suit = 0; suit < 4; ++suit)
            d.table[4 * (12 - rank) + (3 - suit)] = cardByte(suit, rank);
    }
    for (int seat = 0; seat < 4; ++seat) {
        d.hcpMin[seat] = d.request.HCPMin[seat];
        d.hcpMax[seat] = d.request.HCPMax[seat];
        for (int suit = 0; suit < 4; ++suit) {
            d.lenMin[suit][seat] = d.request.LenMin[suit][seat];
            d.lenMax[suit][seat] = d.request.LenMax[suit][seat];
        }
    }
    d.formSums();
}

std::uint8_t flagsOf(const Dealing& d, std::uint8_t card) {
    return d.request.CardFlags[cardSuit(card)][cardRank(card)];
}

// The card at `position` goes to `seat`, unless the seat is full. The sums follow the
// working ranges.
void placeCard(Dealing& d, int position, int seat) {
    if (d.received[seat] >= d.handSize) return;
    const std::uint8_t card = d.table[position] & static_cast<std::uint8_t>(~kPlaced);
    const int suit = cardSuit(card);
    const int points = honourPoints(cardRank(card));
    Engine.dealer.DealtHands[seat][d.received[seat]] = card;
    d.table[position] |= kPlaced;
    ++d.received[seat];
    d.hcpLeft -= points;
    const int hcpMin = std::max(d.hcpMin[seat] - points, 0);
    d.sumHcpMin -= d.hcpMin[seat] - hcpMin;
    d.hcpMin[seat] = hcpMin;
    d.hcpMax[seat] = std::max(d.hcpMax[seat] - points, 0);
    --d.suitLeft[suit];
    if (d.lenMin[suit][seat] > 0) {
        --d.lenMin[suit][seat];
        --d.sumLenMin[suit];
        --d.seatLenMin[seat];
    }
    d.lenMax[suit][seat] = std::max(d.lenMax[suit][seat] - 1, 0);
}

bool seatPossible(const Dealing& d, std::uint8_t card, int seat) {
    return d.request.SuitClosed[cardSuit(card)][seat] == 0 &&
           (flagsOf(d, card) & cardBarredFrom(seat)) == 0;
}

int possibleSeats(const Dealing& d, std::uint8_t card) {
    int count = 0;
    for (int seat = 0; seat < 4; ++seat) count += seatPossible(d, card, seat);
    return count;
}

// Before the shuffle: withheld cards, cards that must go to a seat, cards with one seat left.
void placeKnownCards(Dealing& d) {
    for (int position = 51; position >= 0; --position) {
        const std::uint8_t card = d.table[position];
        const std::uint8_t flags = flagsOf(d, card);
        if (flags & kCardWithheld) {
            d.table[position] |= kPlaced;
            d.hcpLeft -= honourPoints(cardRank(card));
            --d.suitLeft[cardSuit(card)];
        } else if (flags & kCardMustGo) {
            const int seat = flags & 3;
            if (d.request.SuitClosed[cardSuit(card)][seat] != 1) placeCard(d, position, seat);
        }
    }
    for (int position = 51; position >= 0; --position) {
        const std::uint8_t card = d.table[position];
        if ((card & kPlaced) || possibleSeats(d, card) != 1) continue;
        for (int seat = 0; seat < 4; ++seat) {
            if (seatPossible(d, card, seat)) placeCard(d, position, seat);
        }
    }
}

// Random order, honours first when the wanted points are hard to reach.
void shuffleTable(Dealing& d) {
    const int need = 4 * d.sumHcpMin;
    const int left = d.hcpLeft;
    const int threshold = need < left ? 0 : need < 2 * left ? 85 : need < 3 * left ? 170 : 255;
    for (int position = 0; position < 52; ++position) {
        std::uint16_t key = d.pool[position] | 0x8000;
        if (position >= 36 && (d.pool[position] & 0xFF) <= threshold) key &= 0x7FFF;
        d.keys[position] = static_cast<std::int16_t>(key);
    }
    // Shell sort with the gaps 13, 4, 1; ties keep the order this gives.
    for (const int gap : {13, 4, 1}) {
        for (int i = gap; i < 52; ++i) {
            for (int j = i; j >= gap && d.keys[j - gap] > d.keys[j]; j -= gap) {
                std::swap(d.keys[j - gap], d.keys[j]);
                std::swap(d.table[j - gap], d.table[j]);
            }
        }
    }
}

int seatStatus(const Dealing& d, std::uint8_t card, int seat) {
    const int suit = cardSuit(card);
    const int points = honourPoints(cardRank(card));
    if (d.received[seat] >= d.handSize || d.request.SuitClosed[suit][seat] == 1) {
        return kImpossible;
    }
    if (flagsOf(d, card) & cardBarredFrom(seat)) return kBad;
    if (points > 0) {
        if (points > d.hcpMax[seat]) return kBad;
        if (d.hcpMin[seat] + points > d.hcpLeft) return kMust;
        if (d.hcpMin[seat] < points && d.sumHcpMin - d.hcpMin[seat] + points > d.hcpLeft) {
            return kBad;
        }
    }
    if (d.lenMax[suit][seat] == 0) return kBad;
    if (d.lenMin[suit][seat] + 1 > d.suitLeft[suit]) return kMust;
    if (d.lenMin[suit][seat] >= 1) return kGood;
    if (d.sumLenMin[suit] + 1 > d.suitLeft[suit]) return kBad;
    if (d.seatLenMin[seat] + 1 + d.received[seat] > d.handSize) return kBad;
    return kGood;
}

// The seat for one card: the best status, then a score from one random word.
void chooseSeatForCard(Dealing& d, int position) {
    const std::uint8_t card = d.table[position];
    const int suit = cardSuit(card);
    std::array<int, 4> status{};
    int best = kImpossible;
    for (int seat = 0; seat < 4; ++seat) {
        status[seat] = seatStatus(d, card, seat);
        best = std::max(best, status[seat]);
    }
    if (best == kImpossible) {
        for (const int seat : kWestFirst) {
            if (d.received[seat] < d.handSize) {
                placeCard(d, position, seat);
                return;
            }
        }
        return;
    }
    const unsigned word = d.pool[d.nextWord++];
    const int quarterSuit = d.suitLeft[suit] / 4;
    const int quarterPoints = d.hcpLeft / 4;
    int bestSeat = NoSeat, bestScore = -1000;
    for (const int seat : kWestFirst) {
        if (status[seat] != best) continue;
        int score = static_cast<int>((word >> seat) & 15);
        if (d.lenMin[suit][seat] > quarterSuit) {
            score += 4;
        } else if (d.lenMax[suit][seat] < quarterSuit + 1) {
            score -= 4;
        }
        if (d.hcpMin[seat] > quarterPoints + 3) {
            score += 2;
        } else if (d.hcpMax[seat] < quarterPoints) {
            score -= 2;
        }
        if (score >= bestScore) {
            bestScore = score;
            bestSeat = seat;
        }
    }
    placeCard(d, position, bestSeat);
}

// After the shuffle: cards with two possible seats, then three, then all that remain.
void dealTheRest(Dealing& d) {
    for (const int seats : {2, 3, 0}) {
        for (int position = 51; position >= 0; --position) {
            const std::uint8_t card = d.table[position];
            if (card & kPlaced) continue;
            if (seats != 0 && possibleSeats(d, card) != seats) continue;
            chooseSeatForCard(d, position);
        }
    }
}

}  // namespace

void ResetSeeds() {
    Engine.dealer.RSEED1 = EngineOptions.SeedStart1;
    Engine.dealer.RSEED2 = EngineOptions.SeedStart2;
}

void RandomDealer() {
    Dealing d{Engine.dealer.DealRequest};
    fillPool(d);
    setUp(d);
    placeKnownCards(d);
    shuffleTable(d);
    dealTheRest(d);
}

void PackDeal() {
    auto& dealer = Engine.dealer;
    const auto& flags = dealer.DealRequest.CardFlags;
    std::array<std::array<int, 13>, 4> relative{};
    for (int suit = 0; suit < 4; ++suit) {
        int next = 0;
        for (int rank = 0; rank < 13; ++rank) {
            relative[suit][rank] = (flags[suit][rank] & kCardWithheld) ? -1 : next++;
        }
    }
    for (auto& row : dealer.PackedDeal) row.fill(0);
    for (int seat = 0; seat < 4; ++seat) {
        for (int i = 0; i < dealer.DealRequest.HandSize && i < 13; ++i) {
            const std::uint8_t card = dealer.DealtHands[seat][i];
            const int bit = relative[cardSuit(card)][cardRank(card)];
            if (bit >= 0) dealer.PackedDeal[cardSuit(card)][seat] |= rankBit(bit);
        }
    }
}

void DealToMasks() {
    const auto& dealer = Engine.dealer;
    auto& deals = Engine.deals;
    for (auto& row : deals.WorkDeal.Deal) row.fill(0);
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank) {
            const std::uint8_t flags = dealer.DealRequest.CardFlags[suit][rank];
            if (flags & kCardWithheld) deals.WorkDeal.Deal[suit][flags & 3] |= rankBit(rank);
        }
    }
    for (int seat = 0; seat < 4; ++seat) {
        for (int i = 0; i < dealer.DealRequest.HandSize && i < 13; ++i) {
            const std::uint8_t card = dealer.DealtHands[seat][i];
            deals.WorkDeal.Deal[cardSuit(card)][seat] |= rankBit(cardRank(card));
        }
    }
    for (int suit = 0; suit < 4; ++suit) {
        for (int seat = 0; seat < 4; ++seat) {
            deals.WorkLength[suit][seat] =
                static_cast<std::uint8_t>(cardCount(deals.WorkDeal.Deal[suit][seat]));
        }
    }
}

void MasksToHandStrings(SuitSeatTexts& texts, const SuitSeatMasks& masks,
                        const std::array<RankMask, 4>& inPlay) {
    static constexpr char kLetters[] = "AKQJ198765432";
    for (int suit = 0; suit < 4; ++suit) {
        // The absolute rank of every card in play, highest first.
        std::array<int, 13> ranks{};
        int cards = 0;
        for (int rank = 0; rank < 13; ++rank) {
            if (inPlay[suit] & rankBit(rank)) ranks[cards++] = rank;
        }
        for (int seat = 0; seat < 4; ++seat) {
            std::string text;
            for (int bit = 0; bit < cards; ++bit) {
                if (!(masks[suit][seat] & rankBit(bit))) continue;
                const int rank = ranks[bit];
                if (rank == Ten) {
                    text += EngineOptions.T10 == 1 ? "T" : "10";
                } else {
                    text += kLetters[rank];
                }
            }
            if (text.empty()) text.push_back('-');
            text.resize(14, ' ');
            texts[suit][seat] = text;
        }
    }
}

}  // namespace quorvel::engine
