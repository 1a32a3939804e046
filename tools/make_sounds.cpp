// Synthesises the game's sound clips as 16-bit mono 22050 Hz WAV files:
//   make_sounds [OUTPUT_FOLDER]      (default: content/sounds)
// Every clip is made from tones and noise with envelopes, from a fixed seed,
// so running it again writes the same files.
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

using Buffer = std::vector<double>;

// A small deterministic noise source.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  double next() {  // -1..1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state_;
};

// One-pole low-pass filter; `cutoff` in Hz may change per sample.
class LowPass {
 public:
  double operator()(double x, double cutoff) {
    const double a = 1 - std::exp(-2 * kPi * cutoff / kRate);
    y_ += a * (x - y_);
    return y_;
  }

 private:
  double y_ = 0;
};

class HighPass {
 public:
  double operator()(double x, double cutoff) { return x - low_(x, cutoff); }

 private:
  LowPass low_;
};

int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
double Time(int i) { return static_cast<double>(i) / kRate; }
double Decay(double t, double tau) { return t < 0 ? 0 : std::exp(-t / tau); }
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Attack, then hold, then release to 0 at `length`.
double Envelope(double t, double attack, double release, double length) {
  if (t < 0 || t > length) return 0;
  if (t < attack) return t / attack;
  if (t > length - release) return std::max(0.0, (length - t) / release);
  return 1;
}

// Band-limited-ish square and saw from a few harmonics.
double Square(double phase, int harmonics = 5) {
  double s = 0;
  for (int k = 1; k <= harmonics * 2; k += 2) s += std::sin(k * phase) / k;
  return s * 4 / kPi;
}
double Saw(double phase, int harmonics = 8) {
  double s = 0;
  for (int k = 1; k <= harmonics; ++k) s += std::sin(k * phase) / k * (k % 2 ? 1 : -1);
  return s * 2 / kPi;
}

void Normalise(Buffer& b, double peak) {
  double m = 0;
  for (double x : b) m = std::max(m, std::abs(x));
  if (m > 0)
    for (double& x : b) x *= peak / m;
}

// Ends a one-shot clip on silence, so that it does not click when it stops.
void FadeOut(Buffer& b, double seconds = 0.03) {
  const int n = std::min<int>(Samples(seconds), static_cast<int>(b.size()));
  for (int i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / n;
}

// Adds `part` into `b` at `offset` samples, wrapping past the end (loops).
void AddWrapped(Buffer& b, const Buffer& part, int offset, double gain = 1) {
  for (size_t i = 0; i < part.size(); ++i) b[(offset + i) % b.size()] += part[i] * gain;
}

bool WriteWav(const std::string& path, const Buffer& b) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  auto u32 = [&](uint32_t v) { out.put(v & 0xFF).put((v >> 8) & 0xFF).put((v >> 16) & 0xFF).put((v >> 24) & 0xFF); };
  auto u16 = [&](uint16_t v) { out.put(v & 0xFF).put((v >> 8) & 0xFF); };
  const uint32_t bytes = static_cast<uint32_t>(b.size() * 2);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (double x : b) {
    const long v = std::lround(std::clamp(x, -1.0, 1.0) * 32767);
    u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return static_cast<bool>(out);
}

// ---- the clips -------------------------------------------------------------

Buffer Shot(uint32_t seed, double length, double weight) {
  Noise n(seed);
  LowPass body, tail;
  HighPass crack;
  Buffer b(Samples(length));
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const double t = Time(i), x = n.next();
    double s = crack(x, 2500) * Decay(t, 0.010) * 0.9;
    s += body(x, 1400) * Decay(t, 0.06 * weight) * 2.0;
    s += std::sin(2 * kPi * (95 - 40 * t / length) * t) * Decay(t, 0.045 * weight) * 0.8;
    s += tail(x, 700) * Decay(t - 0.05, 0.22 * weight) * 0.6 * (t > 0.05);
    b[i] = s;
  }
  return b;
}

Buffer RifleShot() {
  Buffer b = Shot(11, 0.6, 1.0);
  Normalise(b, 0.9);
  return b;
}

