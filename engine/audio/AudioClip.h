#pragma once
// A sound clip of content/sounds: its file and what its WAV header says
// (length, rate, channels). Both audio backends take a clip's length from
// here, so a clip plays for the same time with or without a sound device.
#include <memory>
#include <string>

namespace engine {

class AudioClip {
 public:
  // content/sounds/NAME.wav, read once per process; nullptr, with one Error
  // naming the file, when it is missing or not a WAV file.
  static std::shared_ptr<const AudioClip> Find(const std::string& name);
  // Reads the header of the WAV file at `path`; throws LoadError naming it.
  static AudioClip ReadHeader(const std::string& path, std::string name = "");

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  float length() const { return length_; }  // seconds
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  int bitsPerSample() const { return bitsPerSample_; }

 private:
  std::string name_, path_;
  float length_ = 0;
  int sampleRate_ = 0, channels_ = 0, bitsPerSample_ = 0;
};

}  // namespace engine
