// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/sentences/pauses/LevelTrack.h"

#include <algorithm>
#include <cmath>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace pauses {
namespace {

// Speech's loudness lives well below 4 kHz, so a low rate keeps the level true and the work small.
constexpr int kAnalysisRate = 8000;
constexpr int kWindowSamples = int(kAnalysisRate * kLevelWindowSeconds);

struct FormatCloser {
  void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct PacketFreer {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFreer {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct ResamplerFreer {
  void operator()(SwrContext* context) const { swr_free(&context); }
};

// Sums squares into 10 ms windows as mono samples arrive.
class WindowAccumulator {
 public:
  explicit WindowAccumulator(std::vector<float>& levels) : levels_(levels) {}

  void add(const float* samples, int count) {
    for (int i = 0; i < count; ++i) {
      sumOfSquares_ += double(samples[i]) * samples[i];
      if (++filled_ == kWindowSamples) flush();
    }
  }
  void finish() {
    if (filled_ > 0) flush();
  }

 private:
  void flush() {
    const double meanSquare = sumOfSquares_ / filled_;
    levels_.push_back(meanSquare > 0 ? std::max(kSilenceDb, float(10 * std::log10(meanSquare))) : kSilenceDb);
    sumOfSquares_ = 0;
    filled_ = 0;
  }

  std::vector<float>& levels_;
  double sumOfSquares_ = 0;
  int filled_ = 0;
};

std::string errorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Stops a slow open or read as soon as the caller gives up.
int interruptWhenStopped(void* opaque) { return static_cast<std::stop_token*>(opaque)->stop_requested() ? 1 : 0; }

class Decoder {
 public:
  Decoder(std::stop_token stop, const ProgressReport& progress) : stop_(std::move(stop)), progress_(progress) {}
  ~Decoder() { av_channel_layout_uninit(&inputLayout_); }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  LevelTrackResult run(const std::filesystem::path& media) {
    if (std::string error = open(media); !error.empty()) return fail(stop_.stop_requested() ? "cancelled" : error);
    LevelTrack track;
    // An estimate from the container's length saves regrowing the track.
    if (format_->duration > 0)
      track.levelsDb.reserve(size_t(double(format_->duration) / AV_TIME_BASE / kLevelWindowSeconds) + 16);
    WindowAccumulator windows(track.levelsDb);
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    if (!packet || !frame) return fail("out of memory");
    double lastReported = -1;
    while (av_read_frame(format_.get(), packet.get()) >= 0) {
      if (stop_.stop_requested()) return fail("cancelled");
      if (packet->stream_index == streamIndex_) {
        reportProgress(*packet, lastReported);
        if (avcodec_send_packet(codec_.get(), packet.get()) == 0) drain(*frame, windows);
      }
      av_packet_unref(packet.get());
    }
    if (stop_.stop_requested()) return fail("cancelled");
    avcodec_send_packet(codec_.get(), nullptr);
    drain(*frame, windows);
    convert(nullptr, 0, windows);  // what the resampler still holds
    windows.finish();
    if (track.levelsDb.empty()) return fail("no audio could be decoded");
    if (progress_) progress_(1.0);
    return {std::move(track), {}};
  }

 private:
  static LevelTrackResult fail(std::string error) { return {std::nullopt, std::move(error)}; }

  std::string open(const std::filesystem::path& media) {
    AVFormatContext* raw = avformat_alloc_context();
    if (!raw) return "out of memory";
    raw->interrupt_callback = {interruptWhenStopped, &stop_};
    if (const int code = avformat_open_input(&raw, media.c_str(), nullptr, nullptr); code < 0) return errorText(code);
    format_.reset(raw);
    if (const int code = avformat_find_stream_info(raw, nullptr); code < 0) return errorText(code);
    const AVCodec* codec = nullptr;
    streamIndex_ = av_find_best_stream(raw, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (streamIndex_ < 0 || !codec) return "the file has no audio";
    // Only the audio is needed; the demuxer can then skip the other streams' packets cheaply.
    for (unsigned i = 0; i < raw->nb_streams; ++i) {
      if (int(i) != streamIndex_) raw->streams[i]->discard = AVDISCARD_ALL;
    }
    codec_.reset(avcodec_alloc_context3(codec));
    if (!codec_) return "out of memory";
    AVStream* stream = raw->streams[streamIndex_];
    if (const int code = avcodec_parameters_to_context(codec_.get(), stream->codecpar); code < 0)
      return errorText(code);
    if (const int code = avcodec_open2(codec_.get(), codec, nullptr); code < 0) return errorText(code);
    timeBase_ = av_q2d(stream->time_base);
    length_ = raw->duration > 0 ? double(raw->duration) / AV_TIME_BASE : 0;
    return {};
  }

  // The resampler is made for the first frame's layout and rate and remade if a stream changes
  // them mid-way (radio recordings do).
  bool prepareResampler(const AVFrame& frame) {
    if (resampler_ && frame.sample_rate == inputRate_ && frame.format == inputFormat_ &&
        av_channel_layout_compare(&frame.ch_layout, &inputLayout_) == 0) {
      return true;
    }
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    // This version of swresample takes the layouts by non-const pointer.
    AVChannelLayout input{};
    if (av_channel_layout_copy(&input, &frame.ch_layout) < 0) return false;
    SwrContext* raw = nullptr;
    const int made = swr_alloc_set_opts2(&raw, &mono, AV_SAMPLE_FMT_FLT, kAnalysisRate, &input,
                                         AVSampleFormat(frame.format), frame.sample_rate, 0, nullptr);
    av_channel_layout_uninit(&input);
    if (made < 0 || swr_init(raw) < 0) {
      swr_free(&raw);
      resampler_.reset();
      return false;
    }
    resampler_.reset(raw);
    inputRate_ = frame.sample_rate;
    inputFormat_ = frame.format;
    av_channel_layout_uninit(&inputLayout_);
    av_channel_layout_copy(&inputLayout_, &frame.ch_layout);
    return true;
  }

  void drain(AVFrame& frame, WindowAccumulator& windows) {
    while (avcodec_receive_frame(codec_.get(), &frame) == 0) {
      if (prepareResampler(frame)) convert(const_cast<const uint8_t**>(frame.extended_data), frame.nb_samples, windows);
      av_frame_unref(&frame);
    }
  }

  void convert(const uint8_t** input, int count, WindowAccumulator& windows) {
    if (!resampler_) return;
    const int room = swr_get_out_samples(resampler_.get(), count);
    if (room <= 0) return;
    if (int(mono_.size()) < room) mono_.resize(size_t(room));
    uint8_t* output = reinterpret_cast<uint8_t*>(mono_.data());
    const int made = swr_convert(resampler_.get(), &output, room, input, count);
    if (made > 0) windows.add(mono_.data(), made);
  }

  void reportProgress(const AVPacket& packet, double& lastReported) {
    if (!progress_ || length_ <= 0 || packet.pts == AV_NOPTS_VALUE) return;
    const double fraction = std::clamp(double(packet.pts) * timeBase_ / length_, 0.0, 1.0);
    if (fraction - lastReported < 0.01) return;
    lastReported = fraction;
    progress_(fraction);
  }

  std::stop_token stop_;
  const ProgressReport& progress_;
  std::unique_ptr<AVFormatContext, FormatCloser> format_;
  std::unique_ptr<AVCodecContext, CodecFreer> codec_;
  std::unique_ptr<SwrContext, ResamplerFreer> resampler_;
  AVChannelLayout inputLayout_{};
  int inputRate_ = 0;
  int inputFormat_ = -1;
  int streamIndex_ = -1;
  double timeBase_ = 0;
  double length_ = 0;
  std::vector<float> mono_;
};

}  // namespace

LevelTrackResult readLevelTrack(const std::filesystem::path& media, std::stop_token stop,
                                const ProgressReport& progress) {
  return Decoder(std::move(stop), progress).run(media);
}

}  // namespace pauses
