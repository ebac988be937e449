/*
 * Saves float audio as 16-bit PCM in three steps: Open writes a header with data size 0, Write
 * converts and appends samples, and Close goes back and rewrites the header with the real size.
 */
#include "engine/audio/wav_writer.h"

#include <algorithm>
#include <cmath>

namespace ls::engine {
namespace {
// Least significant byte first, as RIFF wants, whatever the host order: 0x01020304 is stored as 04
// 03 02 01.
void Put32(std::FILE* f, uint32_t v) {
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  std::fwrite(b, 1, 4, f);
}
void Put16(std::FILE* f, uint16_t v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
void WriteHeader(std::FILE* f, int rate, int channels, uint32_t dataBytes) {
  std::fwrite("RIFF", 1, 4, f);
  // 36 is the rest of the 44-byte header after this field. The header's length never varies, so
  // Close can write over it in place.
  Put32(f, 36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, static_cast<uint16_t>(channels));
  Put32(f, static_cast<uint32_t>(rate));
  Put32(f, static_cast<uint32_t>(rate * channels * 2));
  Put16(f, static_cast<uint16_t>(channels * 2));
  Put16(f, 16);
  std::fwrite("data", 1, 4, f);
  Put32(f, dataBytes);
}
}  // namespace

bool WavWriter::Open(const std::string& path, int sampleRate, int channels) {
  // Finishes a file still open from an earlier call.
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return false;
  channels_ = std::clamp(channels, 1, 2);
  frames_ = 0;
  rate_ = sampleRate;
  WriteHeader(file_, sampleRate, channels_, 0);
  return true;
}

void WavWriter::Write(const float* in, int frames) {
  if (!file_) return;
  const int per = static_cast<int>(sizeof(buffer_) / sizeof(buffer_[0])) / channels_;
  while (frames > 0) {
    const int n = std::min(frames, per);
    for (int i = 0; i < n * channels_; ++i) {
      const float s = std::isfinite(in[i]) ? std::clamp(in[i], -1.f, 1.f) : 0.f;
      // Full scale maps to 32767 on both sides, so -1 becomes -32767; a NaN or infinity has
      // already been turned into silence.
      buffer_[i] = static_cast<int16_t>(std::lround(s * 32767.f));
    }
    std::fwrite(buffer_, sizeof(int16_t), static_cast<size_t>(n * channels_), file_);
    in += n * channels_;
    frames -= n;
    frames_ += n;
  }
}

void WavWriter::Close() {
  if (!file_) return;
  std::fseek(file_, 0, SEEK_SET);
  WriteHeader(file_, rate_, channels_, static_cast<uint32_t>(frames_ * channels_ * 2));
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace ls::engine
