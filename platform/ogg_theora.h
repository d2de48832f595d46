// Ogg framing (libogg) and Theora decoding (libtheora's legacy decoder)
// behind opaque holders, for the video player: it makes the calls, this
// layer only carries them out, and no codec type leaves it. Pages and
// packets point into the storage of the sync state and stream that gave
// them, valid until the next call on those.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform::ogg_theora {

// What taking a page or a packet gave.
enum class Take : int {
  Hole = -1,  // data were lost or skipped before what comes next
  None = 0,   // more input is needed
  Got = 1,
};

// 8-bit samples; row r starts at data + r * stride, and the decoder hands
// out negative strides (its rows run bottom-up in memory).
struct Plane {
  const uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;
};

// A decoded picture: Y', Cb, Cr.
struct Picture {
  Plane planes[3];
};

// The stream information of the first header.
struct StreamInfo {
  int width = 0;  // the coded frame, a multiple of 16
  int height = 0;
  int frameWidth = 0;  // the picture region inside it
  int frameHeight = 0;
  int offsetX = 0;
  int offsetY = 0;
  uint32_t fpsNumerator = 0;
  uint32_t fpsDenominator = 0;
};

class Page {
 public:
  Page();
  ~Page();
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  bool IsBeginningOfStream() const;
  int SerialNumber() const;

 private:
  friend class SyncState;
  friend class StreamState;
  struct Impl;
  const std::unique_ptr<Impl> m_impl;
};

class Packet {
 public:
  Packet();
  ~Packet();
  Packet(const Packet&) = delete;
  Packet& operator=(const Packet&) = delete;

  // -1 when the packet ends no page.
  int64_t GranulePosition() const;

 private:
  friend class StreamState;
  friend class Headers;
  friend class Decoder;
  struct Impl;
  const std::unique_ptr<Impl> m_impl;
};

// Bytes in, pages out.
class SyncState {
 public:
  SyncState();
  ~SyncState();
  SyncState(const SyncState&) = delete;
  SyncState& operator=(const SyncState&) = delete;

  // Room for `size` more bytes; null when it cannot be had.
  char* Buffer(std::size_t size);
  // `bytes` of the room were filled.
  bool Wrote(std::size_t bytes);
  Take PageOut(Page& page);

 private:
  struct Impl;
  const std::unique_ptr<Impl> m_impl;
};

// One logical stream: pages of its serial number in, packets out.
class StreamState {
 public:
  explicit StreamState(int serialNumber);
  ~StreamState();
  StreamState(const StreamState&) = delete;
  StreamState& operator=(const StreamState&) = delete;

  // False for a page of another stream, which is dropped.
  bool PageIn(Page& page);
  Take PacketOut(Packet& packet);

 private:
  struct Impl;
  const std::unique_ptr<Impl> m_impl;
};

// The stream information and comments the three header packets fill.
class Headers {
 public:
  Headers();
  ~Headers();
  Headers(const Headers&) = delete;
  Headers& operator=(const Headers&) = delete;

  // True when the packet is the next Theora header.
  bool Decode(Packet& packet);
  StreamInfo Info() const;
  // The picture region becomes the whole coded frame.
  void UseWholeFrame();

 private:
  friend class Decoder;
  struct Impl;
  const std::unique_ptr<Impl> m_impl;
};

class Decoder {
 public:
  ~Decoder();
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  // A decoder of the stream the three headers describe; null when it
  // cannot be made.
  static std::unique_ptr<Decoder> Create(Headers& headers);

  int MaxPostProcessingLevel();
  bool SetPostProcessingLevel(int level);
  bool SetGranulePosition(int64_t granule);
  // False when the packet is refused.
  bool DecodePacket(Packet& packet);
  // Of the last decoded frame; 0 before the first.
  int64_t GranulePosition() const;
  // The end of the frame of a granule position, in seconds.
  double GranuleTime(int64_t granule);
  // The last decoded frame; false when there is none to hand out.
  bool TakePicture(Picture& picture);

 private:
  struct Impl;
  explicit Decoder(std::unique_ptr<Impl> impl);
  const std::unique_ptr<Impl> m_impl;
};

}  // namespace platform::ogg_theora
