/*
 * Computes the engine's signature as a list of sections, each with an item count, the nodes
 * searched and an FNV-1a hash of what the engine returned. Search sections solve seeded endings
 * and full deals, card sections replay level-0 play-outs to fixed card counts and ask for one card
 * at a given level, and the bidding section bids seeded deals with the loaded system tables.
 * RunSignature resets the engine and its options first and fixes the order of the sections, which
 * CombinedHash then folds, names and node counts included, into one value. Any engine refusal
 * turns its section into zero items with the kRefused hash.
 */
#include "signature.h"

#include <ctime>
#include <random>
#include <string>

#include "engine/auction_entries.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/play_entries.h"
#include "engine/play_levels.h"
#include "engine/play_position.h"
#include "engine/search.h"
#include "engine/search_setup.h"
#include "support/bidding_deals.h"
#include "support/play_positions.h"
#include "support/random_endings.h"
#include "support/table_bidding.h"

namespace quorvel::tools {
namespace {

using namespace quorvel::engine;

// FNV-1a over the bytes given.
struct Hasher {
    // The 64-bit FNV-1a offset basis; each byte is XORed in and then multiplied by the FNV prime.
    std::uint64_t value = 14695981039346656037ull;
    // Feeds the eight bytes of `x`, lowest first, so a value hashes the same on any host byte
    // order.
    void add(std::uint64_t x) {
        for (int i = 0; i < 8; ++i) {
            value ^= (x >> (8 * i)) & 0xFF;
            value *= 1099511628211ull;
        }
    }
    void add(const std::string& text) {
        for (const unsigned char c : text) {
            value ^= c;
            value *= 1099511628211ull;
        }
        // The length is hashed after the bytes, so "ab" then "c" and "a" then "bc" give different
        // values.
        add(text.size());
    }
};

// All ones, the hash of a section the engine refused; that section reports zero items and zero
// nodes.
constexpr std::uint64_t kRefused = ~0ull;

SignatureSection searchSection(const std::string& name, const std::vector<test::Ending>& list,
                               int level) {
    SignatureSection section{name};
    PlayLevels levels;
    (void)SetPlayParameters(levels, level, kDeclarerSide);
    static SearchState s;
    Hasher h;
    for (const test::Ending& e : list) {
        // Caches are emptied and the state rebuilt for each ending, so the nodes and results of
        // one ending do not depend on the endings searched before it.
        EmptySearchCaches(kAllSearchCaches);
        s = SearchState{};
        if (!PrepareSearch(s, levels, test::setupOf(e)).ok()) return {name, 0, kRefused, 0};
        SearchTricks(s, levels, searchCaches());
        section.nodes += s.Nodes;
        h.add(s.outcome.SideTricks);
        h.add(s.outcome.OtherSideTricks);
        // Suit and rank are packed into one value before hashing; for example suit 2 and rank 5
        // give 37.
        h.add(s.outcome.OutSuit * 16 + s.outcome.OutRank);
        ++section.items;
    }
    section.hash = h.value;
    return section;
}

std::vector<test::Ending> endings(int seedSet, int cards, int count) {
    // Each seed set and card count has its own stream; seed set 1 with 6 cards seeds 7926.
    std::mt19937 random(static_cast<unsigned>(7919 * seedSet + cards));
    std::vector<test::Ending> list;
    for (int i = 0; i < count; ++i) {
        list.push_back(cards == 13 ? test::randomFullEnding(random)
                                   : test::randomEnding(random, cards));
    }
    return list;
}

std::vector<PlayBoard> playBoards(int seedSet, int count) {
    static const char* const contracts[] = {"3N  ", "4S  ", "4H  ", "5D  "};
    std::vector<PlayBoard> list;
    for (int i = 0; i < count; ++i) {
        // Seeds come from the seed set and the index; board 2 of set 1 seeds 4075 and 183, and its
        // contract and declarer cycle with i % 4.
        PlayBoard b{test::dealerDeal(static_cast<std::uint16_t>(4001 * seedSet + 37 * i),
                                     static_cast<std::uint16_t>(91 * i + seedSet)),
                    contracts[i % 4], i % 4, {}};
        // One refused play-out empties the whole list, so the card sections that use it then hash
        // no items.
        if (!PlayOut(b)) return {};
        list.push_back(b);
    }
    return list;
}

SignatureSection cardSection(const std::string& name, const std::vector<PlayBoard>& boards,
                             int level, std::initializer_list<int> positions) {
    SignatureSection section{name};
    Hasher h;
    for (const PlayBoard& b : boards) {
        for (const int played : positions) {
            // Every position is reached by replaying from the start of the board, and the level is
            // set only afterwards because SetLevel reads the seat that is to play.
            if (!ReachPosition(b, played)) return {section.name, 0, kRefused, 0};
            (void)SetLevel(level);
            // The node counter is zeroed so that only the search behind this one card is counted.
            Engine.search.Nodes = 0;
            std::string text = "   ";
            if (!PlayCard(text, 1)) return {section.name, 0, kRefused, 0};
            section.nodes += Engine.search.Nodes;
            h.add(text);
            ++section.items;
        }
    }
    section.hash = h.value;
    return section;
}

SignatureSection biddingSection(const SignatureOptions& options, int deals) {
    SignatureSection section{"auctions"};
    auto tables = test::loadSystemTables(options.bidsys, "ACS");
    if (!tables) return {section.name, 0, kRefused, 0};
    // The same tables are given for both sides.
    test::TableBidding bidding(tables.value(), tables.value());
    std::mt19937 random(static_cast<unsigned>(20240612 + options.seedSet));
    Hasher h;
    for (int n = 0; n < deals; ++n) {
        // Dealer and vulnerability cycle every 4 and every 16 deals.
        test::setBoard(test::randomDeal(random), DealerCycle[n % 4], VulnerabilityCycle[n % 16]);
        if (!bidding.newAuction()) return {section.name, 0, kRefused, 0};
        Engine.search.Nodes = 0;
        // Every call of the auction is hashed, and then the final contract.
        for (const auto& step : bidding.bidOut()) h.add(step.call);
        h.add(bidding.contract());
        section.nodes += Engine.search.Nodes;
        ++section.items;
    }
    section.hash = h.value;
    return section;
}

double cpuSeconds() {
    timespec t{};
    // Thread CPU time, so that other processes and threads do not inflate the section times.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// Runs one section, timing it.
template <typename F>
void timed(std::vector<SignatureSection>& out, F&& section) {
    const double start = cpuSeconds();
    out.push_back(section());
    // The time is stored after the section has been pushed, so it covers the whole section.
    out.back().seconds = cpuSeconds() - start;
}

}  // namespace

bool StartBoard(const PlayBoard& b) {
    Engine.deals.BoardDeal.Deal = b.deal;
    std::int32_t mode = 1, declarer = b.declarer, error = 0, leader = 0;
    std::string contract = b.contract;
    // The play starts only after an auction that returned true and reported no error.
    if (!EngineStartAuction(mode, declarer, contract, error) || error != 0) return false;
    return EngineStartPlay(leader).ok();
}

bool PlayCard(std::string& text, int mode) {
    HandTexts hands;
    std::int32_t m = mode, seat = 0, winner = 0, side = 0, other = 0, claim = 0, error = 0;
    // A card counts only when the call succeeds and also reports error 0.
    return EngineChooseCard(hands, text, m, seat, winner, side, other, claim, error).ok() &&
           error == 0;
}

bool SetLevel(int level) {
    // The side flag is 1 when the seat to play belongs to declarer's side.
    const int side = onDeclarerSide(playSeatToPlay()) ? 1 : 0;
    return SetPlayParameters(level, side).ok();
}

bool PlayOut(PlayBoard& b) {
    if (!StartBoard(b)) return false;
    b.cards.clear();
    for (int card = 0; card < 52; ++card) {
        (void)SetLevel(0);
        std::string text = "   ";
        if (!PlayCard(text, 1)) return false;
        b.cards.push_back(text);
    }
    return true;
}

bool ReachPosition(const PlayBoard& b, int played) {
    if (!StartBoard(b)) return false;
    for (int card = 0; card < played; ++card) {
        // Recorded cards are played back in mode 2, which plays the given text instead of choosing
        // a card.
        std::string text = b.cards[static_cast<std::size_t>(card)];
        if (!PlayCard(text, 2)) return false;
    }
    return true;
}

std::vector<SignatureSection> RunSignature(const SignatureOptions& options) {
    // Engine state and options are reset first, so the signature does not depend on what ran
    // before in the same process.
    ResetEngineState();
    resetEngineOptions();
    const int set = options.seedSet;
    const bool small = options.small;
    std::vector<SignatureSection> out;
    const auto search = [&](const char* name, int cards, int count, int level) {
        const auto list = endings(set, cards, count);
        timed(out, [&] { return searchSection(name, list, level); });
    };
    search("endings 4", 4, small ? 40 : 400, 0);
    search("endings 6", 6, small ? 10 : 200, 0);
    if (!small) {
        search("endings 8", 8, 60, 0);
        search("full deals level 1", 13, 60, 1);
        search("full deals level 5", 13, 20, 5);
    }
    // Without cards the result holds the search sections only, and the bidding section is skipped
    // as well.
    if (!options.cards) return out;
    const auto boards = playBoards(set, small ? 2 : 8);
    timed(out, [&] { return cardSection("cards level 1", boards, 1, {0, 17, 32}); });
    if (!small) {
        timed(out, [&] { return cardSection("cards level 5", boards, 5, {0, 17, 32}); });
        const std::vector<PlayBoard> few(boards.begin(), boards.begin() + 2);
        timed(out, [&] { return cardSection("level 10 lead", few, 10, {0}); });
        timed(out, [&] { return cardSection("level 10 trick 5", few, 10, {17}); });
    }
    if (!options.bidsys.empty()) {
        // A second reset keeps the state left by the card sections out of the auctions.
        ResetEngineState();
        resetEngineOptions();
        timed(out, [&] { return biddingSection(options, small ? 20 : 200); });
    }
    return out;
}

std::uint64_t CombinedHash(const std::vector<SignatureSection>& sections) {
    Hasher h;
    for (const auto& s : sections) {
        // Names and node counts are folded in with the hashes, so renaming a section or searching
        // a different number of nodes changes the signature.
        h.add(s.name);
        h.add(s.nodes);
        h.add(s.hash);
    }
    return h.value;
}

}  // namespace quorvel::tools
