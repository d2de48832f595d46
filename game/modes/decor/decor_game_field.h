// The play field of the room-decoration mode. The player furnishes one room
// by buying furniture and floor and wall coverings from a catalogue, putting
// them on the room's grid, turning and selling them, until the room's goal
// is met; progress shows as a bar and zero to five stars.
//
// The decoration screen hands the field its scene (SetScene), calls
// InitRoom and StartLevel, sets the active area, calls Tick every idle
// frame, CanAfford and then Buy for a catalogue click, and WriteResults on
// its commands and when it goes. The field answers through its picked-up
// and five-stars events, its goal card and its room-complete flag.
//
// The work is split by subject: set-up, the saved room and the money
// (decor_game_field.cpp); buying, replacing, turning and selling
// (decor_field_economy.cpp); the rating and the tutorial script
// (decor_field_rating.cpp); the frame with drag and drop
// (decor_field_frame.cpp).
//
// Level-object kinds: 0 an item standing in the room from the start (moved,
// never turned or bought), 4 a fixed item (only a bought replacement changes
// it), 5 furniture, 6 a wall covering, 7 a floor covering. Other kinds are
// ignored. The field keeps its own money; the base's stays unused.
#pragma once

#include <string>
#include <vector>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/rect.h"
#include "framework/core/delegates.h"
#include "framework/core/object_model.h"
#include "game/core/play/base_game_field.h"
#include "game/modes/decor/decor_goal_card.h"
#include "game/modes/decor/decor_grid_manager.h"
#include "game/modes/decor/decor_item.h"
#include "game/modes/decor/decor_item_menu.h"
#include "game/modes/decor/decor_room.h"

class CDecorGameField : public CBaseGameField {
 public:
  enum EKind : int {
    KindStanding = 0,
    KindFixed = 4,
  };
  // Pieces of other kinds are bought from the catalogue; what stands in the
  // room from the start and what is fixed in it never are.
  static bool IsBoughtKind(int kind) { return kind != KindStanding && kind != KindFixed; }
  // The star count before the first rating (a rated room has 0 to 5).
  static constexpr int kNotRated = 100;
  static constexpr int kMaxStars = 5;
  // The tutorial script waits this long after InitRoom.
  static constexpr float kTutorialDelayMs = 500.0f;
  // The layout's star group is its drawable of this index.
  static constexpr int kStarGroupIndex = 17;
  static constexpr int kHeldLayer = 100;
  // Library placement types the field tells apart.
  static constexpr int kWallPlacement = 5;
  static constexpr int kOnSurface = 3;
  static constexpr int kFloorOrSurface = 4;
  static constexpr char kTutorialScreen[] = "TutorialScreen";
  static constexpr char kTutorialLayout[] = "Tutorial.tutorial_decor";

  using CFiveStarsEvent = ZQ::TEvent1<bool>;

  CDecorGameField() = default;
  ~CDecorGameField() override;

  // --- Set-up, the saved room and the money ---

  // The goal card, the room with the saved (or the level's) coverings, the
  // player's money, the item menu and the room-complete flag of the stage.
  void InitRoom(const ZQ::IAnimationPtr& layout, const std::string& stageKey);
  // The room built and restored from the player's record, then rated.
  // Always true.
  bool StartLevel();
  // Restoring costs and pays nothing: the money stays the player's.
  void RestoreRoom();
  void ClearRoom();
  // The level's items on a first visit, else the saved room. Its only
  // caller passes true; the flag changes nothing.
  void LoadPlacedItems(bool apply);
  // An item of kind 0 where its level object stands.
  void PlaceLoadedItem(const CDecorItemHolder& item);
  // Shown at once in both money texts of the layout.
  void AddMoney(float amount) override;
  // Stars, coverings, the placed items and the money into the player's
  // record, which is saved at once.
  void WriteResults() override;
  // The room's title.
  std::u16string GetRoomName() const;
  // An item is taken into the hand only while the pointer lies inside,
  // edges included.
  void SetActiveArea(int left, int top, int right, int bottom);

  // --- Buying, replacing, turning and selling ---

  // Money (plus what a replacement gives back) covers the price.
  bool CanAfford(const CDecorItemHolder& item) const;
  // Sells what is in the hand, then buys the catalogue item: furniture into
  // the hand, a covering or a replacement at once. Only what took effect is
  // charged.
  void Buy(const CDecorItemHolder& item);
  // A new item of the catalogue item's object into the hand (or, for a
  // replacement, the matching items changed); true when something happened.
  bool PlaceBoughtItem(const CDecorItemHolder& item);
  // The covering or the first placed variant the item would replace.
  CDecorItemHolder FindReplacedItem(const CDecorItemHolder& item) const;
  // Every placed variant becomes the item's object; with `refund` the first
  // one's price comes back. True when any item changed.
  bool ReplaceItem(const CDecorItemHolder& item, bool refund);
  void SetFloorItem(const CDecorItemHolder& item);
  void SetWallItem(const CDecorItemHolder& item);
  // Sells the item back for its full price; the holder is emptied.
  void RemoveItem(CDecorItemHolder& item);
  // A quarter turn where the turned footprint fits (or fits one step
  // aside), else a half turn. Furniture only, and not while holding.
  void RotateItem(const CDecorItemHolder& item);
  // The item menu's delete event: RemoveItem on a copy.
  void OnDeleteClicked(const CDecorItemHolder& item);
  // The variants of one object differ in the last three characters of their
  // library names; a name shorter than that gives the empty text, which
  // matches nothing.
  static std::string GetVariantBase(const CDecorItem& item);

  // --- Rating and tutorial ---

