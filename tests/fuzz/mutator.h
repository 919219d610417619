// Fixed-seed mutations of file texts for the readers' fuzz runs: bytes changed, inserted,
// cut out and swapped, lines repeated, the file truncated, and characters the file formats
// give a meaning to put in.
#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <utility>

namespace quorvel::test {

// Every random choice comes from the one mt19937 seeded in the constructor, so a given seed and
// sequence of calls gives the same texts on every run.
class Mutator {
public:
    explicit Mutator(unsigned seed) : m_random(seed) {}

    std::string mutate(std::string text) {
        // From 1 to 8 edits; the loop stops early if an edit empties the text, since each case
        // needs a valid index.
        const int edits = 1 + pick(8);
        for (int i = 0; i < edits && !text.empty(); ++i) {
            // at lies in [0, size), a valid index for the cases that read or write text[at].
            const std::size_t at = static_cast<std::size_t>(pick(static_cast<int>(text.size())));
            switch (pick(7)) {
                case 0:
                    text[at] = static_cast<char>(pick(256));
                    break;
                case 1:
                    text.insert(at, 1, interesting());
                    break;
                case 2:
                    // Cuts up to 39 bytes; std::string::erase stops at the end of the text if
                    // fewer remain.
                    text.erase(at, static_cast<std::size_t>(pick(40)));
                    break;
                case 3:
                    // Keeps the bytes before at; at 0 this empties the text and ends the loop.
                    text.resize(at);
                    break;  // truncated
                case 4: {   // a line repeated elsewhere
                    // With no '\n' before at, rfind gives npos and the +1 wraps to 0, so the line
                    // starts at the beginning of the text.
                    const std::size_t start = text.rfind('\n', at) + 1;
                    const std::size_t end = text.find('\n', at);
                    text.insert(static_cast<std::size_t>(pick(static_cast<int>(text.size()))),
                                text.substr(start, end == text.npos ? text.npos : end - start + 1));
                    break;
                }
                case 5:
                    text.insert(at,
                                std::string(static_cast<std::size_t>(pick(300)), interesting()));
                    break;
                default:
                    // The second index can equal at, in which case the text stays as it was.
                    std::swap(text[at],
                              text[static_cast<std::size_t>(pick(static_cast<int>(text.size())))]);
            }
        }
        return text;
    }

    std::string garbage() {
        // From 0 to 1999 bytes, about one in four taken from the meaningful characters and the
        // rest any byte value.
        std::string text(static_cast<std::size_t>(pick(2000)), ' ');
        for (char& c : text) c = pick(4) == 0 ? interesting() : static_cast<char>(pick(256));
        return text;
    }

    // Gives a value in [0, n) by taking the generator's output modulo n, and 0 when n is zero or
    // negative.
    int pick(int n) { return n <= 0 ? 0 : static_cast<int>(m_random() % static_cast<unsigned>(n)); }

private:
    char interesting() {
        static constexpr char kChars[] = "\n\r\t *[]\"#?.-:;{}%=!1023456789AKQJTNSEWXP";
        // sizeof minus one leaves out the terminating NUL of the literal.
        return kChars[pick(static_cast<int>(sizeof kChars) - 1)];
    }
    std::mt19937 m_random;
};

}  // namespace quorvel::test