Buffer MachineGunBurst() {
  Buffer b(Samples(1.1), 0.0);
  for (int k = 0; k < 8; ++k) {
    Buffer shot = Shot(100 + k, 0.3, 0.6);
    const int at = Samples(k * 0.11);
    for (size_t i = 0; i < shot.size() && at + i < b.size(); ++i) b[at + i] += shot[i] * (1 - 0.04 * k);
  }
  Normalise(b, 0.9);
  return b;
}

Buffer CannonShot() {
  Noise n(23);
  LowPass body;
  HighPass crack;
  Buffer b(Samples(1.8));
  double phase = 0;
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const double t = Time(i), x = n.next();
    phase += 2 * kPi * (62 - 25 * std::min(1.0, t / 0.6)) / kRate;
    double s = std::sin(phase) * Decay(t, 0.28) * 1.2;
    s += body(x, 500 + 800 * Decay(t, 0.1)) * Decay(t, 0.45) * 3.0;
    s += crack(x, 3000) * Decay(t, 0.015) * 0.7;
    b[i] = s;
  }
  Normalise(b, 0.95);
  return b;
}

// The mortar's launch: a hollow low thump with a short breathy tail.
Buffer MortarThump() {
  Noise n(53);
  LowPass body, tail;
  Buffer b(Samples(0.9));
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const double t = Time(i), x = n.next();
    double s = std::sin(2 * kPi * (140 - 90 * std::min(1.0, t / 0.12)) * t) * Decay(t, 0.09) * 1.4;
    s += body(x, 600) * Decay(t, 0.05) * 2.5;
    s += tail(x, 300) * Decay(t - 0.04, 0.3) * 0.8 * (t > 0.04);
    b[i] = s;
  }
  Normalise(b, 0.9);
  return b;
}

// The fighter's cannon: four quick heavy rounds.
Buffer AutocannonBurst() {
  Buffer b(Samples(0.9), 0.0);
  for (int k = 0; k < 4; ++k) {
    Buffer shot = Shot(200 + k, 0.35, 1.4);
    const int at = Samples(k * 0.13);
    for (size_t i = 0; i < shot.size() && at + i < b.size(); ++i) b[at + i] += shot[i];
  }
  Normalise(b, 0.9);
  return b;
}

Buffer Explosion() {
  Noise n(37);
  LowPass rumble, roar;
  Buffer b(Samples(2.5));
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const double t = Time(i), x = n.next();
    const double attack = std::min(1.0, t / 0.006);
    double s = roar(x, 200 + 1800 * Decay(t, 0.25)) * Decay(t, 0.6) * 3.0;
    s += rumble(x, 90) * Decay(t, 1.0) * 6.0;
    s += std::sin(2 * kPi * 38 * t) * Decay(t, 0.35) * 0.6;
    b[i] = s * attack;
  }
  Normalise(b, 0.95);
  return b;
}

Buffer RocketWhoosh() {
  Noise n(41);
  LowPass low;
  HighPass high;
  Buffer b(Samples(1.6));
  const double length = 1.6;
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const double t = Time(i), u = t / length, x = n.next();
    const double cutoff = 700 + 2600 * std::sin(kPi * std::min(1.0, u * 1.3));
    double s = low(high(x, 300), cutoff);
    s *= std::pow(std::sin(kPi * u), 0.7) * (0.6 + 0.4 * std::sin(2 * kPi * 9 * t));
    b[i] = s;
  }
  Normalise(b, 0.85);
  return b;
}

// A falling shell: a whistle gliding down in pitch, growing louder, with a
// little air noise under it.
Buffer ShellWhistle() {
  Noise n(53);
  LowPass low;
  const double length = 1.8;
  Buffer b(Samples(length));
  double phase = 0;
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const double t = Time(i), u = t / length;
    phase += 2 * kPi * (1900 - 1100 * u) / kRate;
    const double swell = std::pow(u, 0.6) * std::min(1.0, (1 - u) * 12);
    b[i] = swell * (0.8 * std::sin(phase) + 0.25 * low(n.next(), 1200));
  }
  Normalise(b, 0.7);
  return b;
}

// A sharp, high crack with a short echo: the sniper's rifle.
Buffer SniperCrack() {
  Buffer b = Shot(13, 0.9, 0.7);
  Buffer echo = Shot(14, 0.5, 0.5);
  AddWrapped(b, echo, Samples(0.28), 0.3);
  Normalise(b, 0.9);
  return b;
}

