#include "platform/sound/SoundDecoder.h"

#include "platform/sound/FfmpegLibrary.h"

#include <algorithm>
#include <mutex>
#include <system_error>

namespace bc::platform {
namespace {

// Set by DecodeSoundFile before anything else here runs.
const FfmpegFunctions* ff = nullptr;

// Local files only: a file that names other files or addresses (playlists,
// concatenation lists) must not make the decoder open them.
constexpr const char* kProtocols = "file";
constexpr const char* kDemuxers = "asf,wav,w64,mp3,ogg,flac,aiff,au,mov,matroska";
// A stream of packets that all fail to decode is not sound; stop reading it.
constexpr int kMaxFailedPacketsInARow = 64;

std::string FfmpegText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    ff->av_strerror(code, text, sizeof text);
    return text;
}

void QuietenLibraryLog()
{
    // Problems are reported in our own words; the library's chatter about a
    // damaged file would only repeat them on standard error.
    static std::once_flag once;
    std::call_once(once, [] { ff->av_log_set_level(AV_LOG_QUIET); });
}

struct FormatCloser {
    void operator()(AVFormatContext* context) const { ff->avformat_close_input(&context); }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { ff->avcodec_free_context(&context); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { ff->av_packet_free(&packet); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { ff->av_frame_free(&frame); }
};
struct ResamplerFreer {
    void operator()(SwrContext* context) const { ff->swr_free(&context); }
};

// Sample rates of real sound files, from telephone speech to studio masters.
constexpr int kMinInputRate = 1000;
constexpr int kMaxInputRate = 768000;

// Converts decoded frames of any layout, sample format and rate into the
// mixer's format, re-creating the converter when a stream changes its format
// part way.
class PcmWriter {
public:
    PcmWriter(SoundPcm& pcm, std::size_t maxFrames) : m_pcm(pcm), m_maxFrames(maxFrames) { }
    ~PcmWriter() { ff->av_channel_layout_uninit(&m_inLayout); }

    bool Full() const { return m_pcm.FrameCount() >= m_maxFrames; }

    void Write(const AVFrame& frame)
    {
        if (Full() || frame.nb_samples <= 0 || frame.ch_layout.nb_channels <= 0)
            return;
        // The converter's filters grow with the ratio of the rates: a file that
        // claims some absurd rate would have it ask for gigabytes.
        if (frame.sample_rate < kMinInputRate || frame.sample_rate > kMaxInputRate)
            return;
        if (!Matches(frame) && !Reopen(frame))
            return;
        Convert(const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples);
    }

    // Takes out what the converter still holds back.
    void Finish()
    {
        if (m_resampler)
            Convert(nullptr, 0);
    }

private:
    bool Matches(const AVFrame& frame) const
    {
        return m_resampler && frame.format == m_inFormat && frame.sample_rate == m_inRate
            && ff->av_channel_layout_compare(&frame.ch_layout, &m_inLayout) == 0;
    }

    bool Reopen(const AVFrame& frame)
    {
        Finish();
        m_resampler.reset();
        ff->av_channel_layout_uninit(&m_inLayout);
        if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            ff->av_channel_layout_default(&m_inLayout, frame.ch_layout.nb_channels);
        else if (ff->av_channel_layout_copy(&m_inLayout, &frame.ch_layout) < 0)
            return false;
        m_inFormat = frame.format;
        m_inRate = frame.sample_rate;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        SwrContext* resampler = nullptr;
        if (ff->swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, kMixRate, &m_inLayout,
                static_cast<AVSampleFormat>(m_inFormat), m_inRate, 0, nullptr) < 0)
            return false;
        m_resampler.reset(resampler);
        if (ff->swr_init(resampler) < 0) {
            m_resampler.reset();
            return false;
        }
        return true;
    }

    void Convert(const std::uint8_t** input, int inputFrames)
    {
        int room = ff->swr_get_out_samples(m_resampler.get(), inputFrames);
        if (room <= 0)
            return;
        std::size_t left = m_maxFrames - std::min(m_maxFrames, m_pcm.FrameCount());
        std::size_t frames = std::min<std::size_t>(static_cast<std::size_t>(room), left);
        if (frames == 0)
            return;
        std::size_t start = m_pcm.samples.size();
        m_pcm.samples.resize(start + frames * kMixChannels);
        auto* out = reinterpret_cast<std::uint8_t*>(m_pcm.samples.data() + start);
        int written = ff->swr_convert(m_resampler.get(), &out, static_cast<int>(frames), input, inputFrames);
        m_pcm.samples.resize(start + static_cast<std::size_t>(std::max(written, 0)) * kMixChannels);
    }

    SoundPcm& m_pcm;
    std::size_t m_maxFrames;
    std::unique_ptr<SwrContext, ResamplerFreer> m_resampler;
    AVChannelLayout m_inLayout {};
    int m_inFormat = -1;
    int m_inRate = 0;
};

std::string Describe(const std::filesystem::path& path, const std::string& problem)
{
    return "The sound file \"" + path.string() + "\" cannot be played: " + problem + ".";
}

} // namespace

DecodedSound DecodeSoundFile(const std::filesystem::path& realPath, const DecodeLimits& limits)
{
    std::string libraryError;
    ff = Ffmpeg(libraryError);
    if (!ff)
        return { nullptr, Describe(realPath, libraryError) };
    QuietenLibraryLog();
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(realPath, ignored))
        return { nullptr, Describe(realPath, "the file was not found") };

