// The two lists of the sort panel. The item list (CScrollList) is a grid of
// slots, four to a row, one per item the level requires: each slot starts
// with an unknown sign; a found item is placed into its slot, scaled to fit,
// and the slot shows a red sign while the item still needs repairing and a
// green one otherwise. The helper list (CHelperScrollList) has no slots: it
// writes up to three text rows into the panel's animation, one per helper
// that a found item needs, and shows a row's line once its helper is found.
#pragma once

#include <string>
#include <vector>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/scene.h"
#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "game/modes/sort/sort_click_object.h"

class CScrollList : public ZQ::CRefCount {
 public:
  static constexpr int kSignLayer = 3280;
  static constexpr int kItemLayerRaise = 20;  // found items below the signs go this far above
  static constexpr int kColumns = 4;
  static constexpr float kColumnStep = 1.5f;  // slot sizes from one slot to the next
  // More slots than any panel shows; a larger required count from the level
  // data gets this many.
  static constexpr int kMaxSlots = 100;
  static constexpr char kUnknownPath[] = "interface.unknown";
  static constexpr char kRedPath[] = "interface.unknown_red";
  static constexpr char kGreenPath[] = "interface.unknown_green";

  // The second size is kept for the panel's geometry; nothing reads it.
  static ZQ::THolder<CScrollList> Create(float rowHeight, float secondSize, float slotSize);
  ~CScrollList() override;

  // Every sign leaves its scene and the lists are emptied.
  void ClearSlots();
  // Asks for the next FillSlots to place the found items; with `show` also
  // for their signs, and creates the count slots' signs in the scene when
  // there are none yet.
  void ShowSlots(bool show, const ZQ::THolder<ZQ::IScene>& scene, int count);
  // The signs onto the grid, the unknown ones advanced by dt, the coloured
  // ones hidden; only while signs are asked for.
  void LayoutSlots(const float& dt);
  // The found items (newest first) into the slots in the order of finding,
  // with their signs when asked for; items beyond the slots take the next
  // grid positions without a sign. The panel animation is the helper
  // list's.
  void FillSlots(const float& dt, const CSortObjectList& found, const ZQ::IAnimationPtr& panel);
  // Slot n - 1 (n counts from 1, and the grid goes on past the last slot);
  // n <= 0 gives the point one step left of the first slot.
  ZQ::TPoint<float> GetSlotPosition(int n) const;
  // The red sign of the slot when it is visible, else its green one when
  // visible, else empty; also empty outside the slots.
  ZQ::IAnimationPtr GetVisibleSlot(int index) const;

  void SetPosition(int x, int y) { m_position = ZQ::TPoint<int>(x, y); }
  const ZQ::TPoint<int>& GetPosition() const { return m_position; }
  float GetRowHeight() const { return m_rowHeight; }
  float GetSlotSize() const { return m_slotSize; }
  int GetLayer() const { return m_layer; }
  int GetSlotCount() const { return m_slotCount; }
  // The signs of each slot, in slot order (an entry is empty when its
  // animation is missing).
  const std::vector<ZQ::IAnimationPtr>& GetUnknownSigns() const { return m_unknownSigns; }
  const std::vector<ZQ::IAnimationPtr>& GetRedSigns() const { return m_redSigns; }
  const std::vector<ZQ::IAnimationPtr>& GetGreenSigns() const { return m_greenSigns; }

 protected:
  CScrollList(float rowHeight, float secondSize, float slotSize);

 private:
  int m_layer = kSignLayer;
  float m_rowHeight;
  float m_secondSize;
  float m_slotSize;
  ZQ::TPoint<int> m_position;
  bool m_slotsRequested = false;
  bool m_showSlots = false;
  int m_slotCount = 0;
  std::vector<ZQ::IAnimationPtr> m_unknownSigns;
  std::vector<ZQ::IAnimationPtr> m_redSigns;
  std::vector<ZQ::IAnimationPtr> m_greenSigns;
};

class CHelperScrollList : public CScrollList {
 public:
  static constexpr int kRows = 3;
  static constexpr char kLinePath[] = "interface.line_";  // + the row, from 1

  // A helper of the level, by its library record.
  struct CHelperEntry {
    std::u16string displayName;
    std::string keyName;
  };

  static ZQ::THolder<CHelperScrollList> Create(float rowHeight, float secondSize, float slotSize);
  ~CHelperScrollList() override;

  // The helpers (kind 1) of the stage's level, in level order; a name the
  // object library does not know adds none.
  void LoadHelpers(const std::string& stageKey);
  // One row per helper a found item needs, at most three, in level order;
  // the row's line shows once the helper has left the field; the unused
  // rows read " ". Nothing without a panel animation.
  void BuildHelperTexts(const CSortObjectList& found, const CSortObjectList& onField,
                        const ZQ::IAnimationPtr& panel);
  // The three line animations in the panel's scene, hidden, at the middle
  // of the screen.
  void CreateLines(const ZQ::IAnimationPtr& panel);
  // "_helper_text_" + row of the panel animation (rows count from 1).
  void SetHelperText(const ZQ::IAnimationPtr& panel, int row, const std::u16string& text);
  // Some found item names the helper as its repairing helper.
  bool IsHelperNeeded(const CHelperEntry& entry, const CSortObjectList& found) const;
  // No object on the field is the helper.
  bool IsHelperOffField(const CHelperEntry& entry, const CSortObjectList& onField) const;

  const std::vector<CHelperEntry>& GetHelpers() const { return m_helpers; }
  const std::vector<ZQ::IAnimationPtr>& GetLines() const { return m_lines; }

 private:
  using CScrollList::CScrollList;

  std::vector<CHelperEntry> m_helpers;
  std::vector<ZQ::IAnimationPtr> m_lines;
};
