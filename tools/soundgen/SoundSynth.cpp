/*
 * Makes the game's sounds from formulas and packs them as mono 16-bit WAV files. A recipe adds
 * tones to a Track, which sums them in a buffer of doubles; Render then scales, fades and rounds
 * the mix into the samples of a SoundFile. Effects are short functions run through Effect, while
 * loops are note tables played by Music. SynthesiseAll gathers both kinds in a fixed order, and
 * WriteAll turns them into files through WavBytes. Noise comes from a seeded generator inside the
 * Track, so the order of the calls in a recipe, and of the effects in the table, is part of the
 * result.
 */
#include "tools/soundgen/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace Quellbrook::Tools {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kEffectRate = 22050;
// A second costs 32,000 bytes at this rate against 44,100 at the effect rate, and the five loops
// together last 43.2 s.
constexpr int kMusicRate = 16000;

// sin(2π·cycles) from a polynomial: libm's sine may differ by an ulp between machines.
double Sine(double cycles) {
    // Dropping the whole cycles keeps the argument small however long a tone runs. floor also
    // serves negative phases: -0.25 becomes 0.75, which is then -π/2 and gives -1.
    double t = cycles - std::floor(cycles);  // [0, 1)
    double a = (t < 0.5 ? t : t - 1.0) * 2.0 * kPi;  // [-π, π)
    // Folds the outer quarters inwards, as sin(π - a) equals sin(a). At 0.375 cycles a is 0.75π
    // and becomes 0.25π, where the short series is accurate.
    if (a > kPi / 2) a = kPi - a;
    if (a < -kPi / 2) a = -kPi - a;
    const double a2 = a * a;
    // Taylor series to the 13th power: below 1e-9 on [-π/2, π/2].
    double r = 1.0 / 6227020800.0;
    r = r * a2 - 1.0 / 39916800.0;
    r = r * a2 + 1.0 / 362880.0;
    r = r * a2 - 1.0 / 5040.0;
    r = r * a2 + 1.0 / 120.0;
    r = r * a2 - 1.0 / 6.0;
    r = r * a2 + 1.0;
    return a * r;
}

// Xorshift random source with a fixed seed per sound.
class Noise {
public:
    // Xorshift cannot leave zero: shifts and xors of zero stay zero. A seed of 0 is therefore
    // replaced by 1.
    explicit Noise(std::uint32_t seed) : s_(seed ? seed : 1u) {}
    double Next() {  // [-1, 1)
        // These three shifts define the sequence. Changing one, or their order, changes the sounds
        // that use noise, and the committed files no longer match.
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        // Dividing by 2^31 maps the 32-bit range onto 0 to 2, and the subtraction centres it: a
        // state of 2^31 gives 0.
        return static_cast<double>(s_) / 2147483648.0 - 1.0;
    }
    // Takes its number from the same state as Next, so a draw here also shifts the noise that
    // follows. A raw value of 0 gives the middle: 300 to 700 yields 500.
    double Uniform(double lo, double hi) { return lo + (hi - lo) * (Next() + 1.0) * 0.5; }

private:
    std::uint32_t s_;
};

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// The phase is counted in cycles, not radians, and may grow without limit, since the fraction is
// what matters.
double Oscillate(Wave w, double phase) {
    double t = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return Sine(phase);
        // Rises from -1 at the start of the cycle to 1 at the half and falls back: 0.75 gives 0.
        case Wave::Triangle: return t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
        // Softened: the plain shapes alias harshly at these rates.
        case Wave::Square: return 0.7 * Sine(phase) + 0.23 * Sine(3 * phase) + 0.12 * Sine(5 * phase);
        case Wave::Saw: return 0.6 * Sine(phase) - 0.3 * Sine(2 * phase) + 0.2 * Sine(3 * phase) - 0.15 * Sine(4 * phase);
        // Noise has no phase. Add draws it from the Track's generator and does not come here for
        // it.
        case Wave::Noise: return 0.0;
    }
    return 0.0;
}

double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A mono mixing buffer of fixed length with its own noise source. Tones are summed without a limit
// on the level, which is sound because Render scales the finished mix.
class Track {
public:
    // Adding 0.5 rounds the length to the nearest sample, so 0.05 s at 22050 Hz gives 1103
    // samples, not 1102.
    Track(int rate, double seconds, std::uint32_t seed) : rate_(rate), buf_(static_cast<size_t>(seconds * rate + 0.5), 0.0), noise_(seed) {}

    // One sound to be mixed in, with times in seconds from the start of the track. For noise, hz
    // and hzEnd do not set a pitch: with lowpassHz and hzEnd above zero they move the filter's
    // cutoff.
    struct Tone {
        double start = 0, length = 0.1;
        double hz = 440, hzEnd = 0;  // hzEnd 0: no glide
        Wave wave = Wave::Sine;
        double gain = 0.5;
        double attack = 0.005;
        double decay = 0;  // time constant of the exponential decay; 0: none
        double release = 0.01;
        double vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
        double lowpassHz = 0;                    // noise only: one-pole low-pass; 0: none
        double highpassHz = 0;                   // noise only
    };