  int GetStarCount() const;
  // floor(percent / 100 x 5) in single precision.
  static int StarsOfPercent(float percent);
  // Recounts the goal, moves the bar and the stars; five stars win.
  void UpdateRating();
  // The chapter's room done: its flag, a bonus hint once per player.
  void CompleteRoom();
  // The goal card keeps its percentage and is done from now on.
  void SaveRating();
  void UpdateTutorial();
  // Priced coverings and priced placed items.
  int CountBoughtItems() const;
  // The chapter number of a stage key (the digits after "Stage"); 0 without.
  static int ChapterOf(const std::string& stageKey);
  // Chapters 1 to 9 keep a completion flag for their room.
  static bool HasCompletionFlag(int chapter) { return chapter >= 1 && chapter <= 9; }

  // --- The frame, drag and drop ---

  // Hover, flights, actions; then, unless blocked, the menu is over a
  // button or an action is pending: the cheat number, the items and the
  // hand, the depth order and the tutorial script.
  void Tick(const float& dt, bool blocked);
  // Kinds 0 and 5 only.
  void PickUpItem(const CDecorItemHolder& item);
  // Drops the held item: placed on a valid spot, else back to its drag
  // start (or sold back when just bought).
  void PutItem(CDecorItemHolder item);
  bool FindItemAt(CDecorItemHolder& found, int x, int y) const;
  bool FindOverlappingItem(const CDecorItemHolder& item, CDecorItemHolder& found) const;
  void OccupyAllItems();
  // The placed items re-layered in isometric depth order, the held item on
  // top.
  void SortItemsByDepth();
  // Whether a is drawn behind b. Not a strict weak ordering: it only ever
  // drives the bounded insertion sorts.
  static bool CompareDepth(const CDecorItem& a, const CDecorItem& b);
  static bool CompareLayer(const CDecorItem& a, const CDecorItem& b);

  // --- What the screen and the tests read ---

  ZQ::CEvent0& GetPickedUpEvent() { return m_pickedUpEvent; }
  CFiveStarsEvent& GetFiveStarsEvent() { return m_fiveStarsEvent; }
  // Empty for a level without goal entries.
  const CDecorGoalCardHolder& GetGoalCard() const { return m_goalCard; }
  bool IsRoomComplete() const { return m_roomComplete; }
  float GetRoomMoney() const { return m_roomMoney; }
  const CDecorItemList& GetPlacedItems() const { return m_placedItems; }
  const CDecorItemHolder& GetHeldItem() const { return m_heldItem; }
  const CDecorItemHolder& GetFloorCovering() const { return m_floorCovering; }
  const CDecorItemHolder& GetWallCovering() const { return m_wallCovering; }
  const CDecorRoomHolder& GetRoom() const { return m_room; }
  const CDecorGridManagerHolder& GetGridManager() const { return m_gridManager; }
  const CDecorItemMenuHolder& GetItemMenu() const { return m_itemMenu; }
  const ZQ::IAnimationPtr& GetLayout() const { return m_layout; }
  const ZQ::CRect& GetActiveArea() const { return m_activeArea; }
  bool IsDragging() const { return m_dragging; }
  bool IsNewItem() const { return m_newItem; }
  bool IsUnhelpfulPurchase() const { return m_unhelpfulPurchase; }
  float GetTutorialDelay() const { return m_tutorialDelay; }
  float GetLastPercent() const { return m_lastPercent; }

 private:
  // The goal card's percentage; 0 without a card.
  float GetPercent() const;
  // The layout's drawable `name` and its hosted animation 0.
  ZQ::IAnimationPtr LayoutHosted(const char* name) const;
  ZQ::IAnimationPtr StarGroup() const;
  // Opens the tutorial screen over the field.
  void OpenTutorialScreen() const;
  // The step is due: tutorials on, its key new and not waiting in the queue.
  static bool IsTutorialDue(const std::string& key);
  // `times` quarter turns (a negative count none), the footprint following.
  static void Turn(CDecorItem& item, int times);
  // The type a floor item the menu may turn: placement types 1 to 4.
  static bool IsFloorPlacement(const CDecorItem& item);
  // An item that may stand on a surface is put on the placed item its
  // cells overlap, when that one is a surface carrying nothing yet.
  void PutOnCarrier(const CDecorItemHolder& item);
  // The item no longer stands on anything; with `setDown`, what it carries
  // no longer stands on it either.
  void LeaveCarrier(const CDecorItemHolder& item, bool setDown);
  void EraseFromPlaced(const CDecorItemHolder& item);
  bool IsPlaced(const CDecorItemHolder& item) const;

  ZQ::CEvent0 m_pickedUpEvent;
  CFiveStarsEvent m_fiveStarsEvent;
  float m_tutorialDelay = 0.0f;
  CDecorGoalCardHolder m_goalCard;
  // Every item standing in the room, the one in the hand included, in
  // drawing order; the coverings are not among them.
  CDecorItemList m_placedItems;
  CDecorGridManagerHolder m_gridManager;
  ZQ::IAnimationPtr m_layout;
  CDecorItemHolder m_heldItem;
  CDecorRoomHolder m_room;
  bool m_unhelpfulPurchase = false;
  bool m_dragging = false;
  bool m_newItem = false;
  bool m_roomComplete = false;
  float m_roomMoney = 0.0f;
  CDecorItemHolder m_wallCovering;
  CDecorItemHolder m_floorCovering;
  CDecorItemMenuHolder m_itemMenu;
  ZQ::CRect m_activeArea;
  int m_starCount = kNotRated;
  float m_lastPercent = -1.0f;
};

using CDecorGameFieldHolder = ZQ::THolder<CDecorGameField>;
