// Engine states before and after System_Initiate.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/engine/headless_engine.h"

namespace {

// Sets and reads engine states of each kind and checks which changes take effect before the start,
// after it, or not at all. Most tests build the engine without initiating it, set states, then
// call initiate and look again, partly through the recorder, which notes state changes and window
// mode switches. This function is only a recognisable pointer to store and compare; no test here
// runs it.
bool frameA() { return true; }

TEST(CoreStates, DefaultsAndUnknownIdsReadBack) {
  testsupport::HeadlessEngine run({.initiate = false});
  HGE* hge = run.hge();
  hge->System_SetStateInt(HGE_SCREENWIDTH, 800);  // the fixture's sizes are the defaults
  EXPECT_EQ(hge->System_GetStateInt(HGE_SCREENWIDTH), 800);
  EXPECT_EQ(hge->System_GetStateInt(HGE_SCREENHEIGHT), 600);
  EXPECT_EQ(hge->System_GetStateInt(HGE_FPS), 0);
  EXPECT_EQ(hge->System_GetStateFunc(HGE_FRAMEFUNC), nullptr);

  // Ids without a name: stored as given, 0 when never set.
  EXPECT_FALSE(hge->System_GetStateBool(18));
  EXPECT_EQ(hge->System_GetStateInt(20), 0);
  // A string that was never set reads as a null pointer, not as an empty string.
  EXPECT_EQ(hge->System_GetStateString(40), nullptr);
  hge->System_SetStateBool(18, true);
  hge->System_SetStateInt(20, -7);
  hge->System_SetStateInt(21, 0);
  hge->System_SetStateFunc(30, frameA);
  hge->System_SetStateString(40, "forty");
  EXPECT_TRUE(hge->System_GetStateBool(18));
  EXPECT_EQ(hge->System_GetStateInt(20), -7);
  EXPECT_EQ(hge->System_GetStateFunc(30), frameA);
  EXPECT_STREQ(hge->System_GetStateString(40), "forty");
  // Kinds are kept apart.
  EXPECT_EQ(hge->System_GetStateInt(18), 0);
}

TEST(CoreStates, TitleIsCopiedAndTheIconIsNeverRead) {
  testsupport::HeadlessEngine run({.initiate = false});
  HGE* hge = run.hge();
  char title[] = "Trovella";
  hge->System_SetStateString(HGE_TITLE, title);
  // Changing the caller's buffer after the call shows whether the engine kept its own copy or just
  // the pointer.
  title[0] = 'X';
  EXPECT_STREQ(hge->System_GetStateString(HGE_TITLE), "Trovella");
  // The icon is an integer in a pointer: dereferencing it would crash.
  const char* icon = reinterpret_cast<const char*>(static_cast<uintptr_t>(101));
  // Unlike the title, the icon is kept as the bare pointer value, so the same value must come
  // back, also after Initiate.
  hge->System_SetStateString(HGE_ICON, icon);
  EXPECT_EQ(hge->System_GetStateString(HGE_ICON), icon);
  ASSERT_TRUE(run.initiate());
  EXPECT_EQ(hge->System_GetStateString(HGE_ICON), icon);
}

TEST(CoreStates, WindowHandleExistsOnlyWhileInitiated) {
  testsupport::HeadlessEngine run({.initiate = false});
  HGE* hge = run.hge();
  EXPECT_EQ(hge->System_GetStateHwnd(HGE_HWND), nullptr);
  ASSERT_TRUE(run.initiate());
  EXPECT_NE(hge->System_GetStateHwnd(HGE_HWND), nullptr);
  // An id without a name has no handle even while the engine runs, so this null does not come from
  // a missing window.
  EXPECT_EQ(hge->System_GetStateHwnd(25), nullptr);
  hge->System_Shutdown();
  EXPECT_EQ(hge->System_GetStateHwnd(HGE_HWND), nullptr);
}

TEST(CoreStates, WindowedSwitchesLiveAfterInitiate) {
  testsupport::HeadlessEngine run({.windowed = false, .initiate = false});
  HGE* hge = run.hge();
  EXPECT_FALSE(hge->System_GetStateBool(HGE_WINDOWED));
  hge->System_SetStateBool(HGE_WINDOWED, true);  // before Initiate: only the start mode
  EXPECT_TRUE(hge->System_GetStateBool(HGE_WINDOWED));
  ASSERT_TRUE(run.initiate());
  // The mode chosen before the start is not a switch, so the recorder has no WindowMode call yet.
  EXPECT_TRUE(run.recorder().callsOf("WindowMode").empty());

  hge->System_SetStateBool(HGE_WINDOWED, true);  // the current value: nothing happens
  hge->System_SetStateBool(HGE_WINDOWED, false);
  EXPECT_FALSE(hge->System_GetStateBool(HGE_WINDOWED));
  hge->System_SetStateBool(HGE_WINDOWED, true);
  const auto switches = run.recorder().callsOf("WindowMode");
  // Three calls but two switches: true to true changes nothing, then false gives "fullscreen" and
  // true gives "windowed".
  ASSERT_EQ(switches.size(), 2u);
  EXPECT_EQ(switches[0].text, "fullscreen");
  EXPECT_EQ(switches[1].text, "windowed");
}

TEST(CoreStates, ScreenSizeSetsTheBackBufferOnce) {
  testsupport::HeadlessEngine run({.width = 640, .height = 480});
  ASSERT_TRUE(run.ok());
  HGE* hge = run.hge();
  // The new width is ignored altogether: the state goes on reporting 640, so it agrees with the
  // buffer in use.
  hge->System_SetStateInt(HGE_SCREENWIDTH, 1024);  // too late: the buffer exists
  EXPECT_EQ(hge->System_GetStateInt(HGE_SCREENWIDTH), 640);
  // A full-size clip keeps the back-buffer size in the recording.
  hge->Gfx_BeginScene(0);
  // The clip is cut down to the back buffer, so the recorded quad tells the real buffer size: 640
  // and 480 instead of 5000.
  hge->Gfx_SetClipping(0, 0, 5000, 5000);
  hgeQuad quad{};
  hge->Gfx_RenderQuad(&quad);
  hge->Gfx_EndScene();
  const auto quads = run.recorder().callsOf("Quad");
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].clip[2], 640);
  EXPECT_EQ(quads[0].clip[3], 480);
}

}  // namespace

namespace {

TEST(CoreStates, ChangesAreRecordedWithoutPointers) {
  testsupport::HeadlessEngine run({.initiate = false});
  HGE* hge = run.hge();
  // The expected text is compared as a whole, so anything recorded while the engine was being set
  // up has to go first.
  run.recorder().clear();
  hge->System_SetStateFunc(HGE_FRAMEFUNC, frameA);
  hge->System_SetStateFunc(HGE_EXITFUNC, nullptr);
  hge->System_SetStateString(HGE_TITLE, "Trovella");
  hge->System_SetStateString(HGE_ICON, reinterpret_cast<const char*>(static_cast<uintptr_t>(101)));
  hge->System_SetStateInt(HGE_FPS, -1);
  hge->System_SetStateBool(18, true);
  // Each line holds the frame (0 before the first one), the state's id and its value. Functions
  // appear as "func" or "null", since their addresses would differ between runs, and the icon
  // appears as its number.
  EXPECT_EQ(run.recorder().toText(),
            "0 State 1 func\n"
            "0 State 4 null\n"
            "0 State 7 Trovella\n"
            "0 State 6 101\n"
            "0 State 23 -1\n"
            "0 State 18 true\n");
}

}  // namespace