    void Add(const Tone& t) {
        const size_t first = static_cast<size_t>(t.start * rate_ + 0.5);
        const size_t count = static_cast<size_t>(t.length * rate_ + 0.5);
        double phase = 0, low = 0, lowForHigh = 0;
        const double dt = 1.0 / rate_;
        // What runs past the end of the track is cut off without an error. The last note of
        // OpenChest would end at 1.01 s in a track of 0.9 s; the fade in Render closes the cut.
        for (size_t i = 0; i < count && first + i < buf_.size(); ++i) {
            const double time = i * dt;
            // Progress through the tone from 0 to 1. A tone of one sample would divide by zero, so
            // it stays at the start.
            const double k = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
            // Glides by equal ratios, as the ear hears pitch: from 400 to 900 Hz the halfway point
            // is 600, not 650. Both ends must be above zero.
            double hz = t.hzEnd > 0 ? t.hz * std::pow(t.hzEnd / t.hz, k) : t.hz;
            // The depth is in semitones, so it is divided by 12 to become a power of two: a depth
            // of 12 would swing an octave up and down.
            if (t.vibratoDepth > 0) hz *= std::pow(2.0, t.vibratoDepth * Sine(t.vibratoHz * time) / 12.0);
            double v;
            if (t.wave == Wave::Noise) {
                v = noise_.Next();
                if (t.lowpassHz > 0) {
                    // The share of the gap to the input that the filter closes in one sample. At
                    // 700 Hz and a rate of 22050 it is about 0.18; a higher cutoff brings it
                    // nearer to 1 and lets more through. A sweep uses the gliding hz as its
                    // cutoff.
                    const double a = 1.0 - std::exp(-2.0 * kPi * (t.hzEnd > 0 ? hz : t.lowpassHz) * dt);
                    low += a * (v - low);
                    v = low * 1.6;
                }
                if (t.highpassHz > 0) {
                    const double a = 1.0 - std::exp(-2.0 * kPi * t.highpassHz * dt);
                    // Subtracting a low-passed copy leaves the highs. This works on the output of
                    // the low-pass above, so with both set a band between the two cutoffs remains.
                    lowForHigh += a * (v - lowForHigh);
                    v -= lowForHigh;
                }
            } else {
                v = Oscillate(t.wave, phase);
                // The phase is summed up step by step, not taken as hz times time, so a glide or
                // vibrato changes the pitch without a jump in the wave.
                phase += hz * dt;
            }
            double env = 1.0;
            // With an attack of 0 the test fails at once, so there is no division by zero.
            if (time < t.attack) env = time / t.attack;
            // After one decay time the level is down to about 37 percent, after two to about 14.
            if (t.decay > 0) env *= std::exp(-time / t.decay);
            const double left = t.length - time;
            // The release multiplies the decay instead of replacing it, so the level does not jump
            // where it begins. A release of 0.01 s is at half with 0.005 s left; the max catches a
            // last sample that rounding puts past the end.
            if (left < t.release) env *= std::max(0.0, left / t.release);
            buf_[first + i] += v * env * t.gain;
        }
    }

    // Hands recipes the same generator that Add uses for noise. Drawing a number before or after a
    // Hiss therefore gives different results.
    Noise& Random() { return noise_; }
    int Rate() const { return rate_; }
    double Seconds() const { return static_cast<double>(buf_.size()) / rate_; }

    // Normalised to `peak`, ends faded so the file starts and stops at silence.
    std::vector<std::int16_t> Render(double peak) const {
        // The small floor keeps a silent track from dividing by zero; its samples simply stay 0.
        double max = 1e-9;
        for (double v : buf_) max = std::max(max, std::fabs(v));
        const double scale = peak / max;
        std::vector<std::int16_t> out(buf_.size());
        // Four milliseconds: 88 samples for effects and 64 for music.
        const size_t fade = static_cast<size_t>(0.004 * rate_);
        for (size_t i = 0; i < buf_.size(); ++i) {
            double v = buf_[i] * scale;
            // The first sample is multiplied by 0 and so, on the next line, is the last. Loops
            // depend on this, as their end is followed straight away by their start.
            if (i < fade) v *= static_cast<double>(i) / fade;
            if (buf_.size() - 1 - i < fade) v *= static_cast<double>(buf_.size() - 1 - i) / fade;
            v = std::clamp(v, -1.0, 1.0);
            // Rounds to the nearest step for both signs, where a plain cast would round towards
            // zero. A peak of 0.8 becomes 26214.
            out[i] = static_cast<std::int16_t>(std::floor(v * 32767.0 + 0.5));
        }
        return out;
    }

private:
    int rate_;
    // Holds the mix at full precision, and may go beyond -1 to 1 until Render scales it.
    std::vector<double> buf_;
    Noise noise_;
};

