// The Ogg and Theora layer on files of the data tool's video writer: headers,
// stream information, frame times, the planes of each chroma layout, pages
// of other streams and lost pages.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/ogg_theora.h"
#include "tools/writers/theora_writer.h"

namespace ot = platform::ogg_theora;

namespace {

// Frames k = 0 .. count-1 of luma 40 + 20k and the given chroma.
tools::VideoDescription Greys(int width, int height, int count, uint8_t cb = 128,
                              uint8_t cr = 128) {
  tools::VideoDescription video;
  video.width = width;
  video.height = height;
  // Ten frames a second, so each frame lasts 0.1 seconds; the expected times below rest on this.
  video.fpsNumerator = 10;
  for (int k = 0; k < count; ++k) {
    // The luma step of 20 is far wider than the tolerance of 3 used below, so a skipped or
    // repeated frame is noticed. The byte holds the value up to k = 10, which gives 240.
    video.frames.push_back({static_cast<uint8_t>(40 + 20 * k), cb, cr});
  }
  return video;
}

std::string Encode(const tools::VideoDescription& video) {
  std::string bytes, error;
  EXPECT_TRUE(tools::EncodeTheora(video, bytes, error)) << error;
  return bytes;
}

// The whole file in one sync state.
class Demux {
 public:
  explicit Demux(const std::string& bytes) {
    // Without data there is nothing to hand over, and Next then finds no page.
    if (bytes.empty()) return;
    // The order matters: Buffer provides the room, the copy fills it, and only Wrote makes the
    // bytes available to PageOut.
    char* room = sync_.Buffer(bytes.size());
    std::memcpy(room, bytes.data(), bytes.size());
    EXPECT_TRUE(sync_.Wrote(bytes.size()));
  }
  // Anything but Got counts as the end. That fits here because the whole file was handed over at
  // once and no more data can arrive.
  bool Next(ot::Page& page) { return sync_.PageOut(page) == ot::Take::Got; }

 private:
  ot::SyncState sync_;
};

// A file's Theora stream: its headers read, a decoder made.
struct Opened {
  std::unique_ptr<Demux> demux;
  std::unique_ptr<ot::StreamState> stream;
  ot::Headers headers;
  ot::Page page;
  ot::Packet packet;
  std::unique_ptr<ot::Decoder> decoder;

  explicit Opened(const std::string& bytes) : demux(std::make_unique<Demux>(bytes)) {
    int read = 0;
    // Reads pages until the three Theora headers are decoded. The stream takes the serial number
    // of the first page, so the file must begin with its Theora stream. The inner loop also stops
    // at three, which leaves a frame packet on the same page for NextPacket.
    while (read < 3 && demux->Next(page)) {
      if (!stream) stream = std::make_unique<ot::StreamState>(page.SerialNumber());
      EXPECT_TRUE(stream->PageIn(page));
      while (read < 3 && stream->PacketOut(packet) == ot::Take::Got) {
        EXPECT_TRUE(headers.Decode(packet)) << "header " << read + 1;
        ++read;
      }
    }
    EXPECT_EQ(read, 3);
    // Must come before the decoder is made and before Info is read, since both are to cover the
    // padded frame and not just the visible part.
    headers.UseWholeFrame();
    decoder = ot::Decoder::Create(headers);
  }

