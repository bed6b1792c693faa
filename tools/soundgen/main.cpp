// soundgen: the game's sound effects and music loop, synthesised from code so that they are reproducible: the same
// build writes the same bytes. Writes 16-bit mono WAV files at 22050 Hz into the folder it is given.
// Usage: soundgen OUTDIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

// A fixed-seed generator of our own, so noise is the same on every machine and standard library.
class Noise {
public:
    // A zero state would stay zero through each shift and xor, and Next would return -1 for good,
    // so seed 0 becomes 1.
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 1) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The state runs from 1 to 2^32 - 1, so the result lies strictly between -1 and 1.
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state;
};

// A one-pole low-pass at `cutoff` Hz; high-passing is what it takes away.
class OnePole {
public:
    explicit OnePole(double cutoff) { SetCutoff(cutoff); }
    // The share of the gap to the input that each sample closes: about 0.10 at 380 Hz, and nearer
    // 1 as the cutoff rises.
    void SetCutoff(double cutoff) { a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate); }
    double Low(double x) { return y += a * (x - y); }
    // Moves the same memory as Low, so one filter should serve one signal in one mode; Hit takes
    // two filters for its two stages.
    double High(double x) { return x - Low(x); }

private:
    double a = 0.0;
    double y = 0.0;
};