using Tone = Track::Tone;

// Note names relative to A4 (0), for the recipes below.
constexpr int C4 = -9, D4 = -7, E4 = -5, F4 = -4, G4 = -2, A4 = 0, B4 = 2;
constexpr int C5 = 3, D5 = 5, E5 = 7, F5 = 8, G5 = 10, A5 = 12, B5 = 14, C6 = 15, E6 = 19, G6 = 22;

// A note at a steady pitch that dies away. The attack and release of Tone stay in force, so it
// neither starts nor stops with a click.
Tone Pluck(double start, double length, int note, Wave w = Wave::Sine, double gain = 0.5, double decay = 0.15) {
    Tone t;
    t.start = start;
    t.length = length;
    t.hz = NoteHz(note);
    t.wave = w;
    t.gain = gain;
    t.decay = decay;
    return t;
}

// Takes frequencies in hertz, not notes. An hzEnd of 0 holds the pitch, which UnlockWorld uses for
// its low tone.
Tone Glide(double start, double length, double hz, double hzEnd, Wave w, double gain, double decay = 0) {
    Tone t;
    t.start = start;
    t.length = length;
    t.hz = hz;
    t.hzEnd = hzEnd;
    t.wave = w;
    t.gain = gain;
    t.decay = decay;
    return t;
}

// Leaves hzEnd at 0, so the low-pass stays where it is set; Sweep starts from this and makes it
// move.
Tone Hiss(double start, double length, double lowpass, double gain, double decay = 0, double highpass = 0) {
    Tone t;
    t.start = start;
    t.length = length;
    t.wave = Wave::Noise;
    t.lowpassHz = lowpass;
    t.highpassHz = highpass;
    t.gain = gain;
    t.decay = decay;
    return t;
}

// A low-pass whose cutoff sweeps from `fromHz` to `toHz` (a whoosh).
Tone Sweep(double start, double length, double fromHz, double toHz, double gain) {
    // The starting cutoff is also passed as lowpassHz, because Add skips the filter when that is
    // 0; hz and hzEnd then decide the actual cutoff.
    Tone t = Hiss(start, length, fromHz, gain);
    t.hz = fromHz;
    t.hzEnd = toHz;
    // Rises for three tenths of the length and falls for half, leaving a fifth at full level: a
    // sweep of 0.7 s rises for 0.21 s and falls for 0.35 s.
    t.attack = length * 0.3;
    t.release = length * 0.5;
    return t;
}

// Gives the recipe a fresh track with its own seed, so the random draws of one effect do not
// disturb another. The length is fixed here, and the recipe has to fit within it.
SoundFile Effect(const std::string& name, double seconds, std::uint32_t seed, void (*recipe)(Track&), double peak = 0.8) {
    Track t(kEffectRate, seconds, seed);
    recipe(t);
    return {name, kEffectRate, false, t.Render(peak)};
}

// ---- effects -------------------------------------------------------------------------

