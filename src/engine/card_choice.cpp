// MonteCarloCardChoice: deals many layouts of the hidden cards that agree with what the seat
// to play knows, searches each double dummy for every candidate, and keeps per card how it
// fared. Hopeless candidates are pruned at the quarter and half points, the loop stops early
// when one card is left or the effort budget is spent, and a trial of a deeper search on the
// first four samples is kept only when its cost fits the level's budget. All budgets count
// work done (estimator runs, horizon look-ups), never time, so the same seeds give the same
// card on any machine.
#include "engine/card_choice.h"

#include <algorithm>

#include "engine/card_choice_detail.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/hidden_hands.h"
#include "engine/play_entries.h"
#include "engine/play_position.h"
#include "engine/random_dealer.h"
#include "engine/search.h"

namespace quorvel::engine {
namespace {

const PlayParameters& params() {
    return Engine.levels.Parameters;
}

bool inEndgame() {
    return Engine.play.trick.TricksLeft <= params().EndgameThreshold;
}

bool suitContract() {
    return Engine.play.trick.Strain < Notrump;
}

// The real position searched once: at level 0 and the last trick the choice itself, for a
// defender the tricks it reports.
void searchRealPosition(int depthLimit) {
    PrepareSearchPosition(depthLimit);
    Engine.search.SuitKnowledge[0].fill(0);
    Engine.search.SuitKnowledge[3].fill(0);
    SearchTricks();
}

// How many samples the position deserves.
int sampleTarget() {
    const auto& p = params();
    const auto& t = Engine.play.trick;
    const bool nt = !suitContract();
    int target = 0;
    const int seat = playSeatToPlay();
    const int led = playLedSuit();
    const int method = Engine.levels.Methods.forStrain(t.Strain)[t.TricksLeft][t.StartPly];
    if (isOpeningLead()) {
        target = nt ? p.LeadSamplesNT : p.LeadSamplesSuit;
    } else if (seat == t.Dummy && led != kNoSuitLed &&
               Engine.play.position.PlayLength[led][seat] == 1) {
        target = 32;
    } else if (inEndgame()) {
        target = nt ? p.EndgameSamplesNT : p.EndgameSamplesSuit;
    } else if (method <= 1) {
        target = nt ? p.Method1SamplesNT : p.Method1SamplesSuit;
    } else if (method == 2) {
        target = nt ? p.Method2SamplesNT : p.Method2SamplesSuit;
    } else if (method == 3) {
        target = nt ? p.Method3SamplesNT : p.Method3SamplesSuit;
    } else {
        target = nt ? p.Method4SamplesNT : p.Method4SamplesSuit;
    }
    if (!nt && p.DeepTrial == 1 && !inEndgame() && !isOpeningLead()) target -= target / 4;
    return std::max(target, 1);
}

// Before the first sample the statistics of every card start from zero.
void clearStatistics() {
    auto& c = Engine.play.Choice;
    auto& stats = Engine.search.rootStats;
    stats = RootCardStats{};
    stats.TricksSumShort = stats.ValueSumShort = 1;
    c.BestCount.fill(0);
    c.GoalCount.fill(0);
    c.FailCount.fill(0);
    c.FinalScore.fill(0);
    c.BothTrumpsSamples = 0;
    c.OpenChoice = 1;
    c.GuessHolder.fill(NoSeat);
    c.TrialBudget = c.TrialCost = 0;
    c.CandidatesSearched = c.CandidatesKept = c.TopScoreTies = 0;
}

// After each sample the best card and the runners-up of this sample get their votes.
void castVotes() {
    auto& s = Engine.search;
    auto& cards = s.rootStats.Cards;
    const int best = s.outcome.OutSuit * 13 + s.outcome.OutRank;
    cards[best].Mark += 4;
    ++Engine.play.Choice.BestCount[best];
    const auto& slots = s.RootAlternatives;
    if (slots[8].empty() && s.RootPly == 1 && s.RootIsDeclarerSide &&
        (s.trick.PlyBest[1].TrumpControl >> 2) != 0) {
        ++cards[best].Mark;
    }
    for (int j = 8; j >= 0 && !slots[j].empty(); --j) {
        cards[slots[j].Suit * 13 + slots[j].Rank].Mark += j >= 6 ? 3 : 2;
    }
}

// After each sample each card scores for reaching the goal, or failing it, in that sample.
void scoreOutcomes() {
    auto& s = Engine.search;
    auto& c = Engine.play.Choice;
    const bool declaring = s.RootIsDeclarerSide != 0;
    const int g = goalAllowance();
    const bool undecided = s.rootStats.Undecided == 1;
    const int settled = c.OpenChoice == 0 ? 6 : 0;
    const int shortBonus = s.rootStats.TricksSumShort == 0 ? 2 : 0;
    for (int i = 0; i < 52; ++i) {
        auto& st = s.rootStats.Cards[i];
        if (st.Outcome == 1) {
            ++c.GoalCount[i];
            st.RootScore += undecided ? (declaring ? 10 - g : 3)
                                      : (declaring ? 8 - g + shortBonus : 5) + settled;
        } else if (st.Outcome == 2) {
            ++c.FailCount[i];
            st.OtherScore +=
                undecided ? (declaring ? 3 : 5) : (declaring ? 8 - g + shortBonus : 5) + settled;
        }
    }
}

// Pruning at the quarter point (PrunePhase 0) or the half point (1); true when only one
// candidate is left. May deepen the search when the trial found it affordable.
bool prune(int& depthLimit, int& target, int& remaining) {
    auto& s = Engine.search;
    auto& c = Engine.play.Choice;
    auto& cards = s.rootStats.Cards;
    s.SecondPass = 1;
    int top = 0;
    for (int i = 1; i < 52; ++i) {
        if (cards[i].Mark > cards[top].Mark) top = i;
    }
    const int m = cards[top].Mark;
    int bestRoot = -1, bestOther = 0;
    for (int i = 51; i >= 0; --i) {
        if (cards[i].Count != 0 && cards[i].RootScore > bestRoot) {
            bestRoot = cards[i].RootScore;
            bestOther = cards[i].OtherScore;
        }
    }
    c.TopScoreTies = 0;
    for (const auto& st : cards) {
        if (st.Count != 0 && st.RootScore == bestRoot && st.OtherScore == bestOther)
            ++c.TopScoreTies;
    }
    c.OpenChoice = 1;
    const bool quarter = c.PrunePhase == 0;
    if (quarter) {
        const int h = (target - target / 16) / 4;
        if ((c.GoalCount[top] >= h || c.FailCount[top] >= h) &&
            (c.BestCount[top] >= h || c.TopScoreTies >= 2)) {
            c.OpenChoice = 0;
            s.SecondPass = 0;
            return false;
        }
    }
    const int topRoot = cards[top].RootScore, topOther = cards[top].OtherScore;
    int kept = 0;
    for (auto& st : cards) {
        if (st.Count == 0) continue;
        const bool scores = st.RootScore > topRoot || st.OtherScore < topOther;
        bool keep = st.Mark != 0;
        if (keep && quarter) keep = st.Mark >= m / 4 || scores;
        if (keep && !quarter) {
            keep = (st.Mark >= 3 * m / 8 || scores) &&
                   st.Mark + (st.RootScore - topRoot) - (st.OtherScore - topOther) >= m / 8;
        }
        if (keep) {
            ++kept;
            continue;
        }
        st.Mark = st.Count = st.RootTricksSum = st.OtherTricksSum = st.TrumpTricksSum = 0;
        st.RootScore = st.OtherScore = 0;
    }
    c.CandidatesKept = static_cast<std::uint8_t>(kept);
    if (kept == 1) return true;
    if (quarter && c.TrialBudget != 0 && depthLimit != 4 && c.CandidatesSearched != 0 &&
        c.TrialCost * kept / c.CandidatesSearched < c.TrialBudget) {
        ++depthLimit;
        const int cut = std::min(params().Method3SamplesSuit / 8, remaining);
        target -= cut;
        remaining -= cut;
    }
    return false;
}

}  // namespace

void MonteCarloCardChoice() {
    auto& s = Engine.search;
    auto& c = Engine.play.Choice;
    const auto& t = Engine.play.trick;
    const auto& p = params();
    int depthLimit = Engine.levels.Methods.forStrain(t.Strain)[t.TricksLeft][t.StartPly];

    // Set-up: level 0 and the last trick take the real position's answer; a defender, when
    // no link hides the real hands, keeps the real position's tricks to report at the end.
    c.PrunePhase = kNoPruneYet;
    c.SampleTarget = 0;
    s.SecondPass = 0;
    const bool declaring = onDeclarerSide(playSeatToPlay());
    if (p.Level == 0 || t.TricksLeft == 0) {
        searchRealPosition(depthLimit);
        return;
    }
    c.RealTrumpTricks = c.RealSideTricks = c.RealOtherSideTricks = 0;
    if (!declaring && EngineOptions.OneHandPlay == kNoLink) {
        searchRealPosition(depthLimit);
        c.RealTrumpTricks = s.outcome.OutTrumpTricks;
        c.RealSideTricks = s.outcome.SideTricks;
        c.RealOtherSideTricks = s.outcome.OtherSideTricks;
    }
    s.EXPECT = s.BRANCH = 0;
    if (EngineOptions.SeedStart1 == kFixedSeed1) ResetSeeds();
    clearStatistics();
    int target = sampleTarget();
    const bool trialWanted = p.DeepTrial == 1 && !inEndgame() && suitContract() && !isOpeningLead();

    // The samples, counted down; the message loop runs at each sixteenth of them.
    for (int remaining = target - 1; remaining >= 0; --remaining) {
        const int k = target - remaining;
        const int q = target / 16;
        if ((q == 0 && remaining == 0) ||
            (q > 0 && remaining % q == 0 && remaining / q >= 1 && remaining / q <= 18)) {
            EngineYield();
        }
        PrepareSearchPosition(depthLimit);
        SampleDealForPlay();
        SetSuitKnowledge();
        AdjustSample();
        if (suitContract()) {
            const auto& trumps = s.trick.Length[t.Strain];
            if (trumps[North] + trumps[South] > 0 && trumps[East] + trumps[West] > 0) {
                ++c.BothTrumpsSamples;
            }
        }
        for (auto& st : s.rootStats.Cards) st.Outcome = 0;
        s.rootStats.Undecided = 0;

        // Search, the first four samples one trick deeper on trial; after them the deeper
        // search is kept if its cost fits the budget, else more samples are dealt.
        const bool trial = trialWanted && k <= 4 && depthLimit == 3;
        if (trial) s.DepthLimit = 4;
        SearchTricks();
        if (trial && k == 4) {
            int budget = p.EffortSuit;
            if (t.StartPly == 1) budget -= budget / 4;
            if (t.StartPly >= 2) budget /= 2;
            c.TrialBudget = static_cast<std::uint16_t>(budget / target);
            c.TrialCost = static_cast<std::uint16_t>(s.EXPECT / 4096);
            if (c.TrialBudget >= c.TrialCost) {
                depthLimit = 4;
            } else {
                target += p.Method3SamplesSuit / 4;
                remaining += p.Method3SamplesSuit / 4;
            }
        }

        // Votes and outcomes.
        castVotes();
        scoreOutcomes();

        // The effort stop: after 20 samples, spent work ends the loop.
        if (k >= 20) {
            const bool spent =
                inEndgame()
                    ? s.BRANCH / 1024 > (suitContract() ? p.EndgameEffortSuit : p.EndgameEffortNT)
                    : s.EXPECT / 1024 > (suitContract() ? p.EffortSuit : p.EffortNT);
            if (spent) {
                target = k;
                break;
            }
        }

        // Pruning at the quarter and half points; one card left ends the loop.
        if (target > 1 && remaining == 3 * target / 4) {
            c.PrunePhase = 0;
            int searched = 0;
            for (const auto& st : s.rootStats.Cards) searched += st.Count != 0;
            c.CandidatesSearched = static_cast<std::uint8_t>(searched);
            if (searched == 1 || prune(depthLimit, target, remaining)) {
                target = k;
                break;
            }
        } else if (target > 1 && remaining == target / 2) {
            c.PrunePhase = 1;
            if (prune(depthLimit, target, remaining)) {
                target = k;
                break;
            }
        }
    }
    c.SampleTarget = static_cast<std::uint16_t>(target);

    // The final choice; a defender's tricks are those of the real position.
    ChooseFinalCard();
    if (!declaring) {
        s.outcome.OutTrumpTricks = c.RealTrumpTricks;
        s.outcome.SideTricks = c.RealSideTricks;
        s.outcome.OtherSideTricks = c.RealOtherSideTricks;
    }
}

}  // namespace quorvel::engine
