/*
 * Wraps libogg and libtheora objects in holders whose Impl structs tie each library's init and
 * clear calls to construction and destruction. Data go from SyncState to Page, through StreamState
 * to Packet, and from there first into Headers and then into a Decoder, which hands out pictures.
 * The holders share their Impl with one another as friends, and library return codes become bool
 * or Take on the way out. The order of the calls is left to the caller.
 */
#include "platform/ogg_theora.h"

#include <theora/theora.h>

namespace platform::ogg_theora {

// Has no destructor because the page only points into memory of the sync state; there is nothing
// of its own to free.
struct Page::Impl {
  ogg_page page{};
};

struct Packet::Impl {
  ogg_packet packet{};
};

struct SyncState::Impl {
  Impl() { ogg_sync_init(&sync); }
  ~Impl() { ogg_sync_clear(&sync); }
  ogg_sync_state sync{};
};

struct StreamState::Impl {
  explicit Impl(int serialNumber) { ogg_stream_init(&stream, serialNumber); }
  ~Impl() { ogg_stream_clear(&stream); }
  ogg_stream_state stream{};
};

// Both structs are initialised before the first header arrives, since theora_decode_header fills
// them step by step over several packets.
struct Headers::Impl {
  Impl() {
    theora_info_init(&info);
    theora_comment_init(&comment);
  }
  ~Impl() {
    theora_comment_clear(&comment);
    theora_info_clear(&info);
  }
  theora_info info{};
  theora_comment comment{};
};

struct Decoder::Impl {
  ~Impl() {
    // theora_clear may only run on a state that theora_decode_init has set up; when Create fails,
    // this Impl is destroyed with started still false.
    if (started) theora_clear(&state);
  }
  theora_state state{};
  bool started = false;
};

namespace {

// libogg returns 1, 0 or -1 here. After a Hole the caller can simply ask again, as the loss is
// reported in place of a page or packet.
Take TakeOf(int result) {
  if (result > 0) return Take::Got;
  return result < 0 ? Take::Hole : Take::None;
}

}  // namespace

Page::Page() : m_impl(std::make_unique<Impl>()) {}
Page::~Page() = default;

bool Page::IsBeginningOfStream() const { return ogg_page_bos(&m_impl->page) != 0; }

int Page::SerialNumber() const { return ogg_page_serialno(&m_impl->page); }

Packet::Packet() : m_impl(std::make_unique<Impl>()) {}
Packet::~Packet() = default;

int64_t Packet::GranulePosition() const { return m_impl->packet.granulepos; }

SyncState::SyncState() : m_impl(std::make_unique<Impl>()) {}
SyncState::~SyncState() = default;

// Call this, fill the room, then report the count to Wrote before taking pages. Each call may move
// the storage, so earlier pointers must not be kept.
char* SyncState::Buffer(std::size_t size) {
  return ogg_sync_buffer(&m_impl->sync, static_cast<long>(size));
}

// The count may be smaller than the size asked of Buffer, but not larger; libogg refuses a count
// beyond its storage.
bool SyncState::Wrote(std::size_t bytes) {
  return ogg_sync_wrote(&m_impl->sync, static_cast<long>(bytes)) == 0;
}

Take SyncState::PageOut(Page& page) {
  return TakeOf(ogg_sync_pageout(&m_impl->sync, &page.m_impl->page));
}

StreamState::StreamState(int serialNumber) : m_impl(std::make_unique<Impl>(serialNumber)) {}
StreamState::~StreamState() = default;

bool StreamState::PageIn(Page& page) {
  return ogg_stream_pagein(&m_impl->stream, &page.m_impl->page) == 0;
}

Take StreamState::PacketOut(Packet& packet) {
  return TakeOf(ogg_stream_packetout(&m_impl->stream, &packet.m_impl->packet));
}

Headers::Headers() : m_impl(std::make_unique<Impl>()) {}
Headers::~Headers() = default;

bool Headers::Decode(Packet& packet) {
  // Any nonzero result counts as "not a header", whether the packet is damaged or already belongs
  // to the video data.
  return theora_decode_header(&m_impl->info, &m_impl->comment, &packet.m_impl->packet) == 0;
}

StreamInfo Headers::Info() const {
  const theora_info& info = m_impl->info;
  StreamInfo out;
  out.width = static_cast<int>(info.width);
  out.height = static_cast<int>(info.height);
  out.frameWidth = static_cast<int>(info.frame_width);
  out.frameHeight = static_cast<int>(info.frame_height);
  out.offsetX = static_cast<int>(info.offset_x);
  out.offsetY = static_cast<int>(info.offset_y);
  out.fpsNumerator = info.fps_numerator;
  out.fpsDenominator = info.fps_denominator;
  return out;
}

// Has to come before Create, which passes this info to the decoder. For 1080 lines coded as 1088,
// the frame height becomes 1088; Info reports the changed values from then on.
void Headers::UseWholeFrame() {
  theora_info& info = m_impl->info;
  info.frame_width = info.width;
  info.frame_height = info.height;
  info.offset_x = 0;
  info.offset_y = 0;
}

Decoder::Decoder(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
Decoder::~Decoder() = default;

// Needs Headers that have taken all three header packets, because the decoder's tables come from
// the last one.
std::unique_ptr<Decoder> Decoder::Create(Headers& headers) {
  auto impl = std::make_unique<Impl>();
  if (theora_decode_init(&impl->state, &headers.m_impl->info) != 0) return nullptr;
  impl->started = true;
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<Decoder>(new Decoder(std::move(impl)));
}

int Decoder::MaxPostProcessingLevel() {
  int level = 0;
  // A failed query counts as level 0, which means no post-processing.
  if (theora_control(&m_impl->state, TH_DECCTL_GET_PPLEVEL_MAX, &level, sizeof level) != 0) {
    return 0;
  }
  return level;
}

bool Decoder::SetPostProcessingLevel(int level) {
  return theora_control(&m_impl->state, TH_DECCTL_SET_PPLEVEL, &level, sizeof level) == 0;
}

bool Decoder::SetGranulePosition(int64_t granule) {
  // The control call takes an untyped pointer and a size, so the value is first put into the exact
  // type libtheora reads.
  ogg_int64_t value = granule;
  return theora_control(&m_impl->state, TH_DECCTL_SET_GRANPOS, &value, sizeof value) == 0;
}

bool Decoder::DecodePacket(Packet& packet) {
  return theora_decode_packetin(&m_impl->state, &packet.m_impl->packet) == 0;
}

int64_t Decoder::GranulePosition() const { return m_impl->state.granulepos; }

double Decoder::GranuleTime(int64_t granule) {
  return theora_granule_time(&m_impl->state, granule);
}

bool Decoder::TakePicture(Picture& picture) {
  yuv_buffer yuv{};
  if (theora_decode_YUVout(&m_impl->state, &yuv) != 0) return false;
  // Only pointers are copied: the samples stay in the decoder's own buffers, so use them before
  // the next packet is decoded. Both chroma planes share one size and stride.
  picture.planes[0] = {yuv.y, yuv.y_width, yuv.y_height, yuv.y_stride};
  picture.planes[1] = {yuv.u, yuv.uv_width, yuv.uv_height, yuv.uv_stride};
  picture.planes[2] = {yuv.v, yuv.uv_width, yuv.uv_height, yuv.uv_stride};
  return true;
}

}  // namespace platform::ogg_theora
