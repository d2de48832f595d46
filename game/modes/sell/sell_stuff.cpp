/*
 * Gives yard objects their sparkles, a short burst effect and their footprint in cells.
 * StartSparkles measures the picture at scale 1, lets PlaceSparkles fill that rectangle, then
 * gives the new particles their scene, layer and random delay. The rectangle is halved recursively
 * until a part is worth one sparkle, and each part tries random points that must hit the object.
 * New particles collect in m_sparkles through AddSparkle until ClearSparkles detaches them and
 * empties the list.
 */
#include "game/modes/sell/sell_stuff.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "framework/core/render/particle_object.h"
#include "framework/core/truncate.h"
#include "game/core/data/object_library.h"
#include "game/core/game_random.h"

namespace {

constexpr char kSparkleFile[] = "Particle\\sparkles.vzp";
constexpr char kBurstFile[] = "Particle\\hint_2.vzp";
constexpr float kBurstSeconds = 0.2f;
constexpr bool kDetachWhenDone = true;
constexpr char kRepairedSuffix[] = "_repaired";
// The start delays of the sparkles are drawn below this, in ms.
constexpr int kSparkleDelaySpread = 1001;

bool FitsInt(long long value) { return value >= INT_MIN && value <= INT_MAX; }

// A random value in 0 .. span (span >= 0), as rand() % (span + 1).
long long RandomUpTo(long long span) {
  // The + 1 makes span itself reachable: a span of 4 asks for a value below 5, so 0 to 4. The
  // clamp keeps the argument inside int, at the price of never drawing the top values of a span of
  // INT_MAX or more.
  return RandomBelow(static_cast<int>(std::min<long long>(span + 1, INT_MAX)));
}

}  // namespace

CSellStuff::CSellStuff(const CLevelObjectRecord& description, const ZQ::THolder<ZQ::IScene>& scene)
    : CBaseClickObject(description, scene) {}

CSellStuff::CSellStuff(const std::string& name, int kind, const ZQ::THolder<ZQ::IScene>& scene)
    : CBaseClickObject(name, kind, scene) {}

// The sparkles are created endless, so they have to be detached before the list that holds them
// goes.
CSellStuff::~CSellStuff() { ClearSparkles(); }

void CSellStuff::SetPosition(const ZQ::TPoint<float>& point) {
  if (m_animation) m_animation->SetPosition(point);
}

ZQ::TPoint<int> CSellStuff::GetFootprint() const {
  if (!m_libRecord) return {};
  // The extents swap places: a record with footprintExtent1 = 2 and footprintExtent2 = 3 gives (3,
  // 2).
  return ZQ::TPoint<int>(std::max(0, m_libRecord->footprintExtent2),
                         std::max(0, m_libRecord->footprintExtent1));
}

void CSellStuff::StartSparkles() {
  if (!m_animation) return;
  // The sparkles cover the picture at its own size.
  const ZQ::TPoint<float> scale = m_animation->GetScale();
  // The old scale returns only after placement, so the rectangle is measured and HitTest is called
  // while the scale is 1.
  m_animation->SetScale(1.0f, 1.0f);
  m_animation->Refresh();
  // Sparkles from an earlier call stay in the list. Starting the loop below at this index leaves
  // their layer and delay as they were.
  const size_t first = m_sparkles.size();
  PlaceSparkles(m_animation->GetBoundingRect());
  m_animation->SetScale(scale.x, scale.y);
  m_animation->Refresh();

  const ZQ::THolder<ZQ::IScene> scene = m_animation->GetScene();
  for (size_t i = first; i < m_sparkles.size(); ++i) {
    ZQ::HGENS::CVZParticle& sparkle = *m_sparkles[i];
    sparkle.SetScene(scene);
    sparkle.layer = m_animation->GetLayer() + 1;
    sparkle.startDelay = static_cast<float>(RandomBelow(kSparkleDelaySpread));
  }
}

void CSellStuff::ClearSparkles() {
  for (const auto& sparkle : m_sparkles) {
    if (sparkle) sparkle->Detach();
  }
  m_sparkles.clear();
}

void CSellStuff::PlaceSparkles(const ZQ::CRect& rect) {
  const size_t before = m_sparkles.size();
  SparkleRect(kSparkleDensity, rect.left, rect.top, rect.right, rect.bottom);
  const bool inverted = rect.right < rect.left || rect.bottom < rect.top;
  if (!inverted) {
    const size_t placed = m_sparkles.size() - before;
    // The count starts at what SparkleRect placed: none gives two extra passes, one gives a single
    // pass, two or more give none. A pass can fail, so a second sparkle is not guaranteed.
    for (size_t pass = placed; pass < static_cast<size_t>(kLeastSparkles); ++pass) {
      PlaceOneSparkle(rect.left, rect.top, rect.right, rect.bottom);
    }
  }
  if (m_sparkles.size() == before) {
    // The sum is taken in long long because two large int coordinates could overflow. This point
    // skips AcceptsSparkleAt, which is how a picture too thin for the margin still gets its
    // sparkle.
    const long long x = (static_cast<long long>(rect.left) + rect.right) / 2;
    const long long y = (static_cast<long long>(rect.top) + rect.bottom) / 2;
    AddSparkle(static_cast<int>(x), static_cast<int>(y));
  }
}

