/*
 * Checks a single decoration item: the view it shows, its look, hit testing, fitting, placeholder
 * drawing, position by mode, carrying and cleanup. A test defines sprites, loads a level and a
 * library of pieces, and builds items by their index in the level. It then calls the item directly
 * and reads the result from the item's animation, from the scene's animation count or from the
 * recorder of draw calls. Items put their animations into the shared scene, so several tests take
 * the count first and compare against it later.
 */
#include "game/modes/decor/decor_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/recorder.h"
#include "framework/core/animation/sprite.h"
#include "tests/game/modes/decor/decor_fixture.h"

namespace decortest {
namespace {

class DecorItemTest : public DecorTest {
 protected:
  // Level objects of the given names at (100, 100), loaded with `pieces`.
  void Load(const std::vector<std::string>& objects, const std::vector<Piece>& pieces) {
    // No sprites are defined here. A test defines them beforehand for the names that should have
    // an animation; a name without one gives an item with no animation, as "ghost" does below.
    std::vector<CLevelObjectRecord> records;
    for (const std::string& name : objects) records.push_back(Object(name, 5, 100.0f, 100.0f));
    LoadLevel(Room(records));
    LoadPieces(pieces);
  }
  static std::string Shown(const CDecorItemHolder& item) {
    // Both the animation and its name may be null, and a std::string must not be built from a null
    // pointer.
    const char* name = item->GetAnimation() ? item->GetAnimation()->GetName() : nullptr;
    return name ? name : "(none)";
  }
  static TSmartIPtr<ISprite, IID_ISprite> Sprite(const CDecorItemHolder& item) {
    return TSmartIPtr<ISprite, IID_ISprite>(item->GetAnimation()->GetObject(0));
  }
  // The colour and blend of the item's picture as the next frame draws it.
  std::pair<DWORD, int> Drawn() {
    // Clearing first limits the record to the frame run next. The last quad is taken as the
    // item's, and {0, -1} reports that none was drawn.
    engine::headless::Recorder::instance().clear();
    Run("", 1, [](long) {});
    const auto quads = engine::headless::Recorder::instance().callsOf("Quad");
    if (quads.empty()) return {0, -1};
    return {quads.back().quad.v[0].col, quads.back().quad.blend};
  }
};

TEST_F(DecorItemTest, TurningCyclesTheFourViewsAndAMissingViewOnlyAdvancesTheOrientation) {
  for (const char* name : {"lamp", "lamp_back", "lamp_back_F", "lamp_F", "stand", "stand_back",
                           "stand_back_F", "stand_F"}) {
    DefineSprite(name, 10, 10);
  }
  // "stand_back_F" has an animation but no library record.
  Load({"lamp", "stand"}, {{"lamp"},
                           {"lamp_back", 1, 2, 1},
                           {"lamp_back_F"},
                           {"lamp_F"},
                           {"stand"},
                           {"stand_back"},
                           {"stand_F"}});
  const CDecorItemHolder lamp = Item(0);
  std::vector<std::string> views;
  for (int i = 0; i < 4; ++i) {
    lamp->Rotate();
    views.push_back(Shown(lamp) + " " + std::to_string(lamp->GetOrientation()));
  }
  EXPECT_EQ(views,
            (std::vector<std::string>{"lamp_back 1", "lamp_back_F 2", "lamp_F 3", "lamp 0"}));
  // Each view brings its own record; the footprint follows at a refresh.
  lamp->Rotate();
  EXPECT_EQ(lamp->GetLibrary().name, Path("lamp_back"));
  EXPECT_EQ(lamp->GetFootprintWidth(), 1);
  lamp->RefreshFootprint();
  EXPECT_EQ(lamp->GetFootprintWidth(), 2);

  const CDecorItemHolder stand = Item(1);
  views.clear();
  // The second turn finds no record for "stand_back_F", so the picture stays at "stand_back" while
  // the orientation still goes to 2. The third turn then reaches "stand_F" as usual, so a gap does
  // not stall the cycle.
  for (int i = 0; i < 3; ++i) {
    stand->Rotate();
    views.push_back(Shown(stand) + " " + std::to_string(stand->GetOrientation()));
  }
  EXPECT_EQ(views, (std::vector<std::string>{"stand_back 1", "stand_back 2", "stand_F 3"}));

  // The view already shown is not made again.
  const IAnimationPtr shown = stand->GetAnimation();
  stand->SwitchVariant(Path("stand_F"));
  EXPECT_EQ(stand->GetAnimation(), shown);
}

TEST_F(DecorItemTest, ANewViewTakesTheTransformUnmirroredAndAReplacementKeepsItsScale) {
  for (const char* name : {"sofa", "sofa_F", "sofa_red"}) DefineSprite(name, 10, 10);
  CLevelObjectRecord sofa = Object("sofa", 5, 50.0f, 60.0f);
  // A negative horizontal scale mirrors the picture. The "_F" view is expected at +2, with the
  // sign dropped, while ChangeObject keeps -2.
  sofa.scaleX = -2.0f;
  sofa.scaleY = 3.0f;
  sofa.angle = 0.5f;
  sofa.opacity = 0.7f;
  sofa.layer = 9;
  LoadLevel(Room({sofa}));
  LoadPieces({{"sofa"}, {"sofa_F"}, {"sofa_red"}});

  const CDecorItemHolder flipped = Item(0);
  const IAnimationPtr& start = flipped->GetAnimation();
  EXPECT_EQ(start->GetScale(), (TPoint<float>(-2.0f, 3.0f)));
  EXPECT_EQ(start->GetLayer(), 9);
  flipped->SetFlipped(true);
  EXPECT_TRUE(flipped->IsFlipped());
  const IAnimationPtr& view = flipped->GetAnimation();
  EXPECT_EQ(Shown(flipped), "sofa_F");
  EXPECT_EQ(view->GetScale(), (TPoint<float>(2.0f, 3.0f)));
  EXPECT_EQ(view->GetPosition(), (TPoint<float>(50.0f, 60.0f)));
  EXPECT_FLOAT_EQ(view->GetAngle(), 0.5f);
  EXPECT_FLOAT_EQ(view->GetOpacity(), 0.7f);
  EXPECT_EQ(view->GetLayer(), 9);

  // A second item built from the same level object starts again from scale -2, untouched by the
  // flip above. Unlike the flip, which keeps the opacity of 0.7, ChangeObject brings it to 1.
  const CDecorItemHolder replaced = Item(0);
  replaced->ChangeObject(Path("sofa_red"));
  EXPECT_EQ(Shown(replaced), "sofa_red");
  EXPECT_EQ(replaced->GetLibrary().name, Path("sofa_red"));
  EXPECT_EQ(replaced->GetAnimation()->GetScale(), (TPoint<float>(-2.0f, 3.0f)));
  EXPECT_FLOAT_EQ(replaced->GetAnimation()->GetOpacity(), 1.0f);
  EXPECT_EQ(replaced->GetAnimation()->GetLayer(), 9);
  // A name the library lacks changes nothing.
  replaced->ChangeObject(Path("sofa_blue"));
  EXPECT_EQ(Shown(replaced), "sofa_red");
}

TEST_F(DecorItemTest, EachLookIsSetOnceTheRedSignSitsOverTheItemAndNormalRemovesIt) {
  DefineSprite("chair", 20, 10);
  Load({"chair"}, {{"chair"}});
  const CDecorItemHolder chair = Item(0);
  const size_t animations = scene->GetAnimationCount();

  chair->SetHighlighted();
  EXPECT_EQ(Drawn(), (std::pair<DWORD, int>(0xFF444444, BLEND_COLORADD | BLEND_ALPHABLEND)));
  // The colour is changed behind the item's back as a marker. It survives the repeated
  // SetHighlighted, which shows that a look already set is not applied again.
  Sprite(chair)->SetColor(0xFF123456, BLEND_DEFAULT);
  chair->SetHighlighted();
  EXPECT_EQ(Sprite(chair)->GetColor(), 0xFF123456u);

  // Two calls must add just one sign, which the scene's count confirms below.
  chair->ShowRedSign();
  chair->ShowRedSign();
  EXPECT_EQ(chair->GetDisplayState(), CDecorItem::DisplayInvalid);
  EXPECT_EQ(Sprite(chair)->GetColor(), 0xFF550000u);
  const IAnimationPtr sign = chair->GetRedSign();
  ASSERT_TRUE(sign);
  EXPECT_STREQ(sign->GetName(), "red_sign");
  EXPECT_EQ(scene->GetAnimationCount(), animations + 1);
  // Centred on (100, 100)-(120, 110), one layer up.
  EXPECT_EQ(sign->GetPosition(), (TPoint<float>(110.0f, 105.0f)));
  EXPECT_EQ(sign->GetLayer(), chair->GetAnimation()->GetLayer() + 1);

  chair->SetDimmed();
  EXPECT_FLOAT_EQ(chair->GetAnimation()->GetOpacity(), 0.2f);
  chair->SetNormal();
  EXPECT_FALSE(chair->GetRedSign());
  // The count drops although the test still holds the sign's pointer, so SetNormal has to take the
  // sign out of the scene itself.
  EXPECT_EQ(scene->GetAnimationCount(), animations);
  EXPECT_FLOAT_EQ(chair->GetAnimation()->GetOpacity(), 1.0f);
  EXPECT_EQ(Sprite(chair)->GetColor(), 0xFF000000u);
}

TEST_F(DecorItemTest, APixelPreciseItemIsHitOnlyOnItsMaskAndNeverOnTheLastRow) {
  DefineSprite("vase", 4, 3);
  DefineSprite("box", 4, 3);
  // The record is built by hand and loaded with LoadLibrary because the mask has to be filled in.
  CLibRecord vase = Record({"vase"});
  vase.pixelPrecise = true;
  vase.mask.rowLength = 4;
  vase.mask.rows = 3;
  vase.mask.bytes = {0, 1, 0, 0,  //
                     0, 0, 1, 0,  //
                     0, 0, 0, 0};
  LoadLevel(Room({Object("vase", 5, 100.0f, 100.0f), Object("box", 5, 100.0f, 100.0f)}));
  LoadLibrary({vase, Record({"box"})});
  const CDecorItemHolder precise = Item(0);
  const CDecorItemHolder plain = Item(1);
  struct Case {
    TPoint<int> point;
    bool precise, plain;
  };
  // A mask value of 0 is a hit and 1 a miss. Point (102, 101) is column 2 of row 1, index 1 * 4 +
  // 2 = 6, which holds 1, so the precise item is missed. The plain item uses its bounding box with
  // the right and bottom edges included: x runs from 100 to 104 and y from 100 to 103.
  const std::vector<Case> cases = {
      {{100, 100}, true, true},  {{101, 100}, false, true},  {{102, 101}, false, true},
      {{103, 101}, true, true},  {{100, 102}, false, true},  // the last row
      {{104, 103}, false, true},                             // the corner edge, past the mask
      {{99, 100}, false, false}, {{100, 104}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(precise->ContainsPoint(c.point), c.precise) << c.point.x << "," << c.point.y;
    EXPECT_EQ(plain->ContainsPoint(c.point), c.plain) << c.point.x << "," << c.point.y;
  }
}

TEST_F(DecorItemTest, FittingShrinksTheLargerSideToTheSlotOnce) {
  DefineSprite("wide", 100, 40);
  DefineSprite("small", 40, 30);
  Load({"wide", "small"}, {{"wide"}, {"small"}});
  const CDecorItemHolder wide = Item(0);
  // The larger side is 100, so both axes get 50 / 100 = 0.5 and the proportions stay. The later
  // call with 10 is ignored because the item already counts as fitted.
  wide->FitToSize(50.0f);
  EXPECT_TRUE(wide->IsFitted());
  EXPECT_EQ(wide->GetAnimation()->GetScale(), (TPoint<float>(0.5f, 0.5f)));
  wide->FitToSize(10.0f);
  EXPECT_EQ(wide->GetAnimation()->GetScale(), (TPoint<float>(0.5f, 0.5f)));

  const CDecorItemHolder small = Item(1);
  // At 40 by 30 the item already fits in 50 and is not enlarged. This call still uses up the one
  // fitting, so the 10 that follows has no effect.
  small->FitToSize(50.0f);
  small->FitToSize(10.0f);
  EXPECT_EQ(small->GetAnimation()->GetScale(), (TPoint<float>(1.0f, 1.0f)));
}

TEST_F(DecorItemTest, WithoutAnAnimationTheItemDrawsAPlaceholderThenTheZeroLine) {
  // The piece has a library record but no sprite, which leaves the item without an animation.
  Load({"ghost"}, {{"ghost"}});
  const CDecorItemHolder ghost = Item(0);
  EXPECT_FALSE(ghost->GetAnimation());
  EXPECT_EQ(ghost->GetBoundingRect(), CRect{});
  ghost->SetPosition(100, 100);
  scene->AddDrawable(THolder<IDrawable>(ghost.Get()));
  engine::headless::Recorder& recorder = engine::headless::Recorder::instance();
  recorder.clear();
  Run("", 1, [](long) {});
  // The item starts out invisible, so even the placeholder is held back until SetVisible.
  EXPECT_TRUE(recorder.callsOf("Quad").empty());

  ghost->SetVisible(true);
  recorder.clear();
  Run("", 1, [](long) {});
  std::vector<std::string> calls;
  // Other recorded calls are skipped, so only the order of quads and lines is compared.
  for (const auto& call : recorder.calls()) {
    if (call.kind == "Quad" || call.kind == "Line") calls.push_back(call.kind);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"Quad", "Line"}));
  const auto quads = recorder.callsOf("Quad");
  ASSERT_EQ(quads.size(), 1u);
  const hgeQuad& quad = quads[0].quad;
  // Columns are x, y, tx and ty. The square reaches 15 pixels to each side of (100, 100), starting
  // at the bottom left and going by way of the top; ty is 0 at the bottom and 1 at the top.
  const float expected[4][4] = {{85, 115, 0, 0}, {85, 85, 0, 1}, {115, 85, 1, 1}, {115, 115, 1, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(quad.v[i].x, expected[i][0]);
    EXPECT_EQ(quad.v[i].y, expected[i][1]);
    EXPECT_EQ(quad.v[i].tx, expected[i][2]);
    EXPECT_EQ(quad.v[i].ty, expected[i][3]);
    EXPECT_EQ(quad.v[i].col, 0xFFFFFFFFu);
  }
  EXPECT_EQ(quad.tex, 0u);
  EXPECT_EQ(quad.blend, BLEND_DEFAULT);
  EXPECT_EQ(recorder.callsOf("Line")[0].text, "(0,0)-(0,0) color=FFFFFFFF");
  // The item holds the scene: it leaves the scene before either goes.
  scene->RemoveDrawable(THolder<IBase>(ghost.Get()));
}

TEST_F(DecorItemTest, APlacedOrHeldItemShowsItsSnapAndAHeldOneFollowsThePointer) {
  DefineSprite("chair", 10, 10);
  Load({"chair"}, {{"chair"}});
  const CDecorItemHolder chair = Item(0);
  const IAnimationPtr& animation = chair->GetAnimation();
  chair->SetMode(CDecorItem::ModeHeld);
  chair->SetPosition(30, 40);
  // Not yet snapped: at its own position even while held.
  EXPECT_EQ(animation->GetPosition(), (TPoint<float>(30.0f, 40.0f)));
  // The same position is set again afterwards so that SetPosition chooses anew between the item's
  // own place and the snapped one.
  chair->SetSnappedPosition({70, 80});
  chair->SetPosition(30, 40);
  EXPECT_EQ(animation->GetPosition(), (TPoint<float>(70.0f, 80.0f)));
  chair->SetMode(CDecorItem::ModeCatalogue);
  chair->SetPosition(30, 40);
  EXPECT_EQ(animation->GetPosition(), (TPoint<float>(30.0f, 40.0f)));

  // Held: the pointer minus where it took the item.
  mouse->Set(35.0f, 50.0f);
  chair->BeginDrag();
  EXPECT_EQ(chair->GetDragOffset(), TPoint<int>(5, 10));
  EXPECT_EQ(chair->GetDragStart(), TPoint<int>(30, 40));
  // Without this reset the held item would be shown at the old snap (70, 80) instead of following
  // the pointer.
  chair->SetSnappedPosition(CDecorItem::kUnsnapped);
  chair->SetMode(CDecorItem::ModeHeld);
  chair->SetPointerPosition({105, 210});
  // Update subtracts the drag offset from the pointer: (105, 210) - (5, 10) = (100, 200).
  chair->Update(0.0f);
  EXPECT_EQ(chair->GetPosition(), TPoint<int>(100, 200));
  EXPECT_EQ(animation->GetPosition(), (TPoint<float>(100.0f, 200.0f)));
  // Dropped, then placed at the next update, where it stays.
  animation->SetOpacity(0.5f);
  chair->SetMode(CDecorItem::ModeDropped);
  chair->Update(0.0f);
  EXPECT_EQ(chair->GetMode(), CDecorItem::ModePlaced);
  EXPECT_FLOAT_EQ(animation->GetOpacity(), 1.0f);
  // The animation is moved away by hand to show that Update puts a placed item's picture back at
  // the item's position.
  animation->SetPosition({0.0f, 0.0f});
  chair->Update(0.0f);
  EXPECT_EQ(animation->GetPosition(), (TPoint<float>(100.0f, 200.0f)));
}

TEST_F(DecorItemTest, OnlyASurfaceCarriesAndOnlyOneItem) {
  for (const char* name : {"table", "vase", "cup"}) DefineSprite(name, 10, 10);
  CLevelObjectRecord table = Object("table");
  table.surfaceHeight = 30;
  LoadLevel(Room({table, Object("vase"), Object("cup")}));
  LoadPieces({{"table", 1, 2, 2, true}, {"vase", 3}, {"cup", 3}});
  const CDecorItemHolder onTable = Item(0);
  const CDecorItemHolder vase = Item(1);
  const CDecorItemHolder cup = Item(2);
  // The vase is no surface, so it refuses the cup. The table later refuses it too, being occupied,
  // and neither attempt may leave the cup marked as carried.
  EXPECT_FALSE(vase->AttachItem(cup));
  EXPECT_TRUE(onTable->AttachItem(vase));
  EXPECT_FALSE(onTable->AttachItem(cup));
  EXPECT_EQ(onTable->GetCarriedItem(), vase);
  EXPECT_TRUE(vase->IsCarried());
  // The lift comes from the surfaceHeight of the table's level object.
  EXPECT_EQ(vase->GetCarriedLift(), 30.0f);
  EXPECT_FALSE(cup->IsCarried());
}

TEST_F(DecorItemTest, AReleasedItemTakesItsAnimationsAlongAndAMissingRecordIsEmpty) {
  for (const char* name : {"lamp", "lamp_back", "nameless"}) DefineSprite(name, 10, 10);
  CLevelObjectRecord wall = Object("paper", CDecorItem::KindWallCovering);
  wall.objectId = 3;
  LoadLevel(Room({Object("lamp"), Object("nameless"), wall}));
  LoadPieces({{"lamp"}, {"lamp_back"}, {"paper"}});
  AddTexture("wall_3", 16, 16);
  // Counted before any item exists, so the block below can check that its item leaves nothing
  // behind.
  const size_t animations = scene->GetAnimationCount();
  {
    const CDecorItemHolder lamp = Item(0);
    lamp->Rotate();
    lamp->ShowRedSign();
    // Two more, not three: the turned view replaces the first one, and the red sign is the other.
    EXPECT_EQ(scene->GetAnimationCount(), animations + 2);
  }
  EXPECT_EQ(scene->GetAnimationCount(), animations);

  const CDecorItemHolder nameless = Item(1);
  // "nameless" has a sprite but no library record. Its values read as zero instead of failing, so
  // callers can ask for footprint or price without checking first.
  EXPECT_FALSE(nameless->HasLibRecord());
  EXPECT_EQ(nameless->GetFootprintWidth(), 0);
  EXPECT_EQ(nameless->GetFootprintDepth(), 0);
  EXPECT_EQ(nameless->GetLibrary().price, 0.0f);
  EXPECT_EQ(nameless->GetLibrary().placementType, 0);
  const std::string line = "Decoration item \"decorate.nameless\": no library record";
  const std::string log = Log();
  ASSERT_NE(log.find(line), std::string::npos);
  // The second search starts one character past the first match, so it proves that the message is
  // logged once despite the repeated reads above. The assertion before it stops the test if there
  // is no first match.
  EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos);

  // A covering names its texture by its number.
  const CDecorItemHolder paper = Item(2);
  // The name is built from objectId 3, not from the object's own name "paper". The lamp, which is
  // no covering, gives an empty name.
  EXPECT_EQ(paper->GetTextureName(), "wall_3");
  EXPECT_NE(paper->GetTexture(), 0u);
  EXPECT_EQ(Item(0)->GetTextureName(), "");
}

}  // namespace
}  // namespace decortest
