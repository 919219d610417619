// Status texts of the table.
#include "table/status_texts.h"

#include "state/code_tables.h"
#include "state/config.h"
#include "state/output_words.h"
#include "state/text_routines.h"

namespace quorvel::table {

std::string sessionCaption(const SessionFlags& f, int oneHandPlay) {
    using state::SessionKindShortNames;

    // Practice is the caption when no session flag is set; the checks below run in order, so
    // review beats follow, and both beat any match kind.
    std::string_view caption = SessionKindShortNames[state::kPracticeKind];
    if (f.reviewHandRecords) {
        caption = SessionKindShortNames[state::kReviewHandRecordsKind];
    } else if (f.followHandRecords) {
        caption = SessionKindShortNames[state::kFollowHandRecordsKind];
    } else if ((f.twoTeamMatch && !f.playHandRecords) || f.recordResultsMode == 2) {
        caption = SessionKindShortNames[state::kTwoTeamMatchKind];
    } else if (f.twoTeamMatch) {
        caption = SessionKindShortNames[state::kPlayHandRecordsKind];
    } else if (f.threeTeamMatch || f.recordResultsMode == 3) {
        caption = SessionKindShortNames[state::kThreeTeamMatchKind];
    } else if (f.pairsTournament) {
        // An unknown pairs method falls back to 0, the first of the three consecutive pairs kinds.
        const int method = f.pairsMethod >= 0 && f.pairsMethod <= 2 ? f.pairsMethod : 0;
        caption = SessionKindShortNames[state::kPairsMatchPointKind + method];
    }
    // An active link mode replaces the session caption entirely.
    switch (oneHandPlay) {
        case state::link_mode::OneHandManager:
            return "One Hand";
        case state::link_mode::TableManager:
            return "TableManager";
        case state::link_mode::Pipe:
            return "Robot";
        default:
            return std::string(caption);
    }
}

std::string boardCountText(int boardCount) {
    // Zero or negative counts leave the panel empty.
    if (boardCount <= 0) return "";
    return state::CountedNoun(boardCount, "board", "boards");
}

std::string levelLine(const LevelSettings& s) {
    static const char* nsLetters[] = {"A", "B", "C", "D"};
    static const char* ewTexts[] = {"A-", "B-", "C-", "D-"};
    static const char* doubleDummy[] = {" ", "p", "c", "d"};
    // Values 1..4 map to indices 0..3; anything else shows the second entry, as aggressiveness 2
    // does.
    auto pick = [](int value) { return value >= 1 && value <= 4 ? value - 1 : 1; };
    std::string line = "Level ";
    line += nsLetters[pick(s.aggressivenessNS)];
    line += ewTexts[pick(s.aggressivenessEW)];
    // Play level 10 is shown as "X"; 0..9 print as numbers.
    line += s.playLevel == 10 ? std::string("X") : std::to_string(s.playLevel);
    // Defence counts 2 and partner 1: none " ", partner only "p", defence only "c", both "d";
    // defaults give "Level BB-3" followed by six blanks.
    line += doubleDummy[((s.doubleDummyDefense != 0) * 2 + (s.doubleDummyPartner != 0)) & 3];
    line += " ";
    line += s.fixRandom == 1 ? "Fix " : "    ";
    return line;
}

std::string systemsLine(int outputLanguage, std::string_view systemNS, std::string_view systemEW) {
    const state::OutputWords& words = state::outputWords(outputLanguage);
    auto code = [](std::string_view system) {
        // The NS code is cut or padded to exactly three characters so the EW label starts in the
        // same column; the EW code is only cut, for example "NS: 2/1  EW: 5CM".
        std::string text(system.substr(0, 3));
        text.resize(3, ' ');
        return text;
    };
    std::string ew(systemEW.substr(0, 3));
    return std::string(words.northSouth) + ": " + code(systemNS) + "  " +
           std::string(words.eastWest) + ": " + ew;
}

BoardPanelTexts boardPanelTexts(state::Phase gamePhase, int outputLanguage, int boardNumber,
                                int vulnerability, int dealer, int boardCount) {
    // Unknown languages read the first language's names.
    const int language = outputLanguage >= 0 && outputLanguage <= 9 ? outputLanguage : 0;
    if (gamePhase == state::Phase::Ready) {
        // In Ready the boardNo field holds "New Session" and the vulnerability field the count,
        // for example "24  Boards", with the dealer left empty.
        return {"New Session",
                std::to_string(boardCount) + (boardCount == 1 ? "  Board" : "  Boards"), ""};
    }
    BoardPanelTexts texts;
    // Masking with 3 keeps both table indices in 0..3.
    texts.vulnerability = std::string(state::VulnerabilityNames[language][vulnerability & 3]);
    texts.boardNo = "Board No. " + std::to_string(boardNumber);
    texts.dealer = "Dealer:    " + std::string(state::SeatNames[language][dealer & 3]);
    return texts;
}

SeatLetterColours seatLetterColours(state::Phase gamePhase, int vulnerability, int yourSeat) {
    // Before a board, or with nobody vulnerable, neither pair is red; vulnerability 3 makes both
    // red.
    if (gamePhase == state::Phase::Ready || vulnerability == 0) return {false, false};
    if (vulnerability == 3) return {true, true};
    const bool userNorthSouth = yourSeat / 2 == 0;
    // Vulnerability 1 marks seats 0 and 1, any other value seats 2 and 3; for yourSeat 3 with
    // vulnerability 1 the other side is red.
    const bool userSideVulnerable = (vulnerability == 1) == userNorthSouth;
    return {userSideVulnerable, !userSideVulnerable};
}

std::array<int, 4> seatPictures(const SeatPictureState& s) {
    std::array<int, 4> pictures{};
    auto kindPicture = [](int kind) { return kind >= 0 && kind <= 3 ? kind : 0; };
    for (int seat = 0; seat < 4; ++seat) {
        // Pictures are stored by screen position, not by seat.
        const int position = state::SeatToScreen[s.yourSeat & 3][seat];
        int picture = kComputerPicture;
        if (s.playerMode == state::player_mode::Network) {
            // Network play shows the seat's kind, with values outside 0..3 shown as computer.
            picture = kindPicture(s.seatKinds[seat]);
        } else if (s.playerMode == state::player_mode::ComputerOnly ||
                   (s.playerMode == state::player_mode::Beginner &&
                    s.gamePhase == state::Phase::Auction)) {
            picture = kComputerPicture;
        } else if (s.playerMode == state::player_mode::Normal ||
                   (s.playerMode == state::player_mode::Beginner &&
                    s.gamePhase == state::Phase::Play)) {
            picture = position == 0 ? kUserPicture : kComputerPicture;
        } else {
            // Reached by modes other than those above, and by Beginner outside the auction and the
            // play.
            picture = s.seatKinds[seat] == state::seat_kind::User ? kUserPicture : kComputerPicture;
        }
        // On the host, a computer seat that a guest has joined shows the joined picture whatever
        // the branch chose.
        if (s.host && seat != s.yourSeat && s.guestJoined[seat] &&
            s.seatKinds[seat] == state::seat_kind::Computer) {
            picture = kJoinedPicture;
        }
        pictures[position] = picture;
    }
    return pictures;
}

}  // namespace quorvel::table