// A dull thrust and a short scrape: the bayonet.
Buffer BayonetStab() {
  Noise n(51);
  LowPass thud;
  HighPass scrape;
  Buffer b(Samples(0.35));
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const double t = Time(i), x = n.next();
    double s = thud(x, 300) * Decay(t, 0.04) * 3.0;
    s += scrape(x, 3500) * Decay(t - 0.03, 0.05) * (t > 0.03) * 0.5;
    s += std::sin(2 * kPi * 140 * t) * Decay(t, 0.03) * 0.6;
    b[i] = s;
  }
  Normalise(b, 0.8);
  return b;
}

// A heavy, long gun with a ringing hull: the tank.
Buffer TankGun() {
  Buffer b = CannonShot();
  Buffer ring(Samples(1.8), 0.0);
  for (int i = 0; i < static_cast<int>(ring.size()); ++i) {
    const double t = Time(i);
    ring[i] = (std::sin(2 * kPi * 210 * t) + 0.5 * std::sin(2 * kPi * 333 * t)) * Decay(t, 0.35) * 0.25;
  }
  AddWrapped(b, ring, 0, 1);
  Normalise(b, 0.95);
  return b;
}

// Periodic components only, with frequencies that fit the loop a whole
// number of times, and the filter run over two passes so both ends meet.
Buffer Loop(double length, const std::function<double(double)>& source, double cutoff) {
  const int count = Samples(length);
  Buffer b(count);
  LowPass lp;
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < count; ++i) b[i] = lp(source(Time(i)), cutoff);
  Normalise(b, 0.8);
  return b;
}

Buffer EngineDrone() {
  return Loop(2.0, [](double t) {
    const double f = 45;  // 90 cycles in 2 s
    double s = Saw(2 * kPi * f * t, 10) + 0.6 * Square(2 * kPi * 2 * f * t, 4) + 0.3 * std::sin(2 * kPi * 22.5 * t);
    return s * (0.75 + 0.25 * std::sin(2 * kPi * 6 * t));
  }, 700);
}

// A small two-stroke engine, high and rattling: the motorcycles.
Buffer MotorcycleEngine() {
  return Loop(2.0, [](double t) {
    const double f = 80;  // 160 cycles in 2 s
    double s = Square(2 * kPi * f * t, 6) + 0.4 * Saw(2 * kPi * 2 * f * t, 6);
    return s * (0.7 + 0.3 * std::abs(std::sin(2 * kPi * 20 * t)));
  }, 1600);
}

Buffer PlaneEngine() {
  return Loop(2.0, [](double t) {
    const double f = 110;
    double s = Saw(2 * kPi * f * t, 12) + 0.5 * Saw(2 * kPi * (f * 1.5) * t, 6);
    s *= 0.6 + 0.4 * std::abs(std::sin(2 * kPi * 27.5 * t));  // propeller blades
    return s * (0.85 + 0.15 * std::sin(2 * kPi * 1.5 * t));
  }, 2200);
}

// Three radial engines slightly out of step, low and beating: the enemy
// transport and the bombers.
Buffer HeavyPlaneEngine() {
  return Loop(2.0, [](double t) {
    double s = 0;
    for (double f : {70.0, 72.5, 75.0}) s += Saw(2 * kPi * f * t, 10);  // whole cycles in 2 s
    s *= 0.65 + 0.35 * std::abs(std::sin(2 * kPi * 17.5 * t));
    return s / 3;
  }, 1400);
}

// The dive bomber's siren: a wailing tone that rises as the dive goes on.
Buffer DiveSiren() {
  const double length = 3.0;
  Buffer b(Samples(length));
  double phase = 0;
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const double t = Time(i), u = t / length;
    phase += 2 * kPi * (520 + 480 * u + 25 * std::sin(2 * kPi * 5 * t)) / kRate;
    const double swell = std::min(1.0, t / 0.4) * std::min(1.0, (length - t) / 0.3);
    b[i] = swell * (std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase));
  }
  Normalise(b, 0.6);
  return b;
}

