/*
 * Computes the duplicate score of a played contract, part by part, and checks whether a recorded
 * contract and tricks can occur. ContractScore parses the text through at and gets declarer's
 * vulnerability from DeclarerVulnerable. When the contract fails, it takes the penalty from
 * undertrickPenalty. resultFault checks the same contract format on its own.
 */
#include "state/contract_score.h"

#include <algorithm>

namespace quorvel::state {

namespace {

// Reading past the end gives a blank, so "3N" counts as "3N  ", undoubled.
char at(std::string_view text, std::size_t i) {
    return i < text.size() ? text[i] : ' ';
}

// The penalty of n undertricks, before a redouble doubles it.
int undertrickPenalty(int n, bool doubled, bool vulnerable) {
    if (!doubled) return (vulnerable ? 100 : 50) * n;
    if (vulnerable) return 300 * n - 100;
    return n <= 3 ? 200 * n - 100 : 300 * n - 400;
}

}  // namespace

bool DeclarerVulnerable(int declarer, int vulnerability) {
    const bool northSouth = declarer == 0 || declarer == 1;
    return vulnerability == 3 || (vulnerability == 1 && northSouth) ||
           (vulnerability == 2 && !northSouth);
}

ContractScoreResult ContractScore(std::string_view contract, int declarer, int vulnerability,
                                  int tricks) {
    ContractScoreResult score;
    if (declarer == 5) return score;

    const char levelChar = at(contract, 0);
    const int level = levelChar >= '1' && levelChar <= '7' ? levelChar - '0' : 0;
    const char strain = at(contract, 1);
    const bool doubled = at(contract, 2) == 'X';
    const bool redoubled = at(contract, 3) == 'X';
    const bool vulnerable = DeclarerVulnerable(declarer, vulnerability);
    tricks = std::clamp(tricks, 0, 13);

    score.overUnder = tricks - 6 - level;
    if (score.overUnder < 0) {
        const int penalty = undertrickPenalty(-score.overUnder, doubled, vulnerable);
        score.total = -(redoubled ? 2 * penalty : penalty);
        return score;
    }

    const int trickValue = strain == 'C' || strain == 'D' ? 20 : 30;
    score.trickScore = level * trickValue + (strain == 'N' ? 10 : 0);
    if (doubled) score.trickScore *= 2;
    if (redoubled) score.trickScore *= 2;

    // With "XX" both flags are set, so the trick score above was doubled twice.
    if (doubled && redoubled) {
        score.overtricks = score.overUnder * (vulnerable ? 400 : 200);
        score.doubledBonus = 100;
    } else if (doubled) {
        score.overtricks = score.overUnder * (vulnerable ? 200 : 100);
        score.doubledBonus = 50;
    } else {
        score.overtricks = score.overUnder * trickValue;
    }

    // Game is judged on the trick score after doubling: doubled 2H is 60 × 2 = 120, which is a
    // game.
    if (score.trickScore < 100) {
        score.partScoreBonus = 50;
    } else {
        score.gameBonus = vulnerable ? 500 : 300;
    }
    if (level == 6) score.slamBonus = vulnerable ? 750 : 500;
    if (level == 7) score.slamBonus = vulnerable ? 1500 : 1000;

    // Example: 4S vulnerable with 11 tricks gives overUnder 1, trickScore 120, overtricks 30,
    // gameBonus 500, total 650.
    score.total = score.trickScore + score.overtricks + score.doubledBonus + score.gameBonus +
                  score.partScoreBonus + score.slamBonus;
    return score;
}

std::string resultFault(std::string_view contract, int tricks) {
    std::string text(contract);
    text.resize(4, ' ');
    // The contract as given, without trailing blanks, for the messages.
    const std::string shown = text.substr(0, text.find_last_not_of(' ') + 1);
    if (text == "****" || text == "P.O.") {
        if (tricks == 0) return {};
        return "A board " + std::string(text == "P.O." ? "passed out" : "not played") +
               " has no tricks (" + std::to_string(tricks) + ").";
    }
    const std::string_view ending = std::string_view(text).substr(2);
    if (text[0] < '1' || text[0] > '7' ||
        std::string_view("CDHSN").find(text[1]) == std::string_view::npos ||
        (ending != "  " && ending != "X " && ending != "XX")) {
        return "\"" + shown + "\" is no contract.";
    }
    const int level = text[0] - '0';
    // A made result counts tricks over six, from the level up to 7; a failed one is minus the
    // undertricks, down to -(level + 6). For 4S that allows 4..7 or -1..-10.
    if ((tricks >= level && tricks <= 7) || (tricks <= -1 && tricks >= -(level + 6))) return {};
    return "Tricks " + std::to_string(tricks) + " are no result of " + shown + ".";
}

}  // namespace quorvel::state