void ClickButton(Track& t) { t.Add(Glide(0, 0.05, 1400, 900, Wave::Sine, 0.6, 0.012)); }
void ClickButtonFightBoss(Track& t) {
    t.Add(Glide(0, 0.08, 520, 330, Wave::Square, 0.6, 0.02));
    t.Add(Hiss(0, 0.02, 4000, 0.2, 0.005));
}
void StartGame(Track& t) {
    const int notes[] = {C5, E5, G5, C6};
    // The notes start at 0, 0.08, 0.16 and 0.24 s. The last is held longer and is cut at the
    // track's end of 0.6 s.
    for (int i = 0; i < 4; ++i) t.Add(Pluck(i * 0.08, i == 3 ? 0.4 : 0.12, notes[i], Wave::Triangle, 0.45, i == 3 ? 0.18 : 0.06));
    t.Add(Pluck(0.24, 0.36, E6, Wave::Sine, 0.15, 0.1));
}
void WinGame(Track& t) {
    const int notes[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i) t.Add(Pluck(i * 0.14, 0.3, notes[i], Wave::Square, 0.35, 0.12));
    // The full chord enters at 0.56 s, where a fifth note of the run would fall, and lasts to the
    // track's end at 1.4 s.
    for (int n : {C5, E5, G5, C6}) t.Add(Pluck(0.56, 0.84, n, Wave::Triangle, 0.22, 0.4));
    t.Add(Pluck(0.56, 0.8, E6, Wave::Sine, 0.12, 0.25));
}
void LoseGame(Track& t) {
    const int notes[] = {G4, G4 - 1, G4 - 2};
    for (int i = 0; i < 3; ++i) t.Add(Pluck(i * 0.28, 0.26, notes[i], Wave::Saw, 0.45, 0.3));
    // The run falls by semitones, G4 and two below it, and this fourth step ends on E4. The wobble
    // is set on the last note alone, so it is built separately.
    Tone last = Pluck(0.84, 0.36, G4 - 3, Wave::Saw, 0.45, 0.3);
    last.vibratoHz = 6;
    last.vibratoDepth = 0.4;
    t.Add(last);
}
void WaterFlow(Track& t) {
    Tone run = Hiss(0, 1.2, 700, 0.5);
    run.attack = 0.2;
    run.release = 0.4;
    t.Add(run);
    for (int i = 0; i < 14; ++i) {
        // The hiss above has already taken 26,460 numbers from the generator, one for each of its
        // samples. Changing its length or moving it would give these bubbles other times and
        // pitches.
        double at = t.Random().Uniform(0.05, 1.0);
        double hz = t.Random().Uniform(300, 700);
        t.Add(Glide(at, 0.06, hz, hz * 1.8, Wave::Sine, 0.25, 0.03));
    }
}
void WaterLava(Track& t) {
    // Between the high-pass at 1500 Hz and the low-pass at 9000 Hz this is the thin part of the
    // sound; the second hiss adds a short low one.
    Tone steam = Hiss(0, 0.9, 9000, 0.6, 0.35, 1500);
    steam.attack = 0.02;
    t.Add(steam);
    t.Add(Hiss(0, 0.3, 400, 0.4, 0.08));
}
void CoinMove(Track& t) {
    t.Add(Pluck(0, 0.08, B5, Wave::Square, 0.4, 0.05));
    t.Add(Pluck(0.07, 0.28, E6, Wave::Square, 0.4, 0.1));
}
void Process(Track& t) {
    t.Add(Glide(0, 0.28, 400, 900, Wave::Triangle, 0.5, 0.12));
    t.Add(Pluck(0.18, 0.1, G5, Wave::Sine, 0.2, 0.04));
}
void PullPin(Track& t) {
    t.Add(Glide(0, 0.32, 300, 1300, Wave::Square, 0.3, 0.15));
    Tone scrape = Hiss(0, 0.32, 3000, 0.3, 0.12, 800);
    t.Add(scrape);
}
void LavaCollision(Track& t) {
    t.Add(Hiss(0, 0.6, 6000, 0.5, 0.25, 1200));
    // Ten crackles of 15 ms each, started no later than 0.45 s, so they end well within the track
    // of 0.6 s.
    for (int i = 0; i < 10; ++i) t.Add(Hiss(t.Random().Uniform(0, 0.45), 0.015, 9000, 0.5, 0.004));
    t.Add(Glide(0, 0.2, 180, 90, Wave::Sine, 0.4, 0.06));
}
void CutRope(Track& t) {
    t.Add(Hiss(0, 0.12, 10000, 0.7, 0.03, 2500));
    t.Add(Glide(0, 0.06, 2400, 1600, Wave::Sine, 0.3, 0.015));
    t.Add(Glide(0.05, 0.14, 500, 250, Wave::Triangle, 0.2, 0.04));
}
void Bomb(Track& t) {
    // Three layers: a long dull rumble, a sine falling from 110 to 35 Hz for the weight, and a
    // short bright burst at the front.
    t.Add(Hiss(0, 1.3, 300, 1.0, 0.35));
    t.Add(Glide(0, 1.0, 110, 35, Wave::Sine, 0.9, 0.3));
    t.Add(Hiss(0, 0.15, 5000, 0.4, 0.04));
}
void Rock(Track& t) {
    // The random delay of up to 0.02 s is smaller than the spacing of 0.07 s, so the knocks sound
    // uneven but keep their order.
    for (int i = 0; i < 5; ++i) t.Add(Hiss(i * 0.07 + t.Random().Uniform(0, 0.02), 0.12, 900, 0.7, 0.04));
    t.Add(Glide(0, 0.3, 140, 70, Wave::Sine, 0.4, 0.08));
}
void IceBreak(Track& t) {
    t.Add(Hiss(0, 0.25, 12000, 0.4, 0.06, 3000));
    for (int i = 0; i < 9; ++i)
        t.Add(Glide(t.Random().Uniform(0, 0.3), 0.25, t.Random().Uniform(2500, 5000), 0, Wave::Sine, 0.2, 0.05));
}
void IceMelt(Track& t) {
    const double at[] = {0, 0.22, 0.46};
    // Three falling drops, each lower than the one before: 1200 to 500, 950 to 400 and 700 to 300
    // Hz.
    for (int i = 0; i < 3; ++i) t.Add(Glide(at[i], 0.2, 1200 - i * 250, 500 - i * 100, Wave::Sine, 0.45, 0.06));
    t.Add(Hiss(0, 0.8, 2000, 0.12, 0.3));
}
void Teleport(Track& t) {
    Tone warp = Glide(0, 0.7, 250, 1800, Wave::Triangle, 0.5, 0);
    warp.vibratoHz = 18;
    warp.vibratoDepth = 1.5;
    warp.release = 0.2;
    t.Add(warp);
    t.Add(Sweep(0, 0.7, 400, 6000, 0.25));
}
void Gift(Track& t) {
    const int notes[] = {G5, C6, E6, G6};
    for (int i = 0; i < 4; ++i) t.Add(Pluck(i * 0.1, 0.45, notes[i], Wave::Sine, 0.35, 0.15));
    t.Add(Pluck(0.4, 0.4, C6 + 12, Wave::Sine, 0.1, 0.12));
}
void PlayerDie(Track& t) {
    Tone fall = Glide(0, 0.8, 600, 140, Wave::Saw, 0.5, 0.35);
    fall.vibratoHz = 9;
    fall.vibratoDepth = 0.5;
    t.Add(fall);
}
void PlayerDieIce(Track& t) {
    // Goes down in whole tones from G6, six notes from 22 to 12 on the scale of semitones.
    for (int i = 0; i < 6; ++i) t.Add(Pluck(i * 0.1, 0.3, G6 - i * 2, Wave::Sine, 0.3, 0.08));
    t.Add(Hiss(0.3, 0.6, 11000, 0.3, 0.15, 4000));
    t.Add(Glide(0.1, 0.8, 900, 300, Wave::Triangle, 0.25, 0.3));
}
void PlayerWin(Track& t) {
    t.Add(Glide(0, 0.25, 400, 800, Wave::Triangle, 0.5, 0.15));
    t.Add(Glide(0.25, 0.3, 600, 1200, Wave::Triangle, 0.5, 0.15));
    t.Add(Pluck(0.55, 0.35, C6, Wave::Sine, 0.3, 0.12));
}
void PlayerYahoo(Track& t) {
    Tone ya = Glide(0, 0.22, 300, 620, Wave::Saw, 0.5, 0);
    ya.vibratoHz = 7;
    ya.vibratoDepth = 0.3;
    t.Add(ya);
    // Starts 0.02 s before the first part ends and at the pitch that part arrives at, 620 Hz, so
    // the two run together as one call.
    Tone hoo = Glide(0.2, 0.4, 620, 420, Wave::Saw, 0.5, 0.3);
    hoo.vibratoHz = 7;
    hoo.vibratoDepth = 0.6;
    t.Add(hoo);
}
void EnemyDie(Track& t) {
    t.Add(Glide(0, 0.6, 300, 80, Wave::Square, 0.6, 0.25));
    t.Add(Hiss(0, 0.1, 2000, 0.3, 0.03));
}
void EnemyDieIce(Track& t) {
    t.Add(Hiss(0, 0.3, 10000, 0.35, 0.08, 3000));
    t.Add(Glide(0.05, 0.6, 260, 70, Wave::Square, 0.5, 0.25));
    t.Add(Pluck(0, 0.3, E6, Wave::Sine, 0.2, 0.08));
}
void EnemyAttack(Track& t) {
    t.Add(Hiss(0, 0.12, 3000, 0.6, 0.03));
    t.Add(Glide(0.02, 0.3, 180, 110, Wave::Square, 0.6, 0.1));
    t.Add(Hiss(0.16, 0.1, 2500, 0.4, 0.03));
}
void Build(Track& t) {
    for (int i = 0; i < 3; ++i) {
        t.Add(Hiss(i * 0.15, 0.08, 1800, 0.6, 0.02));
        t.Add(Glide(i * 0.15, 0.1, 240, 160, Wave::Sine, 0.5, 0.03));
    }
}
void Builded(Track& t) {
    // The chord and the two later notes all end at 1.0 s, since their lengths shrink by as much as
    // their starts are late.
    for (int n : {C5, E5, G5}) t.Add(Pluck(0, 1.0, n, Wave::Triangle, 0.3, 0.35));
    t.Add(Pluck(0.15, 0.85, C6, Wave::Sine, 0.3, 0.3));
    t.Add(Pluck(0.3, 0.7, E6, Wave::Sine, 0.2, 0.25));
}
void HasCoin(Track& t) { t.Add(Pluck(0, 0.15, E6, Wave::Square, 0.5, 0.05)); }
void CreateCoin(Track& t) {
    t.Add(Glide(0, 0.06, 300, 700, Wave::Sine, 0.5, 0.02));
    t.Add(Pluck(0.05, 0.2, B5, Wave::Sine, 0.4, 0.06));
}
void TouchedUp(Track& t) { t.Add(Glide(0, 0.1, 700, 500, Wave::Sine, 0.6, 0.025)); }
void UnlockWorld(Track& t) {
    const int notes[] = {C5, E5, G5, C6, E6, G6};
    // The sixth note starts at 0.5 s and lasts a full second, which just fills the track of 1.5 s.
    for (int i = 0; i < 6; ++i) t.Add(Pluck(i * 0.1, 1.0, notes[i], Wave::Triangle, 0.28, 0.4));
    // Twelve quiet sparkles at random times from 0.6 s on. The latest start stays below 1.3 s, so
    // their 0.2 s fit too.
    for (int i = 0; i < 12; ++i) t.Add(Pluck(0.6 + t.Random().Uniform(0, 0.7), 0.2, G6 + 5, Wave::Sine, 0.06, 0.05));
    t.Add(Glide(0.6, 0.9, 130.8, 0, Wave::Saw, 0.2, 0.4));
}
void FishCreateCoin(Track& t) {
    for (int i = 0; i < 6; ++i) t.Add(Pluck(i * 0.07, 0.18, (i % 2) ? E6 : B5, Wave::Square, 0.3, 0.05));
}
void BankUpdate(Track& t) {
    t.Add(Hiss(0, 0.08, 6000, 0.4, 0.02));
    t.Add(Pluck(0.05, 0.6, C6, Wave::Sine, 0.4, 0.2));
    t.Add(Pluck(0.05, 0.6, G6, Wave::Sine, 0.25, 0.2));
}
void TapFish(Track& t) { t.Add(Glide(0, 0.15, 380, 820, Wave::Sine, 0.6, 0.06)); }
void OpenChest(Track& t) {
    // A low tone wavering 23 times a second by two semitones either way, too fast to be heard as
    // vibrato, so it comes out rough.
    Tone creak = Glide(0, 0.45, 90, 140, Wave::Saw, 0.35, 0);
    creak.vibratoHz = 23;
    creak.vibratoDepth = 2;
    t.Add(creak);
    const int notes[] = {G5, C6, E6};
    for (int i = 0; i < 3; ++i) t.Add(Pluck(0.45 + i * 0.08, 0.4, notes[i], Wave::Sine, 0.3, 0.12));
}
void ShowChestRoom(Track& t) {
    const int notes[] = {A4, C5, E5, A5, C6, E6};
    for (int i = 0; i < 6; ++i) t.Add(Pluck(i * 0.12, 0.5, notes[i], Wave::Triangle, 0.3, 0.2));
    t.Add(Sweep(0, 1.2, 500, 8000, 0.12));
}
void CreateKey(Track& t) {
    for (int i = 0; i < 4; ++i) t.Add(Pluck(i * 0.06, 0.25, (i % 2) ? G6 : E6, Wave::Sine, 0.3, 0.06));
    t.Add(Hiss(0, 0.3, 12000, 0.1, 0.08, 5000));
}
void KeyMove(Track& t) {
    t.Add(Sweep(0, 0.4, 600, 5000, 0.6));
    t.Add(Pluck(0.3, 0.1, E6, Wave::Sine, 0.15, 0.03));
}

