// make_sounds: synthesises the sound effects of the wave folder as 16-bit mono .wav files.
//   make_sounds <wave folder>
// Each effect is a few shaped tones or a noise burst: short enough not to hold up play.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// Samples per second; a 0.09 s tone spans 1984 samples.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

// A tone with a quick attack and an exponential decay; harmonics soften it.
void addTone(Samples& out, double startSec, double seconds, double hz, double volume,
             double decay = 6.0) {
    const int first = static_cast<int>(startSec * kRate);
    const int count = static_cast<int>(seconds * kRate);
    // The buffer grows with zeros, so tones that overlap are summed rather than overwritten.
    if (out.size() < static_cast<size_t>(first + count)) out.resize(first + count, 0.0);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A linear rise over the first 4 ms keeps the tone from starting with a click.
        const double attack = std::min(1.0, t / 0.004);
        // The envelope falls to exp(-decay) by the end of the tone, about 0.25% of its peak for
        // the default decay of 6.
        const double envelope = attack * std::exp(-decay * t / seconds);
        const double wave = std::sin(2 * kPi * hz * t) + 0.3 * std::sin(4 * kPi * hz * t) +
                            0.1 * std::sin(6 * kPi * hz * t);
        // 1.4 is the sum of the harmonic weights 1 + 0.3 + 0.1, so the peak stays within `volume`.
        out[first + i] += volume * envelope * wave / 1.4;
    }
}

// Filtered noise: the snap of a card put on the table.
void addNoise(Samples& out, double seconds, double volume, double smoothing) {
    // Every call starts from the same seed and so gives the same noise.
    std::mt19937 random(12345);  // fixed, so that the build is reproducible
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    const int count = static_cast<int>(seconds * kRate);
    if (out.size() < static_cast<size_t>(count)) out.resize(count, 0.0);
    double low = 0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A one-pole low-pass: each sample moves `low` by the `smoothing` fraction toward new
        // noise, so a smaller value gives a duller sound.
        low += smoothing * (uniform(random) - low);
        // The decay time constant is a fifth of the length, so the burst ends at about exp(-5) of
        // its peak.
        out[i] += volume * std::exp(-t / (seconds / 5)) * low;
    }
}

// WAV fields are little-endian, low byte first.
void put16(std::ofstream& file, std::uint16_t v) {
    file.put(static_cast<char>(v & 0xFF));
    file.put(static_cast<char>(v >> 8));
}
void put32(std::ofstream& file, std::uint32_t v) {
    put16(file, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(file, static_cast<std::uint16_t>(v >> 16));
}

bool writeWave(const std::filesystem::path& path, const Samples& samples) {
    std::ofstream file(path, std::ios::binary);
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    file.write("RIFF", 4);
    // The RIFF size counts everything after this field: "WAVE", the 24-byte fmt chunk and the
    // 8-byte data header make 36, plus the samples.
    put32(file, 36 + bytes);
    file.write("WAVEfmt ", 8);
    put32(file, 16);
    put16(file, 1);  // PCM
    put16(file, 1);  // mono
    put32(file, kRate);
    // Byte rate, then block align: two bytes per mono 16-bit frame.
    put32(file, kRate * 2);
    put16(file, 2);
    put16(file, 16);
    file.write("data", 4);
    put32(file, bytes);
    for (double s : samples) {
        const double clipped = std::max(-1.0, std::min(1.0, s));
        // Samples are clipped to [-1, 1] and scaled to 32000, a little under the 16-bit maximum.
        put16(file, static_cast<std::uint16_t>(static_cast<std::int16_t>(clipped * 32000)));
    }
    // True only if every write left the stream good.
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds <wave folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // A failure here is not reported; it shows up when writeWave cannot open its file.
    std::filesystem::create_directories(folder, error);

    struct Effect {
        const char* name;
        Samples samples;
    };
    std::vector<Effect> effects;
    auto add = [&](const char* name, auto build) {
        Samples s;
        build(s);
        effects.push_back({name, std::move(s)});
    };
    add("bid.wav", [](Samples& s) { addTone(s, 0, 0.09, 880, 0.5, 5); });
    add("play.wav", [](Samples& s) { addNoise(s, 0.07, 0.8, 0.35); });
    add("alert.wav", [](Samples& s) {
        addTone(s, 0, 0.18, 988, 0.45);
        addTone(s, 0.16, 0.25, 1319, 0.45);
    });
    add("error.wav", [](Samples& s) {
        addTone(s, 0, 0.14, 196, 0.6, 2);
        addTone(s, 0.15, 0.22, 165, 0.6, 2);
    });
    add("confirm.wav", [](Samples& s) {
        addTone(s, 0, 0.14, 660, 0.45);
        addTone(s, 0.12, 0.22, 880, 0.45);
    });
    add("good.wav", [](Samples& s) {
        addTone(s, 0, 0.16, 523, 0.4);
        addTone(s, 0.12, 0.16, 659, 0.4);
        addTone(s, 0.24, 0.35, 784, 0.45);
    });
    add("bad.wav", [](Samples& s) {
        addTone(s, 0, 0.2, 392, 0.45);
        addTone(s, 0.18, 0.2, 311, 0.45);
        addTone(s, 0.36, 0.4, 262, 0.45, 3);
    });
    add("opening.wav", [](Samples& s) {
        const double notes[] = {392, 523, 659, 784, 1047};
        // The notes start 0.11 s apart and each 0.2 s tone overlaps the next; the last note rings
        // for 0.6 s.
        for (int i = 0; i < 5; ++i) addTone(s, i * 0.11, i == 4 ? 0.6 : 0.2, notes[i], 0.35);
    });

    for (const Effect& effect : effects) {
        // The first file that cannot be written stops the run with status 1.
        if (!writeWave(folder / effect.name, effect.samples)) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", (folder / effect.name).c_str());
            return 1;
        }
    }
    return 0;
}
