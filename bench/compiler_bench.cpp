// Compiling a generated module list of 25,000 sequences: a tree of bids five wide, each
// sequence linking to its continuations, spread over ten module files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "compiler/call_codes.h"
#include "compiler/module_compiler.h"

namespace {

namespace fs = std::filesystem;
using namespace quorvel::compiler;

std::string rule(const std::string& call, char eot) {
    std::string line(73, ' ');
    line.replace(7, 2, call);
    line[72] = eot;
    return line;
}

// One bid sequence of the generated tree: bids is the whole sequence from the root, and children
// holds indexes into the same node vector.
struct Node {
    std::vector<int> bids;  // bid indexes 0-34 (1C .. 7N)
    std::vector<int> children;
};

// Splits a bid index into level and strain, five per level: index 7 gives level 2, strain 2 (2H),
// and 34 gives level 7, strain 4 (7N).
std::string bidToken(int index) {
    return CallTokenText(bidByte(index / 5 + 1, index % 5));
}

// Joins the sequence's bid tokens with hyphens; an empty sequence gives an empty string.
std::string callsText(const std::vector<int>& bids) {
    std::string text;
    for (std::size_t i = 0; i < bids.size(); ++i) text += (i ? "-" : "") + bidToken(bids[i]);
    return text;
}

// Writes the modules once; returns their folder.
fs::path writeModules(int sequences, std::vector<std::string>& list) {
    // Breadth-first growth from an empty root; a child gets each of the next five bids above its
    // parent's last, up to index 34, and growth stops once `sequences` nodes exist.
    std::vector<Node> nodes = {Node{}};
    for (std::size_t at = 0; at < nodes.size() && static_cast<int>(nodes.size()) < sequences;
         ++at) {
        const int last = nodes[at].bids.empty() ? -1 : nodes[at].bids.back();
        for (int step = 1;
             step <= 5 && last + step < 35 && static_cast<int>(nodes.size()) < sequences; ++step) {
            // Copies the parent's bids and works by index, not by reference, because push_back may
            // reallocate the vector.
            Node child{nodes[at].bids, {}};
            child.bids.push_back(last + step);
            nodes[at].children.push_back(static_cast<int>(nodes.size()));
            nodes.push_back(child);
        }
    }
    // A fixed folder, so every run reuses and then removes the same path.
    const fs::path folder = fs::temp_directory_path() / "quorvel-compiler-bench";
    fs::create_directories(folder / "sys");
    std::ofstream(folder / "alert.001") << "";
    // At most ten modules: 25,000 nodes give 2,501 per module in GEN0 to GEN9, and 2,500 give 251.
    const std::size_t perModule = nodes.size() / 10 + 1;
    std::ofstream out;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (i % perModule == 0) {
            list.push_back("GEN" + std::to_string(i / perModule) + ".001");
            // Assigning a new stream closes the previous module; binary mode keeps the CRLF
            // endings as written.
            out = std::ofstream(folder / list.back(), std::ios::binary);
        }
        out << "       ##" << (i == 0 ? "" : " " + callsText(nodes[i].bids)) << "\r\n";
        for (const int child : nodes[i].children)
            out << rule(bidToken(nodes[child].bids.back()), '0') << "\r\n";
        // Each sequence ends with a pass rule marked '2', after one rule marked '0' per
        // continuation.
        out << rule("P ", '2') << "\r\n";
    }
    return folder;
}

void BM_CompileModules(benchmark::State& state) {
    std::vector<std::string> list;
    const fs::path folder = writeModules(static_cast<int>(state.range(0)), list);
    ModuleCompiler compiler;
    for (auto _ : state) {
        LogFile log = LogFile::inMemory();
        CompileJob job;
        job.CurrentSystemCode = "BEN";
        job.ModuleFolder = folder;
        job.SystemFolder = folder / "sys";
        job.ModuleList = list;
        job.GenerationLog = &log;
        compiler.CompileModules(job);
        // The compiled sequence count must equal the number of generated nodes.
        if (job.CompileErrorCount != 0 || job.sequenceCount != state.range(0)) {
            state.SkipWithError("the generated modules did not compile");
            break;
        }
        state.counters["tables"] = job.tableCount;
        state.counters["rules"] = job.ruleCount;
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_CompileModules)->Arg(2500)->Arg(25000)->Unit(benchmark::kMillisecond);

}  // namespace