// ---- music loops ---------------------------------------------------------------------

// A loop of `bars` bars; `melody` and `bass` give one note per step (`kRest` for none).
constexpr int kRest = 1000;

// The score of a loop. The three note lists wrap round on their own, so their lengths need not
// match the loop, but none may be empty, as Music takes the index modulo the size.
struct Tune {
    std::string name;
    double bpm;
    int beatsPerBar;
    int bars;
    int stepsPerBeat;
    std::vector<int> melody;  // one entry per step, repeated to fill
    std::vector<int> bass;    // one entry per beat, repeated
    std::vector<std::vector<int>> chords;  // one chord per bar, repeated
    Wave lead;
    Wave bassWave;
    // The part of a step by which the odd steps come late.
    double swing;  // 0: straight
    std::uint32_t seed;
};

SoundFile Music(const Tune& tune) {
    const double beat = 60.0 / tune.bpm;
    // The length follows from the score: 120 beats a minute make a beat 0.5 s, and 4 bars of 4
    // beats last 8 s. A new tempo or bar count has to keep the loop between 8 and 12 s, which the
    // tests check.
    const double seconds = beat * tune.beatsPerBar * tune.bars;
    Track t(kMusicRate, seconds, tune.seed);
    const double step = beat / tune.stepsPerBeat;
    const int steps = tune.beatsPerBar * tune.bars * tune.stepsPerBeat;
    // Every note ends inside the loop, so the end joins the start in silence of the same phase.
    for (int i = 0; i < steps; ++i) {
        const int n = tune.melody[i % tune.melody.size()];
        if (n == kRest) continue;
        // Delays the second step of a pair. With a swing of 0.15 and a step of 0.25 s it comes
        // 0.0375 s late.
        double at = i * step + ((i % 2) ? tune.swing * step : 0.0);
        // Held for 1.6 steps, so a note rings on into the next one while its decay makes room for
        // it.
        t.Add(Pluck(at, step * 1.6, n, tune.lead, 0.32, step * 0.9));
    }
    const int beats = tune.beatsPerBar * tune.bars;
    for (int b = 0; b < beats; ++b) {
        const int n = tune.bass[b % tune.bass.size()];
        if (n == kRest) continue;
        // Sounds two octaves below the note in the table: C4 is played at about 65 Hz. A length of
        // 0.9 beats leaves a small gap that separates repeated notes.
        t.Add(Pluck(b * beat, beat * 0.9, n - 24, tune.bassWave, 0.45, beat * 0.6));
    }
    for (int bar = 0; bar < tune.bars; ++bar) {
        for (int n : tune.chords[bar % tune.chords.size()]) {
            // The chord is held without decay for just under its bar, 1.94 s of 2 at 120 beats a
            // minute. The slow attack and release soften the change to the next chord.
            Tone pad = Pluck(bar * tune.beatsPerBar * beat, tune.beatsPerBar * beat * 0.97, n, Wave::Sine, 0.1, 0);
            pad.attack = 0.08;
            pad.release = 0.15;
            t.Add(pad);
        }
    }
    return {tune.name, kMusicRate, true, t.Render(0.7)};
}

