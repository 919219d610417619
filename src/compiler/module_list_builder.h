// The helpers the steps of BuildModuleList share: appending entries and choosing one
// entry among alternatives. Internal to the module-list builder.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "compiler/choices.h"
#include "compiler/module_list.h"

namespace quorvel::compiler::modulelist {

inline std::string digit(int n) {
    return std::to_string(n);
}

struct Alternative {
    bool holds;
    std::string name;
};

class Modules {
public:
    void add(const std::string& name) {
        if (m_list.size() < kMaxModules) m_list.push_back(name);
    }
    // One entry: the last alternative whose condition holds, empty when none does.
    void choose(std::initializer_list<Alternative> alternatives) {
        std::string chosen;
        for (const Alternative& a : alternatives) {
            if (a.holds) chosen = a.name;
        }
        add(chosen);
    }
    // One entry `name(value)` when first <= value <= last, else an empty entry.
    template <typename Name>
    void chooseIn(int value, int first, int last, Name name) {
        add(value >= first && value <= last ? name(value) : std::string{});
    }
    std::vector<std::string> take() { return std::move(m_list); }

private:
    std::vector<std::string> m_list;
};

// The rest of a natural system's list, after the openings and two-bids: raises, responses,
// rebids, overcalls, competition and the opening links.
void raiseModules(Modules& m, const GeneratorSettings& g);
void responseModules(Modules& m, const GeneratorSettings& g);
void competitionModules(Modules& m, const GeneratorSettings& g, const SystemOptions& o);

}  // namespace quorvel::compiler::modulelist