void CSellStuff::SparkleRect(float density, int left, int top, int right, int bottom) {
  if (right < left || bottom < top) return;
  long long l = left;
  long long t = top;
  const long long r = right;
  const long long b = bottom;
  for (;;) {
    const long long w = r - l;
    const long long h = b - t;
    // A 120 x 60 rectangle at (0, 0) with density 0.0004 is worth 2.88, so it is cut at x = 60.
    // The parts are then worth about 1.44 and 1.42, both below 2, and each gets one try at a
    // sparkle.
    const float worth = std::max(1.0f, static_cast<float>(w) * density * static_cast<float>(h));
    if (worth < 2.0f) break;
    // Halved across the longer side; the first half by itself, the second
    // half in this loop. Both halves lie inside the int range.
    if (w > h) {
      const long long middle = (l + r) / 2;
      SparkleRect(density, static_cast<int>(l), static_cast<int>(t), static_cast<int>(middle),
                  static_cast<int>(b));
      // The middle column already belongs to the first half; the + 1 keeps the halves from sharing
      // it.
      l = middle + 1;
    } else {
      const long long middle = (t + b) / 2;
      SparkleRect(density, static_cast<int>(l), static_cast<int>(t), static_cast<int>(r),
                  static_cast<int>(middle));
      t = middle + 1;
    }
  }
  PlaceOneSparkle(static_cast<int>(l), static_cast<int>(t), right, bottom);
}

bool CSellStuff::PlaceOneSparkle(int left, int top, int right, int bottom) {
  if (right < left || bottom < top) return false;
  const long long w = static_cast<long long>(right) - left;
  const long long h = static_cast<long long>(bottom) - top;
  // The limit bounds the cost where few points hit the object; such a part simply gets no sparkle.
  for (int attempt = 0; attempt < kSparkleTries; ++attempt) {
    const long long x = left + RandomUpTo(w);
    const long long y = top + RandomUpTo(h);
    if (AcceptsSparkleAt(x, y)) {
      AddSparkle(static_cast<int>(x), static_cast<int>(y));
      return true;
    }
  }
  return false;
}

bool CSellStuff::AcceptsSparkleAt(long long x, long long y) {
  const long long m = kSparkleMargin;
  const long long points[5][2] = {{x, y}, {x - m, y}, {x + m, y}, {x, y - m}, {x, y + m}};
  for (const auto& p : points) {
    // Checked before the narrowing cast, since the margin can leave the int range: x = INT_MAX
    // makes x + 5 too large, and the point is refused.
    if (!FitsInt(p[0]) || !FitsInt(p[1])) return false;
    if (!HitTest(ZQ::TPoint<int>(static_cast<int>(p[0]), static_cast<int>(p[1])), false)) {
      return false;
    }
  }
  return true;
}

void CSellStuff::AddSparkle(int x, int y) {
  ZQ::THolder<ZQ::HGENS::CVZParticle> sparkle =
      ZQ::HGENS::CVZParticle::Create(kSparkleFile, ZQ::HGENS::CVZParticle::kEndless, false);
  // An empty holder is never stored here, which lets StartSparkles dereference its new entries
  // without a check.
  if (!sparkle) return;
  sparkle->MoveTo(static_cast<float>(x), static_cast<float>(y));
  m_sparkles.push_back(std::move(sparkle));
}

ZQ::THolder<ZQ::HGENS::CVZParticle> CSellStuff::StartBurst(
    const ZQ::THolder<ZQ::IScene>& scene) const {
  ZQ::THolder<ZQ::HGENS::CVZParticle> burst =
      ZQ::HGENS::CVZParticle::Create(kBurstFile, kBurstSeconds, kDetachWhenDone);
  if (!burst) return burst;
  burst->SetScene(scene);
  // Without an animation the burst lands on layer 1. Its place comes from m_position, which
  // SetPosition of this class does not write, so that field must be set before the call.
  burst->layer = (m_animation ? m_animation->GetLayer() : 0) + 1;
  burst->MoveTo(static_cast<float>(ZQ::TruncateToInt(m_position.x)),
                static_cast<float>(ZQ::TruncateToInt(m_position.y)));
  return burst;
}

CSellItem::CSellItem(const CLevelObjectRecord& description, const ZQ::THolder<ZQ::IScene>& scene,
                     bool repaired)
    : CSellStuff(description, scene) {
  if (repaired) CreateAnimationVariant(kRepairedSuffix);
}