const int R = kRest;

}  // namespace

std::vector<SoundFile> SynthesiseAll() {
    std::vector<SoundFile> out;
    // Music: five loops, each its own key, tempo and tune.
    out.push_back(Music({"BgLoading", 120, 4, 4, 2,
                         {C5, E5, G5, E5, C5, E5, G5, C6, A4, C5, E5, C5, G4, B4, D5, G5},
                         {C4, C4, G4 - 12 + 12, G4, A4 - 12, A4 - 12, G4 - 12, G4 - 12},
                         {{C4, E4, G4}, {A4 - 12, C4, E4}, {F4, A4, C5}, {G4 - 12, B4 - 12, D4}},
                         Wave::Triangle, Wave::Sine, 0.0, 11}));
    out.push_back(Music({"BgGamemenu", 120, 4, 4, 2,
                         {F5, R, A5, C6, A5, R, F5, G5, A5, G5, F5, D5, C5, R, D5, F5,
                          G5, R, A5, G5, F5, R, D5, C5, D5, F5, G5, A5, F5, R, R, R},
                         {F4 - 12, C4, D4, A4 - 12, B4 - 14, F4 - 12, C4, C4},
                         {{F4, A4, C5}, {D4, F4, A4}, {B4 - 14 + 12, D4, F4}, {C4, E4, G4}},
                         Wave::Square, Wave::Triangle, 0.15, 12}));
    // Sixteen bars' worth of steps are not needed in the table: the loop has 64 steps and the
    // melody 32, so the tune is heard twice in 9.6 s.
    out.push_back(Music({"BgGameplay", 100, 4, 4, 4,
                         {A4, C5, E5, R, D5, R, C5, B4, A4, R, E5, R, G5, F5, E5, D5,
                          C5, E5, A5, R, G5, R, E5, D5, E5, R, C5, R, B4, R, R, R},
                         {A4 - 12, A4 - 12, E4, E4, F4, F4, G4, G4},
                         {{A4 - 12, C4, E4}, {F4, A4, C5}, {C4, E4, G4}, {G4 - 12, B4 - 12, D4}},
                         Wave::Triangle, Wave::Square, 0.0, 13}));
    // Six bars over four chords, so the last two bars return to the first two chords; the melody
    // likewise comes round one and a half times.
    out.push_back(Music({"BgGameplayFightBoss", 150, 4, 6, 2,
                         {E5, E5, G5, E5, A5, G5, E5, D5, E5, R, B4, D5, E5, R, R, R,
                          C5, C5, E5, C5, D5, C5, B4, A4, B4, R, G4 + 12, B4, A4, R, R, R},
                         {E4, E4, E4, E4, C4, C4, D4, D4},
                         {{E4, G4, B4}, {C4, E4, G4}, {D4, F4 + 1, A4}, {E4, G4, B4}},
                         Wave::Saw, Wave::Square, 0.0, 14}));
    // Three beats to the bar: 12 beats at 90 a minute make 8 s, the shortest length the tests
    // accept.
    out.push_back(Music({"KingDom", 90, 3, 4, 2,
                         {D5, E5, G5, R, A5, G5, E5, R, D5, R, B4, D5, E5, G5, A5, R, G5, E5, D5, R, R, R, R, R},
                         {G4 - 12, D4, D4, C4, G4, G4, E4, B4 - 12, B4 - 12, D4, A4 - 12, A4 - 12},
                         {{G4 - 12, B4 - 12, D4}, {C4, E4, G4}, {E4, G4, B4}, {D4, F4 + 1, A4}},
                         Wave::Sine, Wave::Triangle, 0.1, 15}));

    struct E {
        const char* name;
        double seconds;
        void (*recipe)(Track&);
    };
    // The name becomes the file name, and the length is the size of the track, not a limit checked
    // against the recipe. A name used twice would make one file overwrite the other.
    const E effects[] = {
        {"ClickButton", 0.05, ClickButton},
        {"ClickButtonFightBoss", 0.08, ClickButtonFightBoss},
        {"StartGame", 0.6, StartGame},
        {"WinGame", 1.4, WinGame},
        {"LoseGame", 1.2, LoseGame},
        {"WaterFlow", 1.2, WaterFlow},
        {"WaterLava", 0.9, WaterLava},
        {"CoinMove", 0.35, CoinMove},
        {"Process", 0.3, Process},
        {"PullPin", 0.35, PullPin},
        {"LavaCollision", 0.6, LavaCollision},
        {"CutRope", 0.2, CutRope},
        {"Bomb", 1.3, Bomb},
        {"Rock", 0.5, Rock},
        {"IceBreak", 0.6, IceBreak},
        {"IceMelt", 0.8, IceMelt},
        {"Teleport", 0.7, Teleport},
        {"Gift", 0.8, Gift},
        {"PlayerDie", 0.8, PlayerDie},
        {"PlayerDieIce", 0.9, PlayerDieIce},
        {"PlayerWin", 0.9, PlayerWin},
        {"PlayerYahoo", 0.6, PlayerYahoo},
        {"EnemyDie", 0.6, EnemyDie},
        {"EnemyDieIce", 0.7, EnemyDieIce},
        {"EnemyAttack", 0.4, EnemyAttack},
        {"Build", 0.45, Build},
        {"Builded", 1.0, Builded},
        {"HasCoin", 0.15, HasCoin},
        {"CreateCoin", 0.25, CreateCoin},
        {"TouchedUp", 0.1, TouchedUp},
        {"UnlockWorld", 1.5, UnlockWorld},
        {"FishCreateCoin", 0.6, FishCreateCoin},
        {"BankUpdate", 0.7, BankUpdate},
        {"TapFish", 0.15, TapFish},
        {"OpenChest", 0.9, OpenChest},
        {"ShowChestRoom", 1.2, ShowChestRoom},
        {"CreateKey", 0.5, CreateKey},
        {"KeyMove", 0.4, KeyMove},
    };
    // Seeds are handed out in table order. A new effect belongs at the end: one put in the middle
    // moves the seeds of those after it and changes their noise, and so their committed files.
    std::uint32_t seed = 101;
    for (const E& e : effects) out.push_back(Effect(e.name, e.seconds, seed++, e.recipe));
    return out;
}