// A short sharp burst: the attack plane's explosive bullets striking.
Buffer BulletBlast() {
  Noise n(61);
  LowPass body;
  Buffer b(Samples(0.7));
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const double t = Time(i), x = n.next();
    const double attack = std::min(1.0, t / 0.003);
    b[i] = attack * (body(x, 300 + 2500 * Decay(t, 0.05)) * Decay(t, 0.15) * 2.5 +
                     std::sin(2 * kPi * 70 * t) * Decay(t, 0.12) * 0.5);
  }
  Normalise(b, 0.9);
  return b;
}

Buffer Click() {
  Noise n(5);
  Buffer b(Samples(0.04));
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const double t = Time(i);
    b[i] = (std::sin(2 * kPi * 2000 * t) + 0.3 * n.next()) * Decay(t, 0.004);
  }
  Normalise(b, 0.7);
  return b;
}

// A wrench's ratchet: eight quick metallic ticks.
Buffer Ratchet() {
  Noise n(17);
  HighPass metal;
  Buffer b(Samples(0.5));
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const double t = Time(i), tick = std::fmod(t, 0.055);
    b[i] = (metal(n.next(), 3000) + 0.5 * std::sin(2 * kPi * 3400 * t)) * Decay(tick, 0.006);
  }
  Normalise(b, 0.6);
  return b;
}

Buffer Bell(double frequency, double length, double tau) {
  Buffer b(Samples(length));
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const double t = Time(i);
    double s = std::sin(2 * kPi * frequency * t) + 0.35 * std::sin(2 * kPi * 2 * frequency * t) * Decay(t, tau / 3) +
               0.15 * std::sin(2 * kPi * 3.01 * frequency * t) * Decay(t, tau / 5);
    b[i] = s * Decay(t, tau) * std::min(1.0, t / 0.002);
  }
  return b;
}

Buffer CoinChime() {
  Buffer b(Samples(0.7), 0.0);
  Buffer first = Bell(Note(14), 0.7, 0.18), second = Bell(Note(19), 0.62, 0.25);  // B5, E6
  for (size_t i = 0; i < first.size(); ++i) b[i] += first[i];
  const int at = Samples(0.08);
  for (size_t i = 0; i < second.size() && at + i < b.size(); ++i) b[at + i] += second[i];
  Normalise(b, 0.8);
  return b;
}

// Three quick rising bells and the click of a bolt: the commander's special
// shot is ready.
Buffer SpecialReady() {
  Buffer b(Samples(0.6), 0.0);
  const int notes[] = {7, 11, 14};  // E5, G#5, B5
  for (int k = 0; k < 3; ++k) {
    Buffer bell = Bell(Note(notes[k]), 0.4, 0.14);
    const int at = Samples(0.07 * k);
    for (size_t i = 0; i < bell.size() && at + i < b.size(); ++i) b[at + i] += bell[i];
  }
  Noise n(91);
  HighPass bolt;
  const int at = Samples(0.3);
  for (int i = at; i < static_cast<int>(b.size()); ++i)
    b[i] += bolt(n.next(), 2500) * Decay(Time(i - at), 0.015) * 0.8;
  Normalise(b, 0.8);
  return b;
}

Buffer Brass(double frequency, double length, double amount = 1) {
  Buffer b(Samples(length));
  LowPass lp;
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const double t = Time(i);
    const double env = Envelope(t, 0.03, std::min(0.15, length / 3), length);
    const double vibrato = 1 + 0.004 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.3);
    b[i] = lp(Saw(2 * kPi * frequency * vibrato * t, 10), 900 + 2500 * env) * env * amount;
  }
  return b;
}

Buffer LevelUpFanfare() {
  Buffer b(Samples(1.7), 0.0);
  const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
  for (int k = 0; k < 4; ++k) {
    const double length = k == 3 ? 1.2 : 0.16;
    Buffer n = Brass(Note(notes[k]), length);
    const int at = Samples(k * 0.13);
    for (size_t i = 0; i < n.size() && at + i < b.size(); ++i) b[at + i] += n[i];
  }
  for (int note : {3, 7, 10}) {  // the closing chord under the top note
    Buffer n = Brass(Note(note), 1.2, 0.5);
    const int at = Samples(3 * 0.13);
    for (size_t i = 0; i < n.size() && at + i < b.size(); ++i) b[at + i] += n[i];
  }
  Normalise(b, 0.85);
  return b;
}

