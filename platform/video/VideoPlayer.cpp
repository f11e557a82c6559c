// FFmpeg behind the video player. The demuxer is forced to MP4 and the whitelists keep
// FFmpeg from opening anything but a local file or probing other formats and codecs, so a
// hostile download reaches only the parsers we chose. Decoding runs on the main thread,
// a frame at a time as the clock passes its time stamp.
#include "platform/video/VideoPlayer.h"

#include "platform/audio/AudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

constexpr const char* kFormats = "mov,mp4,m4a,3gp,3g2,mj2";
// These are decoder names, not codec ids: mp3 and mp3float are two decoders for the one id
// AV_CODEC_ID_MP3. An id accepted below also needs its decoder's name here, or avcodec_open2
// refuses it.
constexpr const char* kCodecs = "h264,mpeg4,aac,mp3,mp3float";
// Catch-up limit: a long frame (a hitch) skips ahead rather than decoding for ever.
constexpr int kMaxFramesPerUpdate = 8;

bool allowedVideoCodec(AVCodecID id) {
    return id == AV_CODEC_ID_H264 || id == AV_CODEC_ID_MPEG4;
}
bool allowedAudioCodec(AVCodecID id) {
    return id == AV_CODEC_ID_AAC || id == AV_CODEC_ID_MP3;
}

std::string averror(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Returns an opened context that the caller must free, or null with the reason in `error`.
AVCodecContext* openDecoder(const AVStream& stream, std::string& error) {
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!codec) {
        error = "no decoder for the stream";
        return nullptr;
    }
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context) {
        error = "out of memory";
        return nullptr;
    }
    AVDictionary* options = nullptr;
    // Bounds the picture area the decoder accepts, whatever size the container states. The cast
    // comes first so that the product is computed in 64 bits.
    av_dict_set_int(&options, "max_pixels",
                    static_cast<int64_t>(VideoPlayer::MaxFrameSide) * VideoPlayer::MaxFrameSide, 0);
    av_dict_set(&options, "threads", "1", 0);
    av_dict_set(&options, "codec_whitelist", kCodecs, 0);
    int result = avcodec_parameters_to_context(context, stream.codecpar);
    if (result >= 0) result = avcodec_open2(context, codec, &options);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed on success and
    // failure alike.
    av_dict_free(&options);
    if (result < 0) {
        error = "cannot open the decoder: " + averror(result);
        avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

} // namespace

// Owns every FFmpeg object of one open file. The pointers start null and the free functions accept
// null, so prepare() can give up at any step and simply drop the whole.
struct VideoPlayer::Decoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    AVFrame* audioFrame = nullptr;
    // -1 means no such stream; no packet carries that index, so a silent video never enters the
    // audio branch.
    int videoStream = -1;
    int audioStream = -1;
    // Seconds per time stamp unit: at 1/90000, a stamp of 3000 is 0.033 seconds.
    double timeBase = 0;
    double frameDuration = 1.0 / 30;
    // Set when no more packets can be read; the decoder may still hold pictures, which
    // showNextFrame() then drains.
    bool demuxEnded = false;
    bool videoEnded = false;
    std::vector<std::uint8_t> rgba;
    std::vector<std::int16_t> samples;

    ~Decoder() {
        av_frame_free(&frame);
        av_frame_free(&audioFrame);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        sws_freeContext(scaler);
        swr_free(&resampler);
        avformat_close_input(&format);
    }
};

VideoPlayer::VideoPlayer() : Component(TickUpdate) {}
// Defined here because destroying the decoder needs the complete Decoder type.
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::onDestroy() {
    m_playing = false;
    m_decoder.reset();
}

// Destroys the decoder, so a caller holding a reference to it must return without touching it
// again.
bool VideoPlayer::fail(std::string why) {
    m_failed = true;
    m_prepared = false;
    m_playing = false;
    m_error = std::move(why);
    m_decoder.reset();
    Log::warning("VideoPlayer - cannot play " + m_url.string() + ": " + m_error);
    return false;
}

