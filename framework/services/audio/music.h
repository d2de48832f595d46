// Background music: named pieces, each a stream looping on its own channel,
// started and stopped at once or with a linear volume fade. Every piece
// follows the "MusicVolume" property (0 to 100).
#pragma once

#include <string>
#include <vector>

#include "framework/core/engine_ref.h"
#include "engine/hge.h"
#include "framework/core/animation/motion_strategies.h"
#include "framework/core/object_model.h"
#include "framework/services/resources/snd.h"

namespace ZQ {

class IMusic : public CRefCount {
 public:
  // Sets the current "MusicVolume" on every playing piece.
  virtual void ApplyVolume() = 0;
  // Starts the named music looping, fading in from silence when asked.
  virtual void Play(const std::string& name, bool fade, float fadeMs) = 0;
  // Only the empty name is served: it resumes every piece.
  virtual void Resume(const std::string& name) = 0;
  // Stops at once (the piece stays known) or fades out and then drops it.
  virtual void Stop(const std::string& name, bool fade, float fadeMs) = 0;
  // Only the empty name is served: it pauses every piece.
  virtual void Pause(const std::string& name) = 0;
  // Advances the fades.
  virtual void Update(const float& dt) = 0;
};

namespace HGENS {

// One running fade of a piece: the factor runs linearly from 0 to 1 (in)
// or from 1 to 0 (out) over the duration.
class CChangeMusic : public DoLineCalcStrategy<float> {
 public:
  // Points the fade in or out over `fadeMs` from now; a length of 0 or less
  // ends it at the next update.
  void Restart(bool fadeIn, float fadeMs, HCHANNEL target);
  bool IsFadeOut() const { return step < 0.0f; }
  // The factor after `dt` more milliseconds.
  float Advance(const float& dt);
  bool IsDone() const { return !(elapsed < duration); }

  float elapsed = 0.0f;
  HCHANNEL channel = 0;
  int musicVolume = 0;  // "MusicVolume" when the fade was created
  std::string name;
};

class CMusic : public IMusic {
 public:
  // Null takes the engine from hgeCreate; a given engine's reference is
  // taken over and given back on destruction.
  explicit CMusic(HGE* engine = nullptr);
  // Stops every engine channel.
  ~CMusic() override;
  CMusic(const CMusic&) = delete;
  CMusic& operator=(const CMusic&) = delete;

  // A holder of the singleton, created on first use.
  static THolder<CMusic> GetInstance();
  // Drops the global reference (at shut-down).
  static void ReleaseInstance();

  void ApplyVolume() override;
  void Play(const std::string& name, bool fade, float fadeMs) override;
  void Resume(const std::string& name) override;
  void Stop(const std::string& name, bool fade, float fadeMs) override;
  void Pause(const std::string& name) override;
  void Update(const float& dt) override;

  // The channel of a known piece (also of a stopped one); 0 when the piece
  // is not known.
  HCHANNEL GetChannel(const std::string& name) const;

 private:
  struct Piece {
    std::string name;
    HCHANNEL channel = 0;
    THolder<ISnd> effect;  // owns the stream
  };
  Piece* FindPiece(const std::string& name);
  const Piece* FindPiece(const std::string& name) const;
  void RemovePiece(const std::string& name);
  // The running fade of the name, or a new one appended to the fades.
  CChangeMusic& FadeOf(const std::string& name);

  const CEngineRef m_hge;
  std::vector<Piece> m_pieces;  // in the order they were first played
  std::vector<THolder<CChangeMusic>> m_fades;
};

}  // namespace HGENS
}  // namespace ZQ
