// Bidding tables built in memory for the engine's tests: rules written field by field and
// laid out group after group, with each rule's link naming a group by its number.
#pragma once

#include <string_view>
#include <vector>

#include "engine/encodings.h"
#include "rules/bidding_rule_record.h"
#include "state/text_routines.h"

namespace quorvel::engine::testing {

using rules::RuleFields;

// A rule written field by field; every condition open until set.
class R {
public:
    // "1S", "3N", "X", "XX", "P".
    explicit R(std::string_view call) {
        const auto parsed = parseCallText(call);
        m_f.strain = parsed ? parsed->kind : KindPass;
        m_f.level = parsed ? parsed->level : 0;
        m_f.RuleMode = 2;  // ends the table's sequence unless a group follows
    }
    R& tp(int min, int max = 31) {
        set(m_f.tpMin, min);
        set(m_f.tpMax, max);
        return *this;
    }
    R& hcp(int min, int max = 31) {
        set(m_f.hcpMin, min);
        set(m_f.hcpMax, max);
        return *this;
    }
    R& len(int suit, int min, int max = 13) {
        set(m_f.suits[suit].lengthMin, min);
        set(m_f.suits[suit].lengthMax, max);
        return *this;
    }
    R& honours(int suit, int code) {
        set(m_f.suits[suit].HonourCode, code);
        return *this;
    }
    R& dp(int min, int max = 15) {
        set(m_f.plyDpMin, min);
        set(m_f.plyDpMax, max);
        return *this;
    }
    R& ply(int min, int max = 15) {
        m_f.ply = true;
        return dp(min, max);
    }
    R& cnt(int min, int max = 15) {
        set(m_f.cntMin, min);
        set(m_f.cntMax, max);
        return *this;
    }
    R& hcpMarks(bool plusAtMin, bool minusAtMax) {
        m_f.hcpMinMark = plusAtMin;
        m_f.hcpMaxMark = minusAtMax;
        return *this;
    }
    R& vl(int kind, int pair = 0) {
        set(m_f.vlKind, kind);
        set(m_f.vlPair, pair);
        return *this;
    }
    R& score(int code) {
        set(m_f.score, code);
        return *this;
    }
    R& prt(int priority) {
        set(m_f.priority, priority);
        return *this;
    }
    R& wk() {
        m_f.wk = true;
        return *this;
    }
    R& ill() {
        m_f.ill = true;
        return *this;
    }
    R& stp() {
        m_f.stp = true;
        return *this;
    }
    R& alert(int number) {
        set(m_f.alert, number);
        return *this;
    }
    R& forcing(int mark) {
        set(m_f.forcing, mark);
        return *this;
    }
    // The group that follows this call (EOT 0, or 1 for a group after a pass as well).
    R& next(int group, int eot = 0, int table = 0) {
        set(m_f.RuleMode, eot);
        set(m_f.nextTable, table);
        m_f.link = static_cast<std::uint16_t>(group);
        return *this;
    }
    R& eot(int mode) {
        set(m_f.RuleMode, mode);
        return *this;
    }

    operator RuleFields() const { return m_f; }

private:
    template <typename T>
    static void set(T& field, int value) {
        field = static_cast<T>(value);
    }
    RuleFields m_f;
};

// Groups laid out from rule 0; a rule's link is the number of a group of the same table.
inline state::TableBlock buildTable(const std::vector<std::vector<RuleFields>>& groups) {
    std::vector<int> starts;
    int next = 0;
    for (const auto& group : groups) {
        starts.push_back(next);
        next += static_cast<int>(group.size());
    }
    state::TableBlock block{};
    int index = 0;
    for (const auto& group : groups) {
        for (std::size_t n = 0; n < group.size(); ++n) {
            RuleFields f = group[n];
            f.LastOfGroup = n + 1 == group.size();
            if (f.RuleMode <= 1) f.link = static_cast<std::uint16_t>(starts.at(f.link));
            if (f.RuleMode > 1) f.link = 0;
            rules::packRule(f).toBytes(block.data() + index * rules::kRuleRecordSize);
            ++index;
        }
    }
    return block;
}

}  // namespace quorvel::engine::testing
