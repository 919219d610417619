// An installation folder for the closed room: bidsys/ with the built default system and a
// CLOSED.HND of random deals from a pinned seed, and prog/ for the programs.
#pragma once

#include <filesystem>
#include <random>
#include <vector>

#include "records/hand_file.h"
#include "support/bidding_deals.h"
#include "support/test_support.h"

namespace quorvel::test {

class ClosedRoomFolder {
public:
    ClosedRoomFolder() {
        namespace fs = std::filesystem;
        fs::create_directories(m_root.path() / "prog");
        fs::copy(installRoot() / "bidsys", bidsys(), fs::copy_options::recursive);
    }

    std::filesystem::path root() const { return m_root.path(); }
    std::filesystem::path bidsys() const { return m_root.path() / "bidsys"; }
    std::filesystem::path prog() const { return m_root.path() / "prog"; }
    std::string read(const std::string& relative) const { return m_root.read(relative); }
    std::filesystem::path write(const std::string& relative, std::string_view text) const {
        return m_root.write(relative, text);
    }

    // CLOSED.HND with `count` boards numbered 1.. from seed `seed`.
    void writeBoards(int count, unsigned seed) const {
        std::mt19937 random(seed);
        std::vector<records::HandFileBoard> boards;
        for (int n = 1; n <= count; ++n) {
            const Deal deal = randomDeal(random);
            records::HandFileBoard board{n, (n - 1) % 4, (n - 1) % 4, {}};
            for (std::size_t seat = 0; seat < 4; ++seat) {
                for (std::size_t suit = 0; suit < 4; ++suit)
                    board.deal[seat][suit] = deal[suit][seat];
            }
            boards.push_back(board);
        }
        m_root.write("bidsys/CLOSED.HND", records::formatHandFile({}, boards, 1));
    }

private:
    TempFolder m_root;
};

}  // namespace quorvel::test