// Builds the 44-byte header and the samples byte by byte, low byte first as WAV requires, so the
// result does not depend on the byte order of the machine.
std::vector<std::uint8_t> WavBytes(const SoundFile& sound) {
    std::vector<std::uint8_t> b;
    b.reserve(44 + sound.samples.size() * 2);
    auto put16 = [&b](std::uint32_t v) {
        b.push_back(static_cast<std::uint8_t>(v & 0xff));
        b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
    };
    auto put32 = [&](std::uint32_t v) {
        put16(v & 0xffff);
        put16(v >> 16);
    };
    auto tag = [&b](const char* s) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(s[i]));
    };
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    tag("RIFF");
    // The size in this field leaves out the first 8 bytes, so the header counts for 36. A sound of
    // 1103 samples has 2206 data bytes, 2242 here and 2250 in the file.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    // The length of the format block that follows, up to the data tag.
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(static_cast<std::uint32_t>(sound.sampleRate));
    // Bytes per second: one channel of two bytes a sample, 44,100 at 22050 Hz. The next two
    // values, bytes per frame and bits per sample, have to agree with it.
    put32(static_cast<std::uint32_t>(sound.sampleRate) * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(dataBytes);
    // The cast keeps the two's complement bits, so -2 becomes 0xFFFE and is stored as FE FF.
    for (std::int16_t s : sound.samples) put16(static_cast<std::uint16_t>(s));
    return b;
}

// Creates the folder if needed, replaces files of the same name and returns how many it wrote. The
// first failure throws, and the files written before it stay; other files in the folder are not
// removed.
int WriteAll(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    int n = 0;
    for (const SoundFile& s : SynthesiseAll()) {
        const auto bytes = WavBytes(s);
        std::ofstream out(folder / (s.name + ".wav"), std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + (folder / (s.name + ".wav")).string());
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + (folder / (s.name + ".wav")).string());
        ++n;
    }
    return n;
}

}  // namespace Quellbrook::Tools
