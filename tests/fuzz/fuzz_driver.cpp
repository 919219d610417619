// The driver every fuzz target is built with: replays the seed inputs and each corpus file,
// then a bounded number of mutations of them from a fixed seed, so that a run is the same
// on every machine. A failed property or a crash stops the run with the input saved.
//   fuzz_<name> [--runs N] [--seed S] [--keep FILE] corpus-folder-or-file...
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "fuzz/fuzz_target.h"
#include "fuzz/mutator.h"

namespace quorvel::fuzz {
namespace {

std::string currentInput;
std::string keepPath = "fuzz-failure.input";

void keepInput() {
    std::ofstream out(keepPath, std::ios::binary);
    out << currentInput;
    std::cerr << "the input is kept in " << keepPath << "\n";
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void run(const std::string& input) {
    currentInput = input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

}  // namespace

}  // namespace quorvel::fuzz

int main(int argc, char** argv) {
    using namespace quorvel;
    long runs = 2000;
    unsigned seed = 1;
    fuzz::onPropertyFailed = fuzz::keepInput;
    std::vector<std::string> corpus = fuzz::seedInputs();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::stol(argv[++i]);
        } else if (arg == "--seed" && i + 1 < argc) {
            seed = static_cast<unsigned>(std::stoul(argv[++i]));
        } else if (arg == "--keep" && i + 1 < argc) {
            fuzz::keepPath = argv[++i];
        } else if (std::filesystem::is_directory(arg)) {
            std::vector<std::filesystem::path> files;
            for (const auto& e : std::filesystem::directory_iterator(arg)) {
                if (e.is_regular_file()) files.push_back(e.path());
            }
            std::sort(files.begin(), files.end());
            for (const auto& f : files) corpus.push_back(fuzz::readFile(f));
        } else if (std::filesystem::is_regular_file(arg)) {
            corpus.push_back(fuzz::readFile(arg));
        } else {
            std::cerr << "no such corpus: " << arg << "\n";
            return 2;
        }
    }
    for (const std::string& input : corpus) fuzz::run(input);
    test::Mutator mutator(seed);
    for (long r = 0; r < runs; ++r) {
        if (corpus.empty() || r % 10 == 9) {
            fuzz::run(mutator.garbage());
        } else {
            const std::string& base = corpus[static_cast<std::size_t>(
                mutator.pick(static_cast<int>(corpus.size())))];
            fuzz::run(mutator.mutate(base));
        }
    }
    const long total = static_cast<long>(corpus.size()) + runs;
    std::cout << std::filesystem::path(argv[0]).filename().string() << ": " << total
              << " passed, 0 failed\n";
    return 0;
}
