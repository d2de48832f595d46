// The things that stand in the sell yard: the tables (plain CSellStuff), the
// goods on them (CSellItem) and, derived from the same base in pers.h, the
// walking characters. Each stands on a cell of the field's walk grid and can
// be given sparkles that twinkle over its picture while an order wants it.
#pragma once

#include <string>
#include <vector>

#include "framework/core/animation/rect.h"
#include "framework/core/animation/scene.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "game/core/play/base_click_object.h"

namespace ZQ::HGENS {
class CVZParticle;
}  // namespace ZQ::HGENS

class CSellStuff : public CBaseClickObject {
 public:
  using CCell = ZQ::TPoint<int>;
  using CSparkleList = std::vector<ZQ::THolder<ZQ::HGENS::CVZParticle>>;

  // Sparkles per square pixel of the picture.
  static constexpr float kSparkleDensity = 0.0004f;
  // Fewer than this many after the first placement get extra passes.
  static constexpr int kLeastSparkles = 2;
  // Random points tried for one sparkle.
  static constexpr int kSparkleTries = 400;
  // A sparkle point must hit the object this far to each side as well.
  static constexpr int kSparkleMargin = 5;

  // A table or good made from its level object.
  CSellStuff(const CLevelObjectRecord& description, const ZQ::THolder<ZQ::IScene>& scene);
  // A character made from its name and kind.
  CSellStuff(const std::string& name, int kind, const ZQ::THolder<ZQ::IScene>& scene);
  ~CSellStuff() override;

  virtual void SetCell(const CCell& cell) { m_cell = cell; }
  // Moves the animation there; the position field is the callers' to write.
  virtual void SetPosition(const ZQ::TPoint<float>& point);

  // Endless sparkles over the picture at full size, about one per 2500
  // square pixels and at least one: each on a point where the object and the
  // points 5 pixels around it are hit, else one at the centre. They join the
  // animation's scene one layer above it and start 0 to 1000 ms late. Does
  // nothing without an animation.
  void StartSparkles();
  // The sparkles stop emitting and leave the scene once their last particle
  // has died.
  void ClearSparkles();
  // What StartSparkles places over a rectangle (left, top, right, bottom,
  // inclusive): SparkleRect, passes for a second sparkle, the centre one
  // when none was placed. An inverted rectangle gets only the centre one.
  void PlaceSparkles(const ZQ::CRect& rect);
  // About w x h x density sparkles over the rectangle, halving it across its
  // longer side until each part is worth one; nothing for an inverted one.
  void SparkleRect(float density, int left, int top, int right, int bottom);
  // An endless "Particle\sparkles.vzp" at the point, kept in the list.
  void AddSparkle(int x, int y);
  // A short "Particle\hint_2.vzp" burst (0.2 s, gone when done) over the
  // position field, whole pixels, one layer above the animation, in the
  // scene: the pop-in and the sale of an object flash with it.
  ZQ::THolder<ZQ::HGENS::CVZParticle> StartBurst(const ZQ::THolder<ZQ::IScene>& scene) const;

  // The cells its library record covers along the grid's x and y axes (the
  // record's second and first extents); none without a record, and a
  // negative extent counts as none.
  ZQ::TPoint<int> GetFootprint() const;

  // The feet point of a character, the point of a table or good.
  const ZQ::TPoint<float>& GetPosition() const { return m_position; }
  void SetPositionField(const ZQ::TPoint<float>& position) { m_position = position; }
  const CCell& GetCell() const { return m_cell; }
  const CSparkleList& GetSparkles() const { return m_sparkles; }

 protected:
  ZQ::TPoint<float> m_position;
  CCell m_cell;
  CSparkleList m_sparkles;

 private:
  // At most one sparkle somewhere in the rectangle; true when placed.
  bool PlaceOneSparkle(int left, int top, int right, int bottom);
  // The object and the four points around it are all hit.
  bool AcceptsSparkleAt(long long x, long long y);
};

// A good for sale. A repaired one shows its "_repaired" variant.
class CSellItem : public CSellStuff {
 public:
  CSellItem(const CLevelObjectRecord& description, const ZQ::THolder<ZQ::IScene>& scene,
            bool repaired);

  // What a sale of it earns; the field sets it from the library.
  float GetPrice() const { return m_price; }
  void SetPrice(float price) { m_price = price; }

 private:
  float m_price = 0.0f;
};

using CSellStuffHolder = ZQ::THolder<CSellStuff>;
using CSellItemHolder = ZQ::THolder<CSellItem>;