Buffer Pad(const std::vector<int>& notes, double length) {
  Buffer b(Samples(length), 0.0);
  for (int note : notes) {
    const double f = Note(note);
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
      const double t = Time(i);
      b[i] += (std::sin(2 * kPi * f * t) + 0.3 * std::sin(2 * kPi * 2 * f * t) + 0.1 * std::sin(2 * kPi * 3 * f * t)) *
              Envelope(t, 0.8, 1.2, length);
    }
  }
  return b;
}

Buffer Pluck(double frequency, double length, double tau) {
  Buffer b(Samples(length));
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const double t = Time(i);
    b[i] = (std::sin(2 * kPi * frequency * t) + 0.2 * std::sin(2 * kPi * 2 * frequency * t)) * Decay(t, tau) *
           std::min(1.0, t / 0.005);
  }
  return b;
}

// A slow, solemn loop: four chords of four seconds, a bugle-like tune over them.
Buffer MenuMusic() {
  const double bar = 4.0;
  Buffer b(Samples(4 * bar), 0.0);
  const std::vector<std::vector<int>> chords = {{-7, -4, 0}, {-11, -7, -4}, {-9, -5, -2}, {-8, -5, -1}};  // Dm Bb C A
  const int bass[] = {-19, -23, -21, -20};
  for (int c = 0; c < 4; ++c) {
    AddWrapped(b, Pad(chords[c], bar + 0.6), Samples(c * bar), 0.25);
    AddWrapped(b, Pluck(Note(bass[c]), bar, 1.2), Samples(c * bar), 0.5);
    AddWrapped(b, Pluck(Note(bass[c]), bar / 2, 0.8), Samples(c * bar + bar / 2), 0.35);
  }
  // (semitones from A4, start beat, beats) at 60 beats a minute
  const struct { int note; double beat, beats; } tune[] = {
      {-7, 0, 1.5}, {-4, 1.5, 0.5}, {0, 2, 2},  {-2, 4, 1},   {-4, 5, 1}, {-7, 6, 2},
      {-5, 8, 1.5}, {-4, 9.5, 0.5}, {-2, 10, 2}, {-4, 12, 1}, {-5, 13, 1}, {-8, 14, 2}};
  for (auto& n : tune) AddWrapped(b, Brass(Note(n.note), n.beats * 0.95, 0.3), Samples(n.beat));
  Normalise(b, 0.75);
  return b;
}

Buffer Drum(uint32_t seed, double length, bool snare) {
  Noise n(seed);
  HighPass hp;
  Buffer b(Samples(length));
  double phase = 0;
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const double t = Time(i);
    if (snare) {
      b[i] = hp(n.next(), 1500) * Decay(t, 0.06) + 0.4 * std::sin(2 * kPi * 190 * t) * Decay(t, 0.03);
    } else {
      phase += 2 * kPi * (55 + 90 * Decay(t, 0.03)) / kRate;
      b[i] = std::sin(phase) * Decay(t, 0.18);
    }
  }
  return b;
}

// A march at 120 beats a minute: drums, a bass line and brass stabs.
Buffer BattleMusic() {
  const double beat = 0.5;
  const int beats = 24;  // 12 s
  Buffer b(Samples(beats * beat), 0.0);
  for (int k = 0; k < beats; ++k) {
    AddWrapped(b, Drum(200 + k, 0.5, false), Samples(k * beat), k % 2 == 0 ? 0.9 : 0.5);
    AddWrapped(b, Drum(300 + k, 0.3, true), Samples(k * beat + beat / 2), 0.35);
    if (k % 4 == 3)  // a roll into the next bar
      for (int r = 1; r < 4; ++r) AddWrapped(b, Drum(400 + k * 4 + r, 0.15, true), Samples(k * beat + r * beat / 4), 0.25);
  }
  const int roots[] = {-21, -21, -16, -14, -21, -16};  // one minor chord a bar: Am Am Dm Em Am Dm
  for (int bar = 0; bar < 6; ++bar) {
    const int root = roots[bar];
    const int line[] = {0, 7, 12, 7};
    for (int q = 0; q < 4; ++q)
      AddWrapped(b, Pluck(Note(root + line[q]), beat, 0.25), Samples((bar * 4 + q) * beat), 0.6);
    for (int note : {root + 12, root + 15, root + 19}) {
      AddWrapped(b, Brass(Note(note), beat * 0.45), Samples((bar * 4) * beat), 0.22);
      AddWrapped(b, Brass(Note(note), beat * 0.45), Samples((bar * 4 + 2.5) * beat), 0.18);
    }
  }
  Normalise(b, 0.8);
  return b;
}