int Count(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// Note 69 is 440 Hz and 12 notes make an octave, so 57 gives 220 Hz and 81 gives 880 Hz.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Attack, then an exponential fall to nothing over `decay` seconds.
double Strike(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    // The level is about 0.37 one `decay` after the attack and 0.05 after three. It never quite
    // reaches zero, so a sound cut short still needs a release or a fade.
    return std::exp(-(t - attack) / decay);
}

// The waves take their phase in whole cycles, not radians, which is why the sine lambdas multiply
// by 2 pi.
double Square(double phase) { return std::fmod(phase, 1.0) < 0.5 ? 1.0 : -1.0; }
double Saw(double phase) { return 2.0 * std::fmod(phase, 1.0) - 1.0; }
double Triangle(double phase) { return 1.0 - 4.0 * std::fabs(std::fmod(phase, 1.0) - 0.5); }

// A tone whose pitch moves from `from` to `to` Hz along the way, shaped by `wave` and an envelope of time.
void AddSweep(Samples& out, double start, double seconds, double from, double to, double gain,
              const std::function<double(double)>& wave, const std::function<double(double)>& envelope) {
    // The phase is summed step by step because the pitch moves: working it out afresh from the
    // current pitch and time would bend the sweep away from the pitches asked for.
    double phase = 0.0;
    const int first = Count(start);
    const int n = Count(seconds);
    // Whatever runs past the end of the buffer is dropped, so a caller may start a tone near the
    // end.
    for (int i = 0; i < n && first + i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Moves by equal ratios in equal times, as the ear hears pitch: 900 to 260 Hz passes about
        // 484 Hz halfway. Both ends must be above zero; equal ends hold the pitch steady.
        const double f = from * std::pow(to / from, t / seconds);
        phase += f / kRate;
        // Adds to what is there, so sounds are layered by repeated calls and may pass 1 until
        // Normalise.
        out[static_cast<std::size_t>(first + i)] += gain * wave(phase) * envelope(t);
    }
}

void AddNote(Samples& out, double start, double seconds, double hz, double gain,
             const std::function<double(double)>& wave, double attack, double decay) {
    AddSweep(out, start, seconds, hz, hz, gain, wave, [=](double t) {
        // Falls from 1 to 0 over the last 20 ms. Coin's first note is still at about 0.31 of its
        // peak when this begins, and would click if simply cut off.
        const double release = std::min(1.0, std::max(0.0, (seconds - t) / 0.02));
        return Strike(t, attack, decay) * release;
    });
}

// Scales to a peak of `peak`, so each sound sits at its place in the mix.
void Normalise(Samples& s, double peak) {
    double most = 0.0;
    for (const double v : s) most = std::max(most, std::fabs(v));
    // A silent buffer has no peak to divide by and is left as it is.
    if (most > 0.0)
        for (double& v : s) v *= peak / most;
}

// Ends a one-shot at silence, so it never stops on a click.
void FadeOut(Samples& s, double seconds) {
    const int n = std::min(Count(seconds), static_cast<int>(s.size()));
    // Counts back from the end: the last sample is multiplied by 0 and earlier ones by steadily
    // more. With n at 0 the loop does not run, so nothing is divided by zero.
    for (int i = 0; i < n; ++i) s[s.size() - 1 - static_cast<std::size_t>(i)] *= static_cast<double>(i) / n;
}

// Folds the last `overlap` seconds over the start, so the sound loops without a click.
Samples Loop(Samples s, double overlap) {
    const int n = Count(overlap);
    // The sound must be at least as long as the overlap, since this subtraction is unsigned.
    const std::size_t keep = s.size() - static_cast<std::size_t>(n);
    for (int i = 0; i < n; ++i) {
        // At i = 0 the result is purely s[keep], the sample that followed the last one kept, so
        // the jump from end to start carries on the same waveform. The original start then fades
        // in as the tail fades out.
        const double w = static_cast<double>(i) / n;
        s[static_cast<std::size_t>(i)] =
            s[static_cast<std::size_t>(i)] * w + s[keep + static_cast<std::size_t>(i)] * (1.0 - w);
    }
    s.resize(keep);
    return s;
}

Samples Fire() {
    Samples s(static_cast<std::size_t>(Count(2.2)));
    Noise noise(11);
    OnePole rumble(380.0), hiss(2600.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The loop lasts 2.0 s once folded, in which the swells at 1.5, 0.5 and 3 Hz all make
        // whole cycles, so they meet at the seam.
        const double roar =
            rumble.Low(noise.Next()) * (0.8 + 0.2 * std::sin(2 * kPi * 1.5 * t) * std::sin(2 * kPi * 0.5 * t));
        s[i] = 2.4 * roar + 0.25 * hiss.High(noise.Next()) * (0.6 + 0.4 * std::sin(2 * kPi * 3.0 * t));
    }
    // Crackles: short bright pops scattered through the roar.
    Noise when(23);
    for (int k = 0; k < 26; ++k) {
        // Brings -1..1 to 0..1, then spreads the pops over 2.1 s. Those after 2.0 s land in the
        // tail and are folded over the start.
        const double at = (when.Next() * 0.5 + 0.5) * 2.1;
        const double gain = 0.25 + 0.2 * (when.Next() * 0.5 + 0.5);
        AddSweep(
            s, at, 0.02, 2400.0, 900.0, gain, [&](double) { return noise.Next(); },
            [](double t) { return Strike(t, 0.0005, 0.004); });
    }
    // Folding changes the levels, so the peak is set afterwards.
    s = Loop(std::move(s), 0.2);
    Normalise(s, 0.4);
    return s;
}

Samples Melt() {
    Samples s(static_cast<std::size_t>(Count(0.7)));
    Noise noise(5);
    OnePole hp(3500.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The last factor flutters the hiss between half and one and a half times its level, 37
        // times a second.
        s[i] = hp.High(noise.Next()) * Strike(t, 0.01, 0.22) * (1.0 + 0.5 * std::sin(2 * kPi * 37 * t));
    }
    AddSweep(
        s, 0.0, 0.5, 900.0, 260.0, 0.25, [](double p) { return std::sin(2 * kPi * p); },
        [](double t) { return Strike(t, 0.005, 0.12); });
    Normalise(s, 0.55);
    return s;
}

Samples Collect() {
    Samples s(static_cast<std::size_t>(Count(0.18)));
    AddSweep(
        s, 0.0, 0.18, 320.0, 900.0, 1.0, [](double p) { return std::sin(2 * kPi * p); },
        [](double t) { return Strike(t, 0.003, 0.05); });
    Normalise(s, 0.6);
    return s;
}

Samples Coin() {
    Samples s(static_cast<std::size_t>(Count(0.32)));
    OnePole soft(5000.0);
    AddNote(s, 0.0, 0.08, Midi(83), 0.5, Square, 0.002, 0.05);
    // Starts 10 ms before the first note ends, while that one is in its release, so the two run
    // together without a gap.
    AddNote(s, 0.07, 0.25, Midi(88), 0.5, Square, 0.002, 0.09);
    for (double& v : s) v = soft.Low(v);
    Normalise(s, 0.45);
    return s;
}

// Two short low buzzes, the second lower: a tap that buys nothing, heard but never harsh.
Samples Refuse() {
    Samples s(static_cast<std::size_t>(Count(0.3)));
    AddNote(s, 0.0, 0.1, Midi(50), 0.5, Square, 0.002, 0.05);
    // The first buzz ends at 0.1 s, which leaves 20 ms of near silence that keeps the two apart.
    AddNote(s, 0.12, 0.17, Midi(45), 0.5, Square, 0.002, 0.07);
    OnePole soft(1100.0);
    for (double& v : s) v = soft.Low(v);
    Normalise(s, 0.45);
    return s;
}

Samples Shot() {
    Samples s(static_cast<std::size_t>(Count(0.14)));
    Noise noise(7);
    OnePole body(1800.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] = body.Low(noise.Next()) * 2.0 * Strike(t, 0.001, 0.025);
    }
    AddSweep(
        s, 0.0, 0.12, 150.0, 45.0, 0.8, [](double p) { return std::sin(2 * kPi * p); },
        [](double t) { return Strike(t, 0.001, 0.03); });
    Normalise(s, 0.5);
    return s;
}

