// The decoration mode's tutorial steps: each queues its key, with or without
// an arrow, when shown. They never open the tutorial screen; the field (or
// the decoration screen) that shows them does that itself.
#pragma once

#include <string>
#include <utility>

#include "framework/core/point.h"
#include "game/modes/tutorial/tutorial_helper_bases.h"

class CDecorWithoutArrowTutorialHelper : public CDecorTutorialHelper {
 public:
  CDecorWithoutArrowTutorialHelper(CBaseGameField* field, std::string key)
      : CDecorTutorialHelper(field, std::move(key)) {}

  // `open` is ignored.
  void Show(bool open) override;
};

class CDecorWithArrowTutorialHelper : public CDecorTutorialHelper {
 public:
  CDecorWithArrowTutorialHelper(CBaseGameField* field, std::string key,
                                const ZQ::TPoint<float>& arrow)
      : CDecorTutorialHelper(field, std::move(key)), m_arrow(arrow) {}

  // The arrow points at the point, each coordinate truncated toward zero;
  // `open` is ignored.
  void Show(bool open) override;

  const ZQ::TPoint<float>& GetArrow() const { return m_arrow; }

 private:
  ZQ::TPoint<float> m_arrow;
};
