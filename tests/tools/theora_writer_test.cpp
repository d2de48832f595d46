// The video writer's files, read back page by page through the platform's
// Ogg layer: the layout of a good file and of each damaged form, and the
// data tool's "video" command over it.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ogg_theora.h"
#include "tests/tools/datatool_support.h"
#include "tools/writers/theora_writer.h"

namespace {

namespace ot = platform::ogg_theora;

// What a file holds, page by page.
struct Layout {
  // "theora" for a stream whose first packet is a Theora header, "other"
  // for the rest; "+bos" when the page is flagged as a stream's first.
  std::vector<std::string> firstPages;
  int theoraHeaders = 0;  // packets the Theora header reader took
  int frames = 0;         // Theora packets after the headers
  // Gaps reported by PacketOut; they are not packets and add nothing to the frames.
  int holes = 0;
  // Pages of a stream whose first packet was no Theora header, or that has not yet given a packet.
  int otherPages = 0;
};

// Splits the bytes into pages, hands each page to the stream of its serial number and sorts the
// packets that come out. A page its stream refuses fails the running test, but reading goes on.
Layout Read(const std::string& bytes) {
  Layout layout;
  ot::SyncState sync;
  // An empty file skips the copy, so no page comes out and the layout keeps its defaults, as the
  // "empty" case expects.
  if (!bytes.empty()) {
    std::memcpy(sync.Buffer(bytes.size()), bytes.data(), bytes.size());
    sync.Wrote(bytes.size());
  }
  std::map<int, std::unique_ptr<ot::StreamState>> streams;
  std::map<int, std::string> kinds;
  ot::Headers headers;
  ot::Page page;
  ot::Packet packet;
  while (sync.PageOut(page) == ot::Take::Got) {
    const int serial = page.SerialNumber();
    // A serial met for the first time gives a null pointer here, which is replaced by a new stream
    // below.
    auto& stream = streams[serial];
    if (!stream) {
      stream = std::make_unique<ot::StreamState>(serial);
      kinds[serial] = "new";
    }
    EXPECT_TRUE(stream->PageIn(page));
    // A page can finish several packets or none, so the stream is drained before the next page
    // goes in. A hole is counted and passed over, because packets may still follow it.
    for (ot::Take taken; (taken = stream->PacketOut(packet)) != ot::Take::None;) {
      if (taken == ot::Take::Hole) {
        ++layout.holes;
        continue;
      }
      // The first packet settles the kind for the whole stream.
      if (kinds[serial] == "new") {
        const bool theora = headers.Decode(packet);
        kinds[serial] = theora ? "theora" : "other";
        layout.theoraHeaders += theora ? 1 : 0;
      } else if (kinds[serial] == "theora") {
        // Once three headers are in, Decode is no longer asked and the packet counts as a frame. A
        // packet that Decode refuses before that counts as a frame too.
        if (layout.theoraHeaders < 3 && headers.Decode(packet)) {
          ++layout.theoraHeaders;
        } else {
          ++layout.frames;
        }
      }
    }
    // Placed after the packet loop, so that a stream's first page is already counted under the
    // kind its packet gave it.
    if (kinds[serial] != "theora") ++layout.otherPages;
    if (layout.firstPages.size() < 2) {
      layout.firstPages.push_back(kinds[serial] + (page.IsBeginningOfStream() ? "+bos" : ""));
    }
  }
  return layout;
}

// Six equal frames of 48 by 32. A tone of 0 leaves out the sound stream.
tools::VideoDescription Description(tools::VideoDamage damage, double tone) {
  tools::VideoDescription video;
  video.width = 48;
  video.height = 32;
  video.frames.assign(6, {100, 120, 140});
  video.toneHz = tone;
  video.damage = damage;
  return video;
}

TEST(TheoraWriter, EachDamageBreaksTheFileItsOwnWay) {
  using D = tools::VideoDamage;
  struct Case {
    const char* name;
    D damage;
    double tone;
    std::vector<std::string> firstPages;
    int headers, frames, holes;
    bool otherStream;
  };
  // Six frames go in, so the lost page costs one packet and leaves five frames and one hole. The
  // file cut after its second header has no frames at all.
  const Case cases[] = {
      {"good", D::kNone, 0.0, {"theora+bos", "theora"}, 3, 6, 0, false},
      {"with sound", D::kNone, 440.0, {"theora+bos", "other+bos"}, 3, 6, 0, true},
      {"vorbis first", D::kVorbisFirst, 440.0, {"other+bos", "theora+bos"}, 3, 6, 0, true},
      {"no theora", D::kNoTheora, 440.0, {"other+bos", "other"}, 0, 0, 0, true},
      // Theora takes its first header only from a stream's first page.
      {"first page not bos", D::kFirstPageNotBos, 0.0, {"other", "other"}, 0, 0, 0, true},
      {"cut after the second header",
       D::kCutAfterSecondHeader,
       0.0,
       {"theora+bos", "theora"},
       2,
       0,
       0,
       false},
      {"empty", D::kEmpty, 0.0, {}, 0, 0, 0, false},
      {"page missing", D::kPageMissing, 0.0, {"theora+bos", "theora"}, 3, 5, 1, false},
  };
  for (const Case& c : cases) {
    std::string bytes, error;
    // Damaged forms are successes as well, even the empty file, so only the layout tells them
    // apart.
    ASSERT_TRUE(tools::EncodeTheora(Description(c.damage, c.tone), bytes, error)) << error;
    const Layout layout = Read(bytes);
    EXPECT_EQ(layout.firstPages, c.firstPages) << c.name;
    EXPECT_EQ(layout.theoraHeaders, c.headers) << c.name;
    EXPECT_EQ(layout.frames, c.frames) << c.name;
    EXPECT_EQ(layout.holes, c.holes) << c.name;
    EXPECT_EQ(layout.otherPages > 0, c.otherStream) << c.name;
    EXPECT_EQ(bytes.empty(), c.damage == D::kEmpty) << c.name;
  }
}

// Nothing that varies between runs, such as a random stream serial, may get into the file.
// Comparing inside EXPECT_TRUE keeps a failure from printing two binary strings.
TEST(TheoraWriter, TheSameDescriptionGivesTheSameBytes) {
  std::string first, second, error;
  ASSERT_TRUE(tools::EncodeTheora(Description(tools::VideoDamage::kNone, 440.0), first, error));
  ASSERT_TRUE(tools::EncodeTheora(Description(tools::VideoDamage::kNone, 440.0), second, error));
  EXPECT_TRUE(first == second);
}

class VideoCommand : public datatool::DataTool {};

TEST_F(VideoCommand, DescriptionBecomesAVideoOfItsFramesAndSound) {
  const datatool::ToolRun run = Make("video",
                                     "size = 64x40\nrate = 30000/1001\nchroma = 444\n"
                                     "frame = 81 90 240 3\nframe = 100 150 60\ntone = 330\n",
                                     "intro.ogv", "intro.desc");
  ASSERT_EQ(run.status, 0) << run.output;
  const Layout layout = Read(data_.read("intro.ogv"));
  EXPECT_EQ(layout.theoraHeaders, 3);
  // The fourth number of a frame line is its repeat count: 3 copies of the first and 1 of the
  // second make 4.
  EXPECT_EQ(layout.frames, 4);
  EXPECT_GT(layout.otherPages, 0);

  // Without a tone only the video stream, and a damaged form on request.
  ASSERT_EQ(Make("video", "size = 16x16\nframe = 16 128 128 5\ndamage = page_missing\n",
                 "holed.ogg", "holed.desc")
                .status,
            0);
  // Five copies of one frame, less the one on the page left out.
  const Layout holed = Read(data_.read("holed.ogg"));
  EXPECT_EQ(holed.frames, 4);
  EXPECT_EQ(holed.holes, 1);
  EXPECT_EQ(holed.otherPages, 0);
}

TEST_F(VideoCommand, BadDescriptionsAreRefusedWithTheirLine) {
  struct Case {
    const char* input;
    const char* message;
  };
  // Faults tied to a line carry its number, as ":2:" for the second; those about the whole
  // description, such as no size or too few frames, have none. In "0x16" the width is zero, and
  // 256 is one past the largest sample value.
  const Case cases[] = {
      {"frame = 16 128 128\n", "\"size = <width>x<height>\" is missing"},
      {"size = 0x16\nframe = 16 128 128\n", ":1: expected <width>x<height>"},
      {"size = 16x16\n", "at least one \"frame"},
      {"size = 16x16\nframe = 16 128\n", ":2: expected <Y'> <Cb> <Cr>"},
      {"size = 16x16\nframe = 16 128 256\n", ":2: expected <Y'> <Cb> <Cr>"},
      {"size = 16x16\nrate = 0\nframe = 16 128 128\n", ":2: expected <frames per second>"},
      {"size = 16x16\nchroma = 411\nframe = 16 128 128\n", ":2: expected 420, 422 or 444"},
      {"size = 16x16\nframe = 1 2 3\ndamage = torn\n", ":3: expected vorbis_first"},
      {"size = 16x16\nframe = 1 2 3\ndamage = no_theora\n", "needs a sound stream"},
      {"size = 16x16\nframe = 1 2 3 2\ndamage = page_missing\n", "at least three frames"},
      {"size = 16x16\nframe = 1 2 3\ncolour = red\n", ":3:"},
  };
  for (const Case& c : cases) {
    ExpectRefused(Make("video", c.input, "bad.ogg", "bad.desc"), c.message, "bad.ogg");
  }
}

}  // namespace