Samples SpinUp() {
    Samples s(static_cast<std::size_t>(Count(0.8)));
    OnePole soft(1400.0);
    // Swells for 0.5 s, then closes over the last 50 ms; the 0.8 in the envelope must match the
    // sweep's length.
    AddSweep(s, 0.0, 0.8, 40.0, 210.0, 0.6, Saw,
             [](double t) { return std::min(1.0, t / 0.5) * std::min(1.0, (0.8 - t) / 0.05); });
    AddSweep(
        s, 0.0, 0.8, 400.0, 1500.0, 0.12, [](double p) { return std::sin(2 * kPi * p); },
        [](double t) { return std::min(1.0, t / 0.6) * std::min(1.0, (0.8 - t) / 0.05); });
    for (double& v : s) v = soft.Low(v);
    Normalise(s, 0.45);
    return s;
}

Samples Hit() {
    Samples s(static_cast<std::size_t>(Count(0.16)));
    Noise noise(13);
    OnePole low(3000.0), high(600.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Low-passing at 3000 Hz and then taking away what lies below 600 Hz leaves a band of
        // noise between them.
        s[i] = high.High(low.Low(noise.Next())) * 2.5 * Strike(t, 0.0005, 0.03);
    }
    AddSweep(s, 0.0, 0.1, 420.0, 180.0, 0.5, Triangle, [](double t) { return Strike(t, 0.001, 0.03); });
    Normalise(s, 0.55);
    return s;
}

Samples Win() {
    Samples s(static_cast<std::size_t>(Count(1.8)));
    const double notes[] = {72, 76, 79, 84};
    // Notes start 0.12 s apart but last 0.2 s, so each overlaps the next. The chord below enters
    // at 0.5 s, before the last of them ends at 0.56 s.
    for (int i = 0; i < 4; ++i) AddNote(s, 0.12 * i, 0.2, Midi(notes[i]), 0.35, Square, 0.005, 0.12);
    for (const double n : {72.0, 76.0, 79.0, 84.0})
        AddNote(
            s, 0.5, 1.25, Midi(n), 0.22, [](double p) { return 0.6 * Saw(p) + 0.4 * Square(p); }, 0.01, 0.5);
    OnePole soft(4500.0);
    for (double& v : s) v = soft.Low(v);
    Normalise(s, 0.6);
    return s;
}

Samples Lose() {
    Samples s(static_cast<std::size_t>(Count(1.5)));
    const double notes[] = {55, 51, 48};
    for (int i = 0; i < 3; ++i) {
        const double start = 0.28 * i;
        // The last note starts at 0.56 s and would run to 1.76 s, past the 1.5 s buffer. AddSweep
        // stops at the buffer's end, and the fade in main brings it to silence.
        const double length = i == 2 ? 1.2 : 0.3;
        AddSweep(s, start, length, Midi(notes[i]), Midi(notes[i]) * (i == 2 ? 0.97 : 1.0), 0.5, Saw,
                 [=](double t) { return Strike(t, 0.01, i == 2 ? 0.45 : 0.2) * std::min(1.0, (length - t) / 0.03); });
    }
    OnePole soft(900.0);
    for (double& v : s) v = soft.Low(v);
    Normalise(s, 0.6);
    return s;
}

