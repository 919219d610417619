// The rules of the system option form that do not depend on widgets: which controls are
// enabled for the values the pages show, the minor raise that a major-raise choice forces,
// and the live hints (the notrump structure of the One in a Suit page, the opening grid of
// the General page, the recommendations of the 1NT page). `shown` is the set of values
// the form's controls show at the moment (the page being edited collected into it).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "compiler/system_options.h"

namespace quorvel::manager {

struct OptionEnables {
    bool approach = true;                 // General: the six approach buttons
    bool opening4432 = true;              // General: the three 4432 buttons
    bool balancedMinimum = true;          // One in a Suit: the four balanced minimums
    std::array<bool, 4> twoNTRebid{};     // One in a Suit: OneRadioButton1-4
    std::array<bool, 9> majorRaise{};     // Raises: RaiseRadioButton1-9
    std::array<bool, 3> minorRaise{};     // Raises: RaiseRadioButton11-13
    bool twoClubResponses = true;         // Two in a Suit: responses to 2C
    bool weakTwo = true;                  // Two in a Suit: the weak-two groups
    bool keyCard = true;                  // Slam: the two key-card buttons
    bool jumpOvercallResponses = true;    // Overcalls: the three WJO-response buttons
    bool oneNTThreeMinor = true;          // 1NT: the 3C, 3D responses

    bool operator==(const OptionEnables&) const = default;
};

OptionEnables enableRules(const compiler::SystemOptions& shown);

// A major-raise choice moves a minor raise it does not allow to one it does.
int minorRaiseFor(int majorRaises, int minorRaises);

// The seven opener's-rebid ranges PT1-PT7 of the One in a Suit page.
std::array<std::string, 7> notrumpStructure(const compiler::SystemOptions& shown);

// The response-range column of the General page drawn in the highlight colour:
// 0 American, 1 European, 2 two over one.
int responseRangeColumn(int generalApproach);

inline constexpr int kOpeningPatterns = 14;
// The suit letter opened with each 4432 and 4333 pattern, or nothing when no column
// applies (approach 1 or 2 with no 4432 choice).
std::optional<std::array<char, kOpeningPatterns>> openingMarks(int generalApproach,
                                                               int opening4432);

// The two recommendation lines of the 1NT page (empty when none); the heading shows while
// the first is not empty.
std::pair<std::string, std::string> oneNTRecommendations(const compiler::SystemOptions& shown);

}  // namespace quorvel::manager
