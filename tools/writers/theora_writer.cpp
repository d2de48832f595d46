/*
 * Encodes solid-colour frames to Theora pages, makes the tone's Vorbis pages, and interleaves both
 * into one Ogg file. EncodeTheora checks the description first, then keeps every page as a timed
 * copy in memory, so that ordering and deliberate damage are plain operations on lists of pages.
 * Time 0.0 marks header pages, and the merge depends on that. The output string is filled only
 * after the last step that can fail, so a false result leaves it empty.
 */
#include "tools/writers/theora_writer.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <memory>

#include "tools/writers/ogg_writer.h"

namespace tools {
namespace {

// The Vorbis writer's stream has a serial number of its own.
constexpr int kTheoraSerial = 0x7117;
constexpr int kToneRate = 22050;
// The encoder's best quality keeps solid colours within a step or two.
constexpr int kQuality = 63;
// The low 6 bits of a Theora granule position count the frames since the last key frame, which
// limits the key frame interval to 64.
constexpr int kGranuleShift = 6;
constexpr int kMaxKeyframeInterval = 1 << kGranuleShift;
// The header_type byte of a page header and its beginning-of-stream bit.
constexpr size_t kHeaderTypeByte = 5;
constexpr unsigned char kBosFlag = 0x02;

struct OggPageBytes {
  std::string header;
  std::string body;
  double time = 0.0;  // the end of what the page holds, in seconds
};

// Copies the bytes, because an ogg_page only points into memory of the stream or sync state, which
// later libogg calls reuse.
OggPageBytes BytesOf(const ogg_page& page, double time) {
  return {std::string(reinterpret_cast<const char*>(page.header), page.header_len),
          std::string(reinterpret_cast<const char*>(page.body), page.body_len), time};
}

struct EncoderDeleter {
  void operator()(th_enc_ctx* encoder) const { th_encode_free(encoder); }
};

// Rounds up to a multiple of 16, the size of a Theora macroblock: 100 gives 115 & ~15 = 112, and
// 96 stays 96.
int Coded(int side) { return (side + 15) & ~15; }

// The Theora stream: its three header pages, then one page a frame.
bool EncodeVideoPages(const VideoDescription& video, std::vector<OggPageBytes>& headers,
                      std::vector<OggPageBytes>& frames, std::string& error) {
  th_info info;
  th_info_init(&info);
  info.frame_width = static_cast<ogg_uint32_t>(Coded(video.width));
  info.frame_height = static_cast<ogg_uint32_t>(Coded(video.height));
  info.pic_width = static_cast<ogg_uint32_t>(video.width);
  info.pic_height = static_cast<ogg_uint32_t>(video.height);
  info.pic_x = 0;
  info.pic_y = 0;
  info.fps_numerator = video.fpsNumerator;
  info.fps_denominator = video.fpsDenominator;
  info.aspect_numerator = 1;
  info.aspect_denominator = 1;
  info.colorspace = TH_CS_UNSPECIFIED;
  info.pixel_fmt = video.chroma == ChromaFormat::k444   ? TH_PF_444
                   : video.chroma == ChromaFormat::k422 ? TH_PF_422
                                                        : TH_PF_420;
  info.target_bitrate = 0;
  info.quality = kQuality;
  info.keyframe_granule_shift = kGranuleShift;
  const std::unique_ptr<th_enc_ctx, EncoderDeleter> encoder(th_encode_alloc(&info));
  th_info_clear(&info);
  if (!encoder) {
    error = "the Theora encoder refused " + std::to_string(video.width) + "x" +
            std::to_string(video.height) + " at " + std::to_string(video.fpsNumerator) + "/" +
            std::to_string(video.fpsDenominator) + " frames per second";
    return false;
  }
  // The control call takes a non-const pointer, so the value goes through a local copy.
  int interval = video.keyframeInterval;
  th_encode_ctl(encoder.get(), TH_ENCCTL_SET_KEYFRAME_FREQUENCY_FORCE, &interval, sizeof interval);

  ogg_stream_state stream;
  ogg_stream_init(&stream, kTheoraSerial);
  ogg_packet packet;
  ogg_page page;
  th_comment comment;
  th_comment_init(&comment);
  // The headers must all be drawn before the first frame goes in. Flushing after each packet
  // closes its page at once; otherwise libogg would gather several packets on a page.
  while (th_encode_flushheader(encoder.get(), &comment, &packet) > 0) {
    ogg_stream_packetin(&stream, &packet);
    while (ogg_stream_flush(&stream, &page) != 0) headers.push_back(BytesOf(page, 0.0));
  }
  th_comment_clear(&comment);

  // The planes cover the coded frame, not just the picture. A 100x50 picture is coded as 112x64,
  // so its chroma planes are 56x32 for 4:2:0, 56x64 for 4:2:2 and 112x64 for 4:4:4.
  const int lumaWidth = Coded(video.width);
  const int lumaHeight = Coded(video.height);
  const int chromaWidth = video.chroma == ChromaFormat::k444 ? lumaWidth : lumaWidth / 2;
  const int chromaHeight = video.chroma == ChromaFormat::k420 ? lumaHeight / 2 : lumaHeight;
  std::vector<unsigned char> planes[3];
  bool encoded = true;
  for (size_t f = 0; f < video.frames.size() && encoded; ++f) {
    const VideoColour& colour = video.frames[f];
    planes[0].assign(static_cast<size_t>(lumaWidth) * lumaHeight, colour.y);
    planes[1].assign(static_cast<size_t>(chromaWidth) * chromaHeight, colour.cb);
    planes[2].assign(static_cast<size_t>(chromaWidth) * chromaHeight, colour.cr);
    th_ycbcr_buffer buffer;
    // Width, height, stride, data: the rows are packed, so the stride equals the width.
    buffer[0] = {lumaWidth, lumaHeight, lumaWidth, planes[0].data()};
    buffer[1] = {chromaWidth, chromaHeight, chromaWidth, planes[1].data()};
    buffer[2] = {chromaWidth, chromaHeight, chromaWidth, planes[2].data()};
    if (th_encode_ycbcr_in(encoder.get(), buffer) != 0) {
      error = "the Theora encoder refused frame " + std::to_string(f + 1);
      encoded = false;
      // Leaves the loop instead of returning, so that the stream state is still cleared below.
      break;
    }
    // Tells the encoder that no frame follows, so that it marks the final packet as the end of the
    // stream.
    const int last = f + 1 == video.frames.size() ? 1 : 0;
    while (th_encode_packetout(encoder.get(), last, &packet) > 0) {
      // The time at which the frame ends: at 25 frames per second the first has 0.04, so no frame
      // page shares the headers' 0.0.
      const double time = th_granule_time(encoder.get(), packet.granulepos);
      ogg_stream_packetin(&stream, &packet);
      while (ogg_stream_flush(&stream, &page) != 0) frames.push_back(BytesOf(page, time));
    }
  }
  ogg_stream_clear(&stream);
  return encoded;
}

// The Vorbis writer's file, cut back into pages.
std::vector<OggPageBytes> ToneStreamPages(double frequency, double seconds) {
  const std::string file = MakeSineOgg(frequency, seconds, 1, kToneRate);
  std::vector<OggPageBytes> pages;
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  // The buffer belongs to the sync state; libogg sees the copied bytes only after ogg_sync_wrote
  // reports their count.
  char* room = ogg_sync_buffer(&sync, static_cast<long>(file.size()));
  std::copy(file.begin(), file.end(), room);
  ogg_sync_wrote(&sync, static_cast<long>(file.size()));
  ogg_page page;
  while (ogg_sync_pageout(&sync, &page) == 1) {
    const ogg_int64_t granule = ogg_page_granulepos(&page);
    // A Vorbis granule position counts samples, so 22050 is 1.0 second. Header pages have position
    // 0 and stay at 0.0.
    pages.push_back(BytesOf(page, granule > 0 ? static_cast<double>(granule) / kToneRate : 0.0));
  }
  ogg_sync_clear(&sync);
  return pages;
}

void Append(std::string& out, const OggPageBytes& page) {
  out += page.header;
  out += page.body;
}

// Clears the page's beginning-of-stream flag and mends its checksum.
void ClearBos(OggPageBytes& page) {
  page.header[kHeaderTypeByte] = static_cast<char>(page.header[kHeaderTypeByte] & ~kBosFlag);
  ogg_page view{
      reinterpret_cast<unsigned char*>(page.header.data()), static_cast<long>(page.header.size()),
      reinterpret_cast<unsigned char*>(page.body.data()), static_cast<long>(page.body.size())};
  // The checksum covers the header too, so a reader would drop the page as corrupt if only the
  // flag changed. The view points into the page's own strings, so the new sum lands there.
  ogg_page_checksum_set(&view);
}

bool Check(const VideoDescription& video, std::string& error) {
  if (video.width < 1 || video.height < 1 || video.width > kMaxVideoSide ||
      video.height > kMaxVideoSide) {
    error = "the picture size must be 1 to " + std::to_string(kMaxVideoSide) + " each way";
  } else if (video.fpsNumerator == 0 || video.fpsDenominator == 0) {
    error = "the frame rate needs a numerator and a denominator above 0";
  } else if (video.frames.empty()) {
    error = "a video needs at least one frame";
  } else if (video.keyframeInterval < 1 || video.keyframeInterval > kMaxKeyframeInterval) {
    error = "the key frame interval must be 1 to " + std::to_string(kMaxKeyframeInterval);
  } else if (!(video.toneHz >= 0.0)) {
    // Written as a negated comparison so that NaN is refused as well.
    error = "the tone's frequency must not be negative";
  } else if ((video.damage == VideoDamage::kVorbisFirst ||
              video.damage == VideoDamage::kNoTheora) &&
             video.toneHz <= 0.0) {
    error = "that damage needs a sound stream (a tone)";
  } else if (video.damage == VideoDamage::kPageMissing && video.frames.size() < 3) {
    // With three frames the middle one goes and a page remains on each side of the gap.
    error = "a page can be left out of a video of at least three frames";
  } else {
    return true;
  }
  return false;
}

}  // namespace

bool EncodeTheora(const VideoDescription& video, std::string& out, std::string& error) {
  out.clear();
  if (!Check(video, error)) return false;
  // Comes after Check, so even an empty file needs a valid description.
  if (video.damage == VideoDamage::kEmpty) return true;

  std::vector<OggPageBytes> videoHeaders, videoFrames;
  if (!EncodeVideoPages(video, videoHeaders, videoFrames, error)) return false;
  std::vector<OggPageBytes> sound;
  if (video.toneHz > 0.0) {
    // 50 frames at 25/1 give 2.0 seconds; the cast keeps the whole calculation in floating point.
    const double seconds =
        static_cast<double>(video.frames.size()) * video.fpsDenominator / video.fpsNumerator;
    sound = ToneStreamPages(video.toneHz, seconds);
    if (sound.empty()) {
      error = "the Vorbis encoder refused the tone";
      return false;
    }
  }
  if (video.damage == VideoDamage::kNoTheora) {
    for (const OggPageBytes& page : sound) Append(out, page);
    return true;
  }
  if (video.damage == VideoDamage::kPageMissing) {
    // Relies on one page per frame: of five pages, index 2 goes. The others keep their page
    // sequence numbers, so a reader can notice the gap.
    videoFrames.erase(videoFrames.begin() + static_cast<std::ptrdiff_t>(videoFrames.size() / 2));
  }

  // Beginning-of-stream pages first, then the other header pages, then the
  // data of both streams by time (video first on a tie).
  std::vector<OggPageBytes> pages;
  // The first page with a time above 0 starts the sound data. Without sound this is the end of an
  // empty list, and the insertion of data below adds nothing. The iterator is used again further
  // down, so sound must not change until then.
  const auto soundHeaderEnd =
      std::find_if(sound.begin(), sound.end(), [](const OggPageBytes& p) { return p.time > 0.0; });
  if (video.damage == VideoDamage::kVorbisFirst) {
    pages.push_back(sound.front());
    pages.push_back(videoHeaders.front());
  } else {
    pages.push_back(videoHeaders.front());
    if (!sound.empty()) pages.push_back(sound.front());
  }
  pages.insert(pages.end(), videoHeaders.begin() + 1, videoHeaders.end());
  if (!sound.empty()) pages.insert(pages.end(), sound.begin() + 1, soundHeaderEnd);
  std::vector<OggPageBytes> data = videoFrames;
  data.insert(data.end(), soundHeaderEnd, sound.end());
  // Video pages were put in first and the sort is stable, so they win ties and pages of one stream
  // with equal times keep their order.
  std::stable_sort(data.begin(), data.end(),
                   [](const OggPageBytes& a, const OggPageBytes& b) { return a.time < b.time; });
  pages.insert(pages.end(), data.begin(), data.end());

  // The front page is the Theora one here, since only kVorbisFirst puts sound ahead.
  if (video.damage == VideoDamage::kFirstPageNotBos) ClearBos(pages.front());
  for (const OggPageBytes& page : pages) {
    Append(out, page);
    // The list holds copies, so the page is recognised by its bytes. The test follows Append,
    // which keeps the second header in the file; with sound, three pages are written.
    if (video.damage == VideoDamage::kCutAfterSecondHeader &&
        page.header == videoHeaders[1].header && page.body == videoHeaders[1].body) {
      break;
    }
  }
  return true;
}

}  // namespace tools
