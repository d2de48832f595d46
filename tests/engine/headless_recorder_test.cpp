// The recorder: nothing until asked, calls from the moment it is asked, and
// a stream that holds one frame while the file gets the same text a kept
// recording would.
#include <gtest/gtest.h>

#include <string>

#include "engine/headless/recorder.h"
#include "tests/engine/graphics_fixtures.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::headless::Recorder;
using graphics_test::makeQuad;

// One frame of every kind of drawing call, and one of text.
void drawFrame(HGE* hge, HTEXTURE texture) {
  hge->Gfx_BeginScene(0);
  hge->Gfx_Clear(0xFF102030);
  hge->Gfx_SetClipping(1, 2, 30, 40);
  hge->Gfx_SetTransform(0, 0, 1.5f, 2, 0, 1, 1);
  hge->Gfx_SetTextureAddress(HGE_TEXADDRESS_WRAP);
  const hgeQuad quad = makeQuad(1.25f, 2, 10, 4, 0x80FFFFFF, texture, BLEND_DEFAULT);
  hge->Gfx_RenderQuad(&quad);
  hge->Gfx_SetTextureAddress(HGE_TEXADDRESS_CLAMP);
  hge->Gfx_RenderLine(0, 0, 5.5f, 3, 0xFF00FF00, 0.5f);
  int room = 0;
  hge->Gfx_StartBatch(HGEPRIM_QUADS, texture, BLEND_ALPHAADD, &room);
  hge->Gfx_FinishBatch(0);
  hge->Gfx_EndScene();
  hge->System_Launch("/usr/games/trovella");
}

TEST(HeadlessRecorder, RecordsNothingUntilAskedAndEverythingFromThen) {
  // The engine isn't initiated at construction, so that recording can be switched off and emptied
  // first; calls made while it starts up would otherwise be able to reach the recorder.
  testsupport::HeadlessEngine run({.frames = 4, .initiate = false});
  run.recorder().setEnabled(false);
  run.recorder().clear();
  ASSERT_TRUE(run.initiate());
  const HTEXTURE texture = run.hge()->Texture_Create(4, 4);
  run.start([&](long frame) {
    // Recording is switched on before this frame draws, so the first call kept is frame 3's
    // BeginScene. Each frame draws one quad, which leaves two for frames 3 and 4.
    if (frame == 3) run.recorder().setEnabled(true);
    drawFrame(run.hge(), texture);
    return false;
  });
  const auto& calls = run.recorder().calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().frame, 3);
  EXPECT_EQ(calls.front().kind, "BeginScene");
  EXPECT_EQ(run.recorder().callsOf("Quad").size(), 2u) << "frames 3 and 4";
}

TEST(HeadlessRecorder, AStreamHoldsOneFrameAndWritesTheTextOfAKeptRecording) {
  testsupport::HeadlessEngine run;
  ASSERT_TRUE(run.ok());
  HGE* hge = run.hge();
  const HTEXTURE texture = hge->Texture_Create(4, 4);
  Recorder& recorder = run.recorder();
  // The engine loop isn't running here, so the frame number is set by hand. Both recordings go
  // through this one lambda, as their texts can only match if the calls and frame numbers are the
  // same.
  auto frames = [&] {
    for (long frame = 1; frame <= 3; ++frame) {
      recorder.setFrame(frame);
      drawFrame(hge, texture);
    }
  };
  recorder.clear();
  frames();
  const std::string kept = recorder.toText();
  ASSERT_NE(kept.find("3 Quad tex="), std::string::npos) << kept;

  testsupport::TempDir out;
  recorder.clear();
  // The first pass left the frame number at 3; it goes back to 0 before the stream opens, so the
  // second pass moves forward through 1, 2 and 3 as well.
  recorder.setFrame(0);
  ASSERT_TRUE(recorder.streamTo(out.file("record.txt")));
  frames();
  // Calls of frames 1 and 2 must be gone from memory by now, which is what keeps a long stream
  // from growing; the file still has to contain all three frames.
  for (const auto& call : recorder.calls()) EXPECT_EQ(call.frame, 3) << "only the frame running";
  // The stream is ended before the file is read, because the comparison needs the complete text,
  // the last frame included.
  EXPECT_TRUE(recorder.endStream());
  EXPECT_EQ(out.read("record.txt"), kept);
  // A file that can't be opened, here because its folder doesn't exist, is reported by the return
  // value.
  EXPECT_FALSE(recorder.streamTo(out.file("no/such/folder/record.txt")));
  recorder.clear();
}

}  // namespace