// ---- the infantry kinds' own clips -----------------------------------------

// The player's sniper: a long rifle's deep crack rolling off twice.
Buffer SniperRifle() {
  Buffer b = Shot(61, 1.3, 1.1);
  AddWrapped(b, Shot(62, 0.6, 0.6), Samples(0.35), 0.35);
  AddWrapped(b, Shot(63, 0.5, 0.5), Samples(0.7), 0.15);
  Normalise(b, 0.9);
  return b;
}

// Several rounds of a light weapon `gap` apart, each a little softer.
Buffer Burst(uint32_t seed, int rounds, double gap, double weight, double length) {
  Buffer b(Samples(length), 0.0);
  for (int k = 0; k < rounds; ++k) {
    Buffer shot = Shot(seed + k, 0.25, weight);
    const int at = Samples(k * gap);
    for (size_t i = 0; i < shot.size() && at + i < b.size(); ++i) b[at + i] += shot[i] * (1 - 0.03 * k);
  }
  Normalise(b, 0.85);
  return b;
}

// The SMG: a quick chatter of light pistol rounds.
Buffer SmgBurst() { return Burst(300, 6, 0.07, 0.4, 0.7); }

// The machine gunner: a long, heavy, steady rattle.
Buffer MgRattle() { return Burst(320, 10, 0.09, 0.8, 1.3); }

// The shotgun: a wide, low blast of noise and a boom under it.
Buffer ShotgunBlast() {
  Noise n(71);
  LowPass body, tail;
  HighPass crack;
  Buffer b(Samples(0.8));
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const double t = Time(i), x = n.next();
    double s = crack(x, 1800) * Decay(t, 0.02) * 1.2;
    s += body(x, 900) * Decay(t, 0.09) * 3.0;
    s += std::sin(2 * kPi * (80 - 30 * std::min(1.0, t / 0.2)) * t) * Decay(t, 0.08) * 1.0;
    s += tail(x, 400) * Decay(t - 0.06, 0.25) * 0.7 * (t > 0.06);
    b[i] = s;
  }
  Normalise(b, 0.9);
  return b;
}

// A short hard knock of wood and steel.
Buffer Knock(uint32_t seed, double frequency) {
  Noise n(seed);
  HighPass edge;
  Buffer b(Samples(0.08));
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const double t = Time(i);
    b[i] = (std::sin(2 * kPi * frequency * t) * 0.7 + edge(n.next(), 2500) * 0.6) * Decay(t, 0.012);
  }
  return b;
}

// The shotgun's reload: the slide back and forward.
Buffer ShotgunPump() {
  Buffer b(Samples(0.45), 0.0);
  AddWrapped(b, Knock(73, 700), 0, 1);
  AddWrapped(b, Knock(74, 900), Samples(0.2), 1);
  Normalise(b, 0.8);
  return b;
}

// The bicycle bomber's charge: a sharp bang and a short dirty roar.
Buffer SatchelBlast() {
  Noise n(81);
  LowPass roar, rumble;
  HighPass crack;
  Buffer b(Samples(1.6));
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const double t = Time(i), x = n.next();
    const double attack = std::min(1.0, t / 0.003);
    double s = crack(x, 2200) * Decay(t, 0.03) * 1.5;
    s += roar(x, 300 + 2500 * Decay(t, 0.15)) * Decay(t, 0.35) * 3.0;
    s += rumble(x, 120) * Decay(t, 0.6) * 4.0;
    b[i] = s * attack;
  }
  Normalise(b, 0.95);
  return b;
}