// Starts afresh on each call and ends either prepared, with the first picture in the texture, or
// failed, with the reason in m_error.
void VideoPlayer::prepare() {
    m_decoder = std::make_unique<Decoder>();
    m_prepared = m_failed = m_playing = false;
    m_error.clear();
    m_clock = 0;
    m_frame = -1;
    m_frameCount = 0;
    m_nextFrameTime = 0;
    m_texture.reset();
    Decoder& d = *m_decoder;

    // The file itself, never what a link planted in the data folder points to.
    std::error_code ec;
    // symlink_status does not follow links, so a link exists but is not a regular file and is
    // turned away by the second check.
    const std::filesystem::file_status status = std::filesystem::symlink_status(m_url, ec);
    if (!std::filesystem::exists(status)) {
        fail("no such file");
        return;
    }
    if (!std::filesystem::is_regular_file(status)) {
        fail("not a regular file");
        return;
    }
    d.format = avformat_alloc_context();
    if (!d.format) {
        fail("out of memory");
        return;
    }
    AVDictionary* options = nullptr;
    // The options must be in place before the open, because the file's header is already parsed
    // there.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", kFormats, 0);
    av_dict_set(&options, "codec_whitelist", kCodecs, 0);
    av_dict_set(&options, "probesize", "1048576", 0);
    av_dict_set(&options, "max_streams", "16", 0);
    const AVInputFormat* mp4 = av_find_input_format("mp4");
    // The explicit protocol keeps a colon in the path from being read as the end of a protocol
    // name.
    const std::string path = "file:" + m_url.string();
    int result = avformat_open_input(&d.format, path.c_str(), mp4, &options);
    av_dict_free(&options);
    if (result < 0) {
        d.format = nullptr; // freed by the failed open
        fail("not a readable MP4 file: " + averror(result));
        return;
    }
    // Counted in units of AV_TIME_BASE, so the search for stream information covers at most 5
    // seconds of media.
    d.format->max_analyze_duration = 5 * AV_TIME_BASE;
    if ((result = avformat_find_stream_info(d.format, nullptr)) < 0) {
        fail("no stream information: " + averror(result));
        return;
    }
    d.videoStream = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (d.videoStream < 0) {
        fail("no video stream");
        return;
    }
    AVStream& stream = *d.format->streams[d.videoStream];
    // Checked before opening a decoder, so the error can name the codec.
    if (!allowedVideoCodec(stream.codecpar->codec_id)) {
        fail(std::string("video codec not accepted: ") + avcodec_get_name(stream.codecpar->codec_id));
        return;
    }
    const int w = stream.codecpar->width, h = stream.codecpar->height;
    if (w <= 0 || h <= 0 || w > m_maxFrameSide || h > m_maxFrameSide) {
        fail("frame size not accepted (" + std::to_string(w) + "x" + std::to_string(h) + ", at most " +
             std::to_string(m_maxFrameSide) + " a side)");
        return;
    }
    std::string error;
    if (!(d.video = openDecoder(stream, error))) {
        fail(error);
        return;
    }
    d.timeBase = av_q2d(stream.time_base);
    // The average rate is preferred. A rate outside 0.5 to 240 is ignored and the default of 1/30
    // second stays; 30000/1001 gives about 0.0334 seconds a frame.
    AVRational rate = stream.avg_frame_rate.num > 0 ? stream.avg_frame_rate : stream.r_frame_rate;
    if (rate.num > 0 && rate.den > 0 && av_q2d(rate) > 0.5 && av_q2d(rate) < 240)
        d.frameDuration = 1 / av_q2d(rate);
    // Without a stored count it is estimated from the duration: 900000 units of 1/90000 second are
    // 10 seconds, or 300 frames at 30 a second. update() replaces it with the real count at the
    // end.
    if (stream.nb_frames > 0)
        m_frameCount = static_cast<std::uint64_t>(stream.nb_frames);
    else if (stream.duration > 0 && d.timeBase > 0)
        m_frameCount = static_cast<std::uint64_t>(
            std::llround(static_cast<double>(stream.duration) * d.timeBase / d.frameDuration));

    // Track 0: the first audio stream. Sound is optional; a video whose sound cannot play is silent.
    for (unsigned i = 0; i < d.format->nb_streams; ++i) {
        if (d.format->streams[i]->codecpar->codec_type != AVMEDIA_TYPE_AUDIO) continue;
        AVStream& audio = *d.format->streams[i];
        // Only the first audio stream is considered; if it is not accepted, later ones are not
        // tried.
        if (!allowedAudioCodec(audio.codecpar->codec_id)) break;
        if (!(d.audio = openDecoder(audio, error))) {
            Log::warning("VideoPlayer - " + m_url.string() + " plays without sound: " + error);
            break;
        }
        // Whatever the file holds is converted to interleaved 16-bit stereo at the output's rate,
        // so the queue receives a single format.
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        if (swr_alloc_set_opts2(&d.resampler, &stereo, AV_SAMPLE_FMT_S16, AudioOutput::SampleRate,
                                &d.audio->ch_layout, d.audio->sample_fmt, d.audio->sample_rate, 0,
                                nullptr) < 0 ||
            swr_init(d.resampler) < 0) {
            Log::warning("VideoPlayer - " + m_url.string() + " plays without sound: no resampler");
            swr_free(&d.resampler);
            avcodec_free_context(&d.audio);
            break;
        }
        // Set last, once decoder and resampler both work; showNextFrame() relies on this when it
        // uses the resampler.
        d.audioStream = static_cast<int>(i);
        break;
    }
    d.packet = av_packet_alloc();
    d.frame = av_frame_alloc();
    d.audioFrame = av_frame_alloc();
    if (!d.packet || !d.frame || !d.audioFrame) {
        fail("out of memory");
        return;
    }
    // Must exist before the first decode, since showNextFrame() takes the expected frame size from
    // it.
    m_texture = std::make_shared<Texture>(w, h, Color32{0, 0, 0, 255});
    m_texture->setName(m_url.stem().string());
    // The first frame proves the file decodes; it stays on show until play() starts the clock.
    if (!showNextFrame()) {
        // showNextFrame() may have called fail() itself; its more exact reason is kept.
        if (!m_failed) fail("no frame could be decoded");
        m_texture.reset();
        return;
    }
    // Decoding raised the index to 0, but no frame counts as played until play() sets it.
    m_frame = -1;
    m_prepared = true;
}