    AVDictionary* options = nullptr;
    ff->av_dict_set(&options, "protocol_whitelist", kProtocols, 0);
    ff->av_dict_set(&options, "format_whitelist", kDemuxers, 0);
    AVFormatContext* rawFormat = nullptr;
    // "file:" keeps a name that looks like an address or a protocol a plain file name.
    int status = ff->avformat_open_input(&rawFormat, ("file:" + realPath.string()).c_str(), nullptr, &options);
    ff->av_dict_free(&options);
    if (status < 0)
        return { nullptr, Describe(realPath, "it is not in a sound format that can be read (" + FfmpegText(status) + ")") };
    std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);

    if ((status = ff->avformat_find_stream_info(format.get(), nullptr)) < 0)
        return { nullptr, Describe(realPath, "its contents cannot be read (" + FfmpegText(status) + ")") };
    const AVCodec* codec = nullptr;
    int streamIndex = ff->av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (streamIndex == AVERROR_DECODER_NOT_FOUND || (streamIndex >= 0 && !codec))
        return { nullptr, Describe(realPath, "its sound is in a format that is not supported") };
    if (streamIndex < 0)
        return { nullptr, Describe(realPath, "it contains no sound") };

    std::unique_ptr<AVCodecContext, CodecFreer> decoder(ff->avcodec_alloc_context3(codec));
    if (!decoder || ff->avcodec_parameters_to_context(decoder.get(), format->streams[streamIndex]->codecpar) < 0
        || (status = ff->avcodec_open2(decoder.get(), codec, nullptr)) < 0)
        return { nullptr, Describe(realPath, "its sound cannot be decoded") };

    auto pcm = std::make_shared<SoundPcm>();
    double maxSeconds = std::max(0.0, limits.maxSeconds);
    PcmWriter writer(*pcm, static_cast<std::size_t>(maxSeconds * kMixRate));
    std::unique_ptr<AVPacket, PacketFreer> packet(ff->av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(ff->av_frame_alloc());
    if (!packet || !frame)
        return { nullptr, Describe(realPath, "there is not enough memory") };

    auto drainFrames = [&] {
        while (ff->avcodec_receive_frame(decoder.get(), frame.get()) >= 0) {
            writer.Write(*frame);
            ff->av_frame_unref(frame.get());
        }
    };
    int failedInARow = 0;
    // A read error other than the end is a file that breaks off: keep what decoded.
    while (!writer.Full() && failedInARow < kMaxFailedPacketsInARow && ff->av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == streamIndex) {
            status = ff->avcodec_send_packet(decoder.get(), packet.get());
            failedInARow = status < 0 && status != AVERROR(EAGAIN) ? failedInARow + 1 : 0;
            drainFrames();
        }
        ff->av_packet_unref(packet.get());
    }
    if (!writer.Full()) {
        ff->avcodec_send_packet(decoder.get(), nullptr);
        drainFrames();
        writer.Finish();
    }

    if (pcm->FrameCount() == 0)
        return { nullptr, Describe(realPath, "no sound in it could be decoded") };
    pcm->samples.shrink_to_fit();
    return { std::move(pcm), {} };
}

} // namespace bc::platform