// Four bars at 120 beats a minute: A minor, F, C, G, with bass, a soft pad, a kick on the beat and ticks between.
Samples Music() {
    constexpr double beat = 0.5;
    // The extra 0.25 s is what Loop takes off below: 181913 samples less 5513 leave 176400,
    // exactly 8 s, so the beat holds across repeats.
    Samples s(static_cast<std::size_t>(Count(16 * beat + 0.25)));
    const double chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 55, 60}, {55, 59, 62}};
    const double bass[4] = {45, 41, 48, 43};
    Noise noise(3);
    for (int bar = 0; bar < 4; ++bar) {
        const double at = bar * 4 * beat;
        for (const double n : chords[bar])
            AddNote(
                s, at, 4 * beat, Midi(n + 12), 0.07, [](double p) { return 0.5 * Square(p) + 0.5 * Triangle(p); }, 0.05,
                1.6);
        for (int b = 0; b < 4; ++b) {
            const double t = at + b * beat;
            AddNote(s, t, beat * 0.9, Midi(bass[bar]), 0.35, Triangle, 0.005, 0.35);
            AddSweep(
                s, t, 0.18, 110.0, 40.0, 0.55, [](double p) { return std::sin(2 * kPi * p); },
                [](double u) { return Strike(u, 0.002, 0.06); });
            // The wave ignores its phase and draws noise, so AddSweep serves only to place and
            // shape the tick. The two pitches of 1.0 just keep its ratio valid.
            AddSweep(
                s, t + beat / 2, 0.05, 1.0, 1.0, 0.12, [&](double) { return noise.Next(); },
                [](double u) { return Strike(u, 0.0005, 0.012); });
        }
        // A little tune over the last beat of each bar.
        AddNote(s, at + 3 * beat, beat / 2, Midi(chords[bar][2] + 24), 0.1, Triangle, 0.005, 0.15);
        AddNote(s, at + 3.5 * beat, beat / 2, Midi(chords[bar][1] + 24), 0.1, Triangle, 0.005, 0.15);
    }
    OnePole tick(7000.0);
    // Filtered before folding: the filter starts from zero, and run afterwards it would unsettle
    // the matched start of the loop.
    for (double& v : s) v = tick.Low(v);
    s = Loop(std::move(s), 0.25);
    Normalise(s, 0.42);
    return s;
}

void WriteWav(const std::filesystem::path& path, const Samples& samples) {
    std::ofstream out(path, std::ios::binary);
    // Writes the lowest byte first, as WAV requires, whatever the byte order of the machine.
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto u16 = [&](std::uint16_t v) {
        for (int i = 0; i < 2; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out << "RIFF";
    // The size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data chunk's header make 36.
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kRate);
    // Bytes per second, then bytes per sample and bits per sample; all three must change together
    // with the sample format.
    u32(kRate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(bytes);
    // Clamping first keeps the rounded value within 16 bits: 1.0 gives 32767 and -1.0 gives
    // -32767.
    for (const double v : samples)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0))));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::filesystem::create_directories(dir);
    struct Sound {
        const char* name;
        Samples (*make)();
        // True for sounds already folded by Loop.
        bool loops;
    };
    const Sound sounds[] = {
        {"fire_loop", Fire, true}, {"melt", Melt, false},       {"collect", Collect, false}, {"coin", Coin, false},
        {"shot", Shot, false},     {"spin_up", SpinUp, false},  {"hit", Hit, false},         {"win", Win, false},
        {"lose", Lose, false},     {"music_loop", Music, true}, {"refuse", Refuse, false},
    };
    for (const Sound& sound : sounds) {
        Samples samples = sound.make();
        // A fade on a looping sound would put a dip at the seam on every repeat.
        if (!sound.loops) FadeOut(samples, 0.01);
        const std::filesystem::path path = dir / (std::string(sound.name) + ".wav");
        WriteWav(path, samples);
        std::printf("%s\n", path.string().c_str());
    }
    return 0;
}