// Decodes the next picture into the texture; false at the end of the stream or on failure.
bool VideoPlayer::showNextFrame() {
    Decoder& d = *m_decoder;
    // The decoder is asked for a picture first and fed a packet only when it wants more, as one
    // packet may yield no picture or several. Audio packets met on the way are decoded and queued
    // at once.
    for (;;) {
        int result = avcodec_receive_frame(d.video, d.frame);
        if (result == 0) break;
        if (result == AVERROR_EOF) {
            d.videoEnded = true;
            return false;
        }
        if (result != AVERROR(EAGAIN)) {
            Log::warning("VideoPlayer - decoding " + m_url.string() + " stopped: " + averror(result));
            d.videoEnded = true;
            return false;
        }
        if (d.demuxEnded) {
            // A null packet tells the decoder that the input is over; it then hands out its
            // remaining pictures and finally reports the end.
            avcodec_send_packet(d.video, nullptr);
            continue;
        }
        result = av_read_frame(d.format, d.packet);
        // A read error is treated like the end of the file, so pictures already in the decoder are
        // still shown.
        if (result < 0) {
            d.demuxEnded = true;
            continue;
        }
        if (d.packet->stream_index == d.videoStream) {
            // A damaged packet is skipped; the decoder goes on with the next one.
            avcodec_send_packet(d.video, d.packet);
        } else if (d.packet->stream_index == d.audioStream && d.audio) {
            if (avcodec_send_packet(d.audio, d.packet) == 0) {
                while (avcodec_receive_frame(d.audio, d.audioFrame) == 0) {
                    // This is an upper bound used to size the buffer; swr_convert returns the real
                    // number of samples per channel, and only that many are queued.
                    const int outCount = swr_get_out_samples(d.resampler, d.audioFrame->nb_samples);
                    if (outCount <= 0) continue;
                    d.samples.resize(static_cast<size_t>(outCount) * AudioOutput::Channels);
                    auto* out = reinterpret_cast<std::uint8_t*>(d.samples.data());
                    const int got = swr_convert(d.resampler, &out, outCount,
                                                const_cast<const std::uint8_t**>(d.audioFrame->extended_data),
                                                d.audioFrame->nb_samples);
                    // Looked up for each frame, as the output can be missing; the samples are then
                    // dropped and the picture goes on.
                    AudioOutput* output = m_audioOutput.get();
                    if (got > 0 && output && m_audioEnabled)
                        output->queue({d.samples.data(), static_cast<size_t>(got) * AudioOutput::Channels});
                }
            }
        }
        // av_read_frame hands out a new reference each time, so the packet is released whichever
        // stream it belongs to.
        av_packet_unref(d.packet);
    }
    const int w = m_texture->width(), h = m_texture->height();
    if (d.frame->width != w || d.frame->height != h) {
        Log::warning("VideoPlayer - " + m_url.string() + " changed its frame size; the rest is not shown");
        av_frame_unref(d.frame);
        d.videoEnded = true;
        return false;
    }
    // The context is reused while size and pixel format stay the same. Source and target sizes are
    // equal, so this converts the format without resizing.
    d.scaler = sws_getCachedContext(d.scaler, w, h, static_cast<AVPixelFormat>(d.frame->format), w, h,
                                    AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!d.scaler) {
        // Released before fail(), which destroys the decoder and the frame with it.
        av_frame_unref(d.frame);
        fail("unsupported pixel format");
        return false;
    }
    // swscale's vector code writes whole blocks: rows aligned to 64 bytes and a tail to spare.
    const size_t stride = (static_cast<size_t>(w) * 4 + 63) / 64 * 64;
    d.rgba.resize(stride * static_cast<size_t>(h) + 64);
    std::uint8_t* planes[4] = {d.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {static_cast<int>(stride), 0, 0, 0};
    sws_scale(d.scaler, d.frame->data, d.frame->linesize, 0, h, planes, strides);
    // Read before the unref, which resets the frame's fields.
    const std::int64_t pts = d.frame->best_effort_timestamp;
    av_frame_unref(d.frame);
    // Files store the top row first; textures keep the bottom row first.
    for (int y = 0; y < h; ++y) {
        // With a height of 3, texture row 0 is read from file row 2.
        const std::uint8_t* row = d.rgba.data() + static_cast<size_t>(h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = row + static_cast<size_t>(x) * 4;
            m_texture->setPixel32(x, y, {p[0], p[1], p[2], 255});
        }
    }
    m_texture->apply();
    ++m_frame;
    const double shown = pts != AV_NOPTS_VALUE && d.timeBase > 0
                             ? static_cast<double>(pts) * d.timeBase
                             : static_cast<double>(m_frame) * d.frameDuration;
    // When the next picture is due. The larger of time stamp and frame count is taken, so a stamp
    // that jumps back cannot cause a rush: frame 3 at 30 a second gives 0.1 + 0.033 even if its
    // stamp says 0.
    m_nextFrameTime = std::max(shown, static_cast<double>(m_frame) * d.frameDuration) + d.frameDuration;
    return true;
}

// Does nothing unless prepare() succeeded, or while already playing.
void VideoPlayer::play() {
    if (!m_prepared || m_playing) return;
    m_playing = true;
    m_clock = 0;
    // The frame decoded at preparation is frame 0.
    m_frame = 0;
    // Frame 0 is already in the texture, so the next one is due a full frame later.
    m_nextFrameTime = m_decoder->frameDuration;
    if (AudioOutput* output = m_audioOutput.get(); output && m_audioEnabled) output->play();
}

// Decoder and texture are left alone, so the current picture stays. The output is stopped even if
// audio was disabled in the meantime.
void VideoPlayer::stop() {
    m_playing = false;
    if (AudioOutput* output = m_audioOutput.get()) output->stop();
}

void VideoPlayer::update() {
    if (!m_playing || !m_decoder) return;
    m_clock += static_cast<double>(engine().time().deltaTime);
    // At 30 frames a second, a step of 0.1 seconds shows about 3 frames; one of 0.5 seconds would
    // need 15 and stops at 8.
    for (int shown = 0; shown < kMaxFramesPerUpdate && m_clock >= m_nextFrameTime; ++shown) {
        if (!showNextFrame()) {
            // The end: the count is now exact, and the last frame stays on show.
            if (m_failed) return;
            // m_frame is the index of the last picture shown, so the count is one more.
            m_frameCount = static_cast<std::uint64_t>(std::max<std::int64_t>(m_frame + 1, 0));
            stop();
            return;
        }
    }
    if (m_clock >= m_nextFrameTime) m_clock = m_nextFrameTime; // skipped ahead: no backlog
}

} // namespace platform