  // The next frame's packet, with every hole before it counted.
  bool NextPacket(int& holes) {
    for (;;) {
      // Packets already in the stream are used up before another page is read. A hole yields no
      // packet, so it is counted and the stream is asked again.
      const ot::Take taken = stream->PacketOut(packet);
      if (taken == ot::Take::Got) return true;
      if (taken == ot::Take::Hole) {
        ++holes;
        continue;
      }
      if (!demux->Next(page)) return false;
      // The result is not looked at: a page of another stream is refused, adds no packet, and the
      // loop moves on to the next page.
      stream->PageIn(page);
    }
  }
};

uint8_t Sample(const ot::Plane& plane, int x, int y) {
  // Rows are stride bytes apart, which need not equal the width. The cast makes the product signed
  // and pointer-sized, so a negative stride works too.
  return plane.data[static_cast<std::ptrdiff_t>(y) * plane.stride + x];
}

TEST(OggTheora, HeadersGiveTheStreamAndEachFrameEndsAtItsTime) {
  Opened video(Encode(Greys(400, 300, 4)));
  // The whole coded frame, padding rows included.
  const ot::StreamInfo info = video.headers.Info();
  EXPECT_EQ(info.width, 400);
  // Theora codes whole 16 x 16 blocks, so 300 rows grow to 19 * 16 = 304, while 400 is already 25
  // * 16.
  EXPECT_EQ(info.height, 304);
  EXPECT_EQ(info.frameWidth, 400);
  EXPECT_EQ(info.frameHeight, 304);
  EXPECT_EQ(info.fpsNumerator, 10u);
  EXPECT_EQ(info.fpsDenominator, 1u);
  ASSERT_TRUE(video.decoder);
  EXPECT_GT(video.decoder->MaxPostProcessingLevel(), 0);
  EXPECT_TRUE(video.decoder->SetPostProcessingLevel(video.decoder->MaxPostProcessingLevel()));
  EXPECT_EQ(video.decoder->GranulePosition(), 0);
  EXPECT_EQ(video.decoder->GranuleTime(0), 0.0);

  int holes = 0;
  for (int k = 0; k < 4; ++k) {
    ASSERT_TRUE(video.NextPacket(holes)) << k;
    // Ogg gives -1 to a packet whose position is unknown, so this asks for a real position on
    // every frame.
    EXPECT_GE(video.packet.GranulePosition(), 0);
    ASSERT_TRUE(video.decoder->DecodePacket(video.packet));
    // The time is that of the frame's end, not its start: frame 0 gives 0.1 and frame 3 gives 0.4.
    EXPECT_NEAR(video.decoder->GranuleTime(video.decoder->GranulePosition()), 0.1 * (k + 1), 1e-9);
    ot::Picture picture;
    ASSERT_TRUE(video.decoder->TakePicture(picture));
    EXPECT_EQ(picture.planes[0].width, 400);
    EXPECT_EQ(picture.planes[0].height, 304);
    EXPECT_EQ(picture.planes[1].width, 200);
    EXPECT_EQ(picture.planes[2].height, 152);
    // The coding is lossy, so samples are compared with a tolerance of 3.
    EXPECT_NEAR(Sample(picture.planes[0], 200, 150), 40 + 20 * k, 3) << k;
    // The last pixel of the visible 400 x 300 picture, just above the padding rows.
    EXPECT_NEAR(Sample(picture.planes[0], 399, 299), 40 + 20 * k, 3) << k;
  }
  EXPECT_FALSE(video.NextPacket(holes));
  EXPECT_EQ(holes, 0);
}

TEST(OggTheora, ChromaPlanesFollowTheSubsampling) {
  struct Case {
    tools::ChromaFormat chroma;
    int width, height;
  };
  // Sizes for a 64 x 48 picture: 4:2:0 halves both directions, 4:2:2 only the width, and 4:4:4
  // neither.
  const Case cases[] = {{tools::ChromaFormat::k420, 32, 24},
                        {tools::ChromaFormat::k422, 32, 48},
                        {tools::ChromaFormat::k444, 64, 48}};
  for (const Case& c : cases) {
    tools::VideoDescription description = Greys(64, 48, 1, 90, 240);
    description.chroma = c.chroma;
    Opened video(Encode(description));
    int holes = 0;
    ASSERT_TRUE(video.NextPacket(holes));
    ASSERT_TRUE(video.decoder->DecodePacket(video.packet));
    ot::Picture picture;
    ASSERT_TRUE(video.decoder->TakePicture(picture));
    for (const int plane : {1, 2}) {
      EXPECT_EQ(picture.planes[plane].width, c.width) << c.width << "x" << c.height;
      EXPECT_EQ(picture.planes[plane].height, c.height) << c.width << "x" << c.height;
    }
    // The two planes hold clearly different values, 90 and 240, so swapped chroma planes would
    // fail. Opposite corners are read to show that the planes are filled to their ends.
    EXPECT_NEAR(Sample(picture.planes[1], c.width - 1, c.height - 1), 90, 3);
    EXPECT_NEAR(Sample(picture.planes[2], 0, 0), 240, 3);
  }
}

TEST(OggTheora, AStreamRefusesThePagesAndHeadersOfAnother) {
  tools::VideoDescription description = Greys(32, 32, 3);
  // The tone adds a Vorbis stream, whose first page is then placed ahead of Theora's.
  description.toneHz = 440.0;
  description.damage = tools::VideoDamage::kVorbisFirst;
  Demux demux(Encode(description));
  ot::Page vorbisPage, theoraPage;
  ASSERT_TRUE(demux.Next(vorbisPage));
  ASSERT_TRUE(demux.Next(theoraPage));
  ASSERT_TRUE(vorbisPage.IsBeginningOfStream());
  ASSERT_TRUE(theoraPage.IsBeginningOfStream());
  EXPECT_NE(vorbisPage.SerialNumber(), theoraPage.SerialNumber());

  ot::StreamState theora(theoraPage.SerialNumber());
  // Pages are told apart by serial number. A refused page must not disturb the stream, which still
  // takes its own page next.
  EXPECT_FALSE(theora.PageIn(vorbisPage));
  EXPECT_TRUE(theora.PageIn(theoraPage));
  ot::StreamState vorbis(vorbisPage.SerialNumber());
  ASSERT_TRUE(vorbis.PageIn(vorbisPage));
  ot::Packet packet;
  ASSERT_EQ(vorbis.PacketOut(packet), ot::Take::Got);
  ot::Headers headers;
  // The Vorbis packet is rejected as a header, and the same Headers object must still accept the
  // Theora one afterwards.
  EXPECT_FALSE(headers.Decode(packet));
  ASSERT_EQ(theora.PacketOut(packet), ot::Take::Got);
  EXPECT_TRUE(headers.Decode(packet));
}

TEST(OggTheora, ALostPageIsOneHoleBeforeTheNextFrame) {
  tools::VideoDescription description = Greys(32, 32, 5);
  description.damage = tools::VideoDamage::kPageMissing;
  Opened video(Encode(description));
  int holes = 0, frames = 0;
  while (video.NextPacket(holes)) {
    // The decoder counts the frames it saw until it is told the position.
    ASSERT_TRUE(video.decoder->SetGranulePosition(video.packet.GranulePosition()));
    EXPECT_TRUE(video.decoder->DecodePacket(video.packet));
    ++frames;
  }
  // Of five frames one is lost, leaving four to decode and a single hole. The end time is still 5
  // * 0.1 = 0.5, because the position comes from the packets; counting decoded frames alone would
  // give 0.4.
  EXPECT_EQ(holes, 1);
  EXPECT_EQ(frames, 4);
  EXPECT_NEAR(video.decoder->GranuleTime(video.decoder->GranulePosition()), 0.5, 1e-9);
}

}  // namespace
