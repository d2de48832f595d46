// A drawable that plays an Ogg file's Theora video stream into an engine
// texture, with a named sound effect carrying the soundtrack. The owner
// advances it once a frame with the frame time; the picture follows that
// clock, late frames are skipped (at most kMaxPacketsPerUpdate packets a
// frame while catching up) and the decoder's post-processing follows the
// time left before each frame is due. At the end of the file the player
// closes itself; the owner polls IsPlaying.
#pragma once

#include <cstddef>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "engine/hge.h"
#include "framework/core/animation/object_animation.h"
#include "framework/core/animation/rect.h"
#include "framework/core/engine_ref.h"
#include "framework/core/object_model.h"
#include "framework/core/render/hge_sprite.h"
#include "platform/ogg_theora.h"

class CFVideoPlayer : public ZQ::CBaseObject, public ZQ::IDrawable {
 public:
  // Bytes read from the file at a time.
  static constexpr std::size_t kReadChunk = 524288;
  // A player slower than the video decodes up to this many packets in one
  // update, so the picture keeps up with the clock.
  static constexpr int kMaxPacketsPerUpdate = 4;
  static constexpr int kHeaderPacketCount = 3;
  static constexpr const char* kOpenError = "VIDEO ERROR: stream open file error\n";
  static constexpr const char* kHeaderError = "VIDEO ERROR: invalid stream header format\n";
  static constexpr const char* kPictureError = "VIDEO ERROR: error decode YUV out\n";

  CFVideoPlayer();
  ~CFVideoPlayer() override;

  // Answers IBase and IDrawable.
  bool QueryInterface(const int& id, void** result) override;

  // IDrawable. The player does not join a scene by SetScene: the owner
  // adds it with IScene::AddDrawable.
  void Detach() override;
  // The frame, centred on the position and scaled about it.
  void Render() override;
  int GetLayer() const override { return m_layer; }
  // The frame's size from the position (not the drawn, centred area).
  ZQ::CRect GetBoundingRect() override { return m_rect; }
  ZQ::THolder<ZQ::IScene> GetScene() const override { return m_scene; }
  bool IsVisible() const override { return m_visible; }
  void SetScene(const ZQ::THolder<ZQ::IScene>& scene) override { m_scene = scene; }
  void SetVisible(bool visible) override { m_visible = visible; }

  // Advances the clock by dt ms and decodes; always true.
  virtual bool Update(const float& dt);
  virtual void SetLayer(int layer) { m_layer = layer; }
  // Scale 0 (as constructed) draws nothing: the owner sets it.
  virtual void SetScale(const std::pair<float, float>& scale) { m_scale = scale; }
  virtual const std::pair<float, float>& GetScale() const { return m_scale; }

  // The file by its name in the data folder (on disk, never from the pack),
  // and the sound effect started with it at `volume` (0 to 100). False with
  // the reason logged; the player is closed then and can open another.
  bool Open(const std::string& path, const std::string& soundName, int volume);
  // Frees everything playback holds and stops the sound; nothing when closed.
  void Close();
  // The bounding rectangle after a change of the position.
  void UpdateRect();

  bool IsPlaying() const { return m_playing; }
  void SetPosition(float x, float y) {
    m_x = x;
    m_y = y;
  }
  float GetX() const { return m_x; }
  float GetY() const { return m_y; }

  // What playback holds; 0 or null while closed.
  HTEXTURE GetTexture() const { return m_texture; }
  int GetTextureWidth() const { return m_textureWidth; }
  int GetTextureHeight() const { return m_textureHeight; }
  int GetFrameWidth() const { return m_frameWidth; }
  int GetFrameHeight() const { return m_frameHeight; }
  const ZQ::HGENS::CHGESprite* GetSprite() const { return m_sprite.Get(); }
  // Seconds of playback.
  float GetClock() const { return m_clock; }
  // The time of the frame last converted, in seconds.
  float GetLastShown() const { return m_lastShown; }
  // The end of the frame decoded last, in seconds; 0 while closed.
  double GetDecodedTime() const;
  int GetPostProcessingLevel() const { return m_level; }
  int GetMaxPostProcessingLevel() const { return m_maxLevel; }

 protected:
  // The picture of the frame decoded last; false when the decoder has none.
  virtual bool TakePicture(platform::ogg_theora::Picture& picture);

 private:
  bool OpenStream(const std::string& path);
  bool ReadHeaders();
  // Up to kReadChunk bytes from the file into the sync state; false at the
  // end of the file.
  bool ReadChunk();
  // Every complete buffered page into the video stream (others are
  // dropped); false when none was buffered.
  bool QueuePages();
  // The next packet of the video stream, reading on as needed; false at the
  // end of the file.
  bool NextPacket();
  // One packet decoded; false when the decoder refused it.
  bool DecodeNextPacket(bool& ended);
  void AdaptPostProcessing(double frameTime);
  void ConvertFrame();
  // The file and the Ogg and Theora state, gone.
  void FreeStream();

  HTEXTURE m_texture = 0;
  int m_textureWidth = 0;
  int m_textureHeight = 0;
  ZQ::THolder<ZQ::HGENS::CHGESprite> m_sprite;
  ZQ::THolder<ZQ::IScene> m_scene;
  ZQ::CRect m_rect;
  const ZQ::CEngineRef m_hge;
  bool m_playing = false;
  std::ifstream m_file;
  std::unique_ptr<platform::ogg_theora::SyncState> m_sync;
  std::unique_ptr<platform::ogg_theora::Page> m_page;
  std::unique_ptr<platform::ogg_theora::StreamState> m_video;
  std::unique_ptr<platform::ogg_theora::Packet> m_packet;
  std::unique_ptr<platform::ogg_theora::Headers> m_headers;
  std::unique_ptr<platform::ogg_theora::Decoder> m_decoder;
  int m_frameWidth = 0;
  int m_frameHeight = 0;
  double m_frameDuration = 0.0;  // seconds
  int m_maxLevel = 0;
  int m_level = 0;
  int m_levelChange = 0;  // -1, 0 or +1, applied before the next packet
  float m_clock = 0.0f;
  float m_lastShown = 0.0f;
  float m_x = 0.0f;
  float m_y = 0.0f;
  std::string m_soundName;
  bool m_visible = true;
  int m_layer = 0;
  std::pair<float, float> m_scale{0.0f, 0.0f};
};

using CFVideoPlayerHolder = ZQ::THolder<CFVideoPlayer>;
