// Background music: named pieces, each looping on its own channel.
//
// This is the least service the frame loop needs: pieces start and stop at
// once (fades are not run yet), pause and resume together, and follow the
// "MusicVolume" property.
#pragma once

#include <string>
#include <vector>

#include "engine/hge.h"
#include "framework/core/object_model.h"

namespace ZQ {

class IMusic : public CRefCount {
 public:
  // Sets the current "MusicVolume" on every playing piece.
  virtual void ApplyVolume() = 0;
  // Starts the named music looping unless it already plays.
  virtual void Play(const std::string& name, bool fade, float fadeMs) = 0;
  // An empty name resumes every piece.
  virtual void Resume(const std::string& name) = 0;
  virtual void Stop(const std::string& name, bool fade, float fadeMs) = 0;
  // An empty name pauses every piece.
  virtual void Pause(const std::string& name) = 0;
  virtual void Update(const float& dt) = 0;
};

namespace HGENS {

class CMusic : public IMusic {
 public:
  CMusic();
  ~CMusic() override;

  // A holder of the singleton, created on first use.
  static THolder<CMusic> GetInstance();

  void ApplyVolume() override;
  void Play(const std::string& name, bool fade, float fadeMs) override;
  void Resume(const std::string& name) override;
  void Stop(const std::string& name, bool fade, float fadeMs) override;
  void Pause(const std::string& name) override;
  void Update(const float& dt) override;

  // The channel of a playing piece; 0 when it does not play.
  HCHANNEL GetChannel(const std::string& name) const;

 private:
  struct Piece {
    std::string name;
    HSTREAM stream = 0;
    HCHANNEL channel = 0;
  };
  void StopPiece(Piece& piece);

  HGE* m_hge;
  std::vector<Piece> m_pieces;  // in starting order
};

}  // namespace HGENS
}  // namespace ZQ