// The medic's heal: two soft rising bell notes.
Buffer MedicHeal() {
  Buffer b = Bell(Note(3), 0.9, 0.3);
  AddWrapped(b, Bell(Note(10), 0.7, 0.3), Samples(0.15), 0.8);
  Normalise(b, 0.6);
  return b;
}

// A hit on the steel shield: a clang of inharmonic partials over a knock.
Buffer ShieldClang() {
  Noise n(91);
  HighPass hit;
  Buffer b(Samples(0.9));
  const double partials[] = {520, 1137, 1790, 2460};
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const double t = Time(i);
    double s = hit(n.next(), 3000) * Decay(t, 0.008) * 0.8;
    for (int k = 0; k < 4; ++k) s += std::sin(2 * kPi * partials[k] * t) * Decay(t, 0.25 / (k + 1)) / (k + 1);
    b[i] = s;
  }
  Normalise(b, 0.8);
  return b;
}

// The flamethrower: a swelling, fluttering roar of burning fuel.
Buffer FlameRoar() {
  Noise n(97);
  LowPass low;
  HighPass high;
  const double length = 1.4;
  Buffer b(Samples(length));
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const double t = Time(i), u = t / length;
    double s = low(high(n.next(), 120), 900 + 500 * std::sin(2 * kPi * 3 * t));
    s *= std::min(1.0, t / 0.08) * std::min(1.0, (1 - u) * 5) * (0.7 + 0.3 * std::sin(2 * kPi * 13 * t));
    b[i] = s;
  }
  Normalise(b, 0.85);
  return b;
}

// The flamethrower's refill: a valve's knock and a hiss of gas.
Buffer FuelHiss() {
  Noise n(99);
  HighPass hiss;
  const double length = 0.6;
  Buffer b(Samples(length));
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const double t = Time(i), u = t / length;
    b[i] = hiss(n.next(), 4000) * std::min(1.0, t / 0.05) * (1 - u) * 0.6;
  }
  AddWrapped(b, Knock(98, 600), 0, 1);
  Normalise(b, 0.6);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "content/sounds";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const struct {
    const char* name;
    std::function<Buffer()> make;
    bool loops;
  } clips[] = {
      {"rifle_shot", RifleShot, false},
      {"machine_gun_burst", MachineGunBurst, false},
      {"cannon_shot", CannonShot, false},
      {"explosion", Explosion, false},
      {"rocket_whoosh", RocketWhoosh, false},
      {"mortar_thump", MortarThump, false},
      {"autocannon_burst", AutocannonBurst, false},
      {"shell_whistle", ShellWhistle, false},
      {"engine_drone_loop", EngineDrone, true},
      {"plane_engine_loop", PlaneEngine, true},
      {"sniper_crack", SniperCrack, false},
      {"bayonet_stab", BayonetStab, false},
      {"tank_gun", TankGun, false},
      {"motorcycle_engine_loop", MotorcycleEngine, true},
      {"heavy_plane_engine_loop", HeavyPlaneEngine, true},
      {"dive_siren", DiveSiren, false},
      {"bullet_blast", BulletBlast, false},
      {"click", Click, false},
      {"ratchet", Ratchet, false},
      {"coin_chime", CoinChime, false},
      {"special_ready", SpecialReady, false},
      {"level_up_fanfare", LevelUpFanfare, false},
      {"menu_music_loop", MenuMusic, true},
      {"battle_music_loop", BattleMusic, true},
      {"sniper_rifle", SniperRifle, false},
      {"smg_burst", SmgBurst, false},
      {"mg_rattle", MgRattle, false},
      {"shotgun_blast", ShotgunBlast, false},
      {"shotgun_pump", ShotgunPump, false},
      {"satchel_blast", SatchelBlast, false},
      {"medic_heal", MedicHeal, false},
      {"shield_clang", ShieldClang, false},
      {"flame_roar", FlameRoar, false},
      {"fuel_hiss", FuelHiss, false},
  };
  int failures = 0;
  for (auto& c : clips) {
    const std::string path = folder + "/" + c.name + ".wav";
    Buffer b = c.make();
    if (!c.loops) FadeOut(b);
    if (WriteWav(path, b)) {
      std::printf("%s  %.2f s\n", path.c_str(), static_cast<double>(b.size()) / kRate);
    } else {
      std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
