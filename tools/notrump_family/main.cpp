// The one-notrump response modules of every 1NT range, written from those of 1NT 15-17.
//
//   write_notrump_family <bidfiles folder>          writes 1N31*, 1N32*, 1N34* and 1N35*
//   write_notrump_family --check <bidfiles folder>  lists the files that differ, exits 1 if any
//
// Every 1N33* module is the model of its counterparts: the calls, lengths and conditions
// stay, and only the HCP ranges move. Opener's ranges map the model's three values (15
// the minimum, 16 the middle, 17 the maximum) onto the target range; responder's ranges
// move up by what the weaker openings need for the same combined totals (a lower bound of
// 0 stays 0). A fix to a 1N33 module thus reaches every range by running this again.
// Exits 2 on bad arguments or a model line it cannot map.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/call_codes.h"
#include "compiler/module_line.h"
#include "state/text_routines.h"

namespace {

namespace fs = std::filesystem;
using namespace quorvel;

constexpr char kModel = '3';

struct Range {
    char digit;
    const char* text;           // "16-18"
    std::array<int, 3> low;     // opener's lower bounds for the model's 15, 16, 17
    std::array<int, 3> high;    // opener's upper bounds for the model's 15, 16, 17
    int responder;              // added to responder's bounds
    const char* responderText;  // for the note of each derived file
};

// 16-18 and 15-18 keep the model's responder (8-9 invites); the weak ranges keep the
// combined totals of 16-18 for responder's invitations and games.
constexpr Range kRanges[] = {
    {'1', "16-18", {16, 17, 18}, {16, 17, 18}, 0, "responder's as in 15-17"},
    {'2', "15-18", {15, 17, 18}, {16, 17, 18}, 0, "responder's as in 15-17"},
    {'4', "13-15", {13, 14, 15}, {13, 14, 15}, 3, "responder's three higher"},
    {'5', "12-14", {12, 13, 14}, {12, 13, 14}, 4, "responder's four higher"},
};

struct Failure {
    std::string text;
};

// The lines of a module file, read as the compiler reads them; none when it cannot be read.
std::vector<std::string> readLines(const fs::path& path) {
    std::vector<std::string> lines;
    auto file = state::TextFileReader::open(path);
    if (!file) return lines;
    while (!file.value().atEnd()) lines.push_back(file.value().readLine());
    return lines;
}

std::string twoDigits(int value) {
    char text[4];
    std::snprintf(text, sizeof text, "%2d", value);
    return text;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// One bound of the HCP field (columns 25-26 or 28-29) mapped for the caller's side.
int mapBound(int value, bool opener, bool lower, const Range& range, const std::string& where) {
    if (!opener) return value == 0 ? 0 : value + range.responder;
    if (value < 15 || value > 17) throw Failure{where + ": opener's HCP " + std::to_string(value)};
    return (lower ? range.low : range.high)[static_cast<std::size_t>(value - 15)];
}

std::string deriveRule(std::string line, bool opener, const Range& range, const std::string& where) {
    compiler::ModuleLine columns = compiler::readModuleLine(line);
    const auto col = [&](int n) { return columns.col(n); };
    if (columns.columns.substr(16, 5).find_first_not_of(' ') != std::string::npos)
        throw Failure{where + ": total points are not mapped"};
    if (col(27) != '-') {
        if (col(27) != ' ') throw Failure{where + ": HCP mark " + std::string(1, col(27))};
        return line;
    }
    line = columns.asRead;
    if (line.size() < 30) line.resize(30, ' ');
    const int min = std::stoi(columns.columns.substr(24, 2));
    line.replace(24, 2, twoDigits(mapBound(min, opener, true, range, where)));
    if (col(28) != ' ' || col(29) != ' ') {
        const int max = std::stoi(columns.columns.substr(27, 2));
        line.replace(27, 2, twoDigits(mapBound(max, opener, false, range, where)));
    }
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// The counterpart of one model module for `range`.
std::vector<std::string> derive(const std::string& modelName, const std::vector<std::string>& model,
                                const Range& range) {
    const std::string name = std::string("1N3") + range.digit + modelName.substr(4);
    std::vector<std::string> out;
    bool opener = false;  // a continuation module adds responder's calls to ## 1N-P
    for (std::size_t i = 0; i < model.size(); ++i) {
        const std::string& line = model[i];
        const std::string where = modelName + " line " + std::to_string(i + 1);
        const compiler::ModuleLine columns = compiler::readModuleLine(line);
        if (columns.col(8) == '*') {
            if (line.find("tools/notrump_family") != std::string::npos) continue;
            out.push_back(replaceAll(replaceAll(line, modelName, name), "15-17", range.text));
            if (out.size() == 1) {
                out.push_back("       * Written by tools/notrump_family from " + modelName +
                              ": opener's ranges for 1NT " + range.text + ", " +
                              range.responderText + ".");
            }
            continue;
        }
        if (columns.columns.find_first_not_of(' ') == std::string::npos) {
            out.push_back(line);
        } else if (columns.col(8) == '#' && columns.col(9) == '#') {
            const auto calls = compiler::ReadSequenceCalls(columns.columns);
            if (calls.bad) throw Failure{where + ": bad sequence"};
            if (calls.calls.size() % 2 != 0) throw Failure{where + ": an opponent's turn"};
            opener = calls.calls.size() % 4 == 0;
            out.push_back(line);
        } else {
            out.push_back(deriveRule(line, opener, range, where));
        }
    }
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != (check ? 3 : 2)) {
        std::fprintf(stderr, "usage: write_notrump_family [--check] <bidfiles folder>\n");
        return 2;
    }
    const fs::path folder = argv[check ? 2 : 1];
    std::map<std::string, fs::path> models;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(std::string("1N3") + kModel, 0) == 0) models[name] = entry.path();
    }
    if (models.empty()) {
        std::fprintf(stderr, "no 1N33 modules in %s\n", folder.string().c_str());
        return 2;
    }
    int differing = 0;
    try {
        for (const auto& [name, path] : models) {
            const auto model = readLines(path);
            for (const Range& range : kRanges) {
                const std::string text = joined(derive(name, model, range));
                const fs::path target = folder / (std::string("1N3") + range.digit + name.substr(4));
                if (check) {
                    if (!fs::exists(target) || fileText(target) != text) {
                        std::printf("%s differs from its model %s\n",
                                    target.filename().string().c_str(), name.c_str());
                        ++differing;
                    }
                    continue;
                }
                std::ofstream(target, std::ios::binary) << text;
            }
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s\n", failure.text.c_str());
        return 2;
    }
    return differing == 0 ? 0 : 1;
}
