#pragma once
// Writes interleaved float stereo as a 16-bit PCM WAV file; the header's sizes are
// patched on Close, so a file cut short by a crash still opens (with a wrong length).
#include <cstdint>
#include <cstdio>
#include <string>

namespace ls::engine {

class WavWriter {
 public:
  WavWriter() = default;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;
  ~WavWriter() { Close(); }

  bool Open(const std::string& path, int sampleRate, int channels);
  // Samples are clamped to +-1 and rounded.
  void Write(const float* interleaved, int frames);
  void Close();
  bool isOpen() const { return file_ != nullptr; }
  int64_t framesWritten() const { return frames_; }

 private:
  std::FILE* file_ = nullptr;
  int channels_ = 2;
  int rate_ = 48000;
  int64_t frames_ = 0;
  int16_t buffer_[2048];
};

}  // namespace ls::engine
