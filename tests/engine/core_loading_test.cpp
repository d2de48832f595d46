// Texture_Load and Stream_Load read their bytes through the resource reader
// (pack, then the data folder with the resolver) and hand them to the
// backends; the recording names each quad's texture by its source.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>

#include "engine/engine_services.h"

#include "tests/support/current_folder.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_writer.h"
#include "tools/writers/png_writer.h"

namespace {

// Loads pictures and sounds by the names a game would use and checks what comes back, including
// which names and contents are refused. The fixture writes a small data folder of its own and
// makes it the current folder, so relative names are found there; each test then starts its engine
// inside it. The recording test goes one step further and follows a texture's name into the
// recorded quads. The last test needs no files: it makes the video start fail and reads the error
// text.
class CoreLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    // Six distinct ARGB values, 3 wide and 2 high, so that a swapped channel, row or size shows
    // when the pixels are read back.
    const uint32_t pixels[6] = {0xFF112233, 0x80445566, 0x00000000,
                                0xFFFFFFFF, 0x7F010203, 0xFF0000FF};
    std::string png;
    ASSERT_TRUE(tools::EncodePng(pixels, 3, 2, png));
    ASSERT_TRUE(data_.write("Texture/7", png));  // numbered files have no extension
    ASSERT_TRUE(data_.write("Texture/bad.png", "not a picture"));
    ASSERT_TRUE(data_.write("Sound/12", testsupport::makeSineWav(440.0, 0.1, 1, 22050)));
    ASSERT_TRUE(data_.write("Sound/noise", "RIFFjunk"));
    // The folder is entered only after the files exist. A failed ASSERT in SetUp makes gtest skip
    // the test body.
    ASSERT_TRUE(cwd_.enter(data_.path()));
  }
  // Leaves the folder before the members are destroyed, so the process is no longer inside data_
  // when it goes.
  void TearDown() override { EXPECT_TRUE(cwd_.leave()); }

  testsupport::TempDir data_;
  testsupport::CurrentFolder cwd_;
};

TEST_F(CoreLoading, TexturesComeThroughTheResolver) {
  testsupport::HeadlessEngine run;
  ASSERT_TRUE(run.ok());
  HGE* hge = run.hge();
  // The file was written as Texture/7. The upper case and the backslash are what the resolver has
  // to bridge.
  const HTEXTURE texture = hge->Texture_Load("TEXTURE\\7", 0, false);
  ASSERT_NE(texture, 0u);
  EXPECT_EQ(hge->Texture_GetWidth(texture, true), 3);
  EXPECT_EQ(hge->Texture_GetHeight(texture, false), 2);
  // A rectangle of zeros locks the whole texture. Index 5 is then the last pixel, row 1 and column
  // 2: 1 * 3 + 2.
  const DWORD* pixels = hge->Texture_Lock(texture, true, 0, 0, 0, 0);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels[0], 0xFF112233u);
  EXPECT_EQ(pixels[5], 0xFF0000FFu);
  hge->Texture_Unlock(texture);
  hge->Texture_Free(texture);

  // A missing file, a file that is no picture and a null name all give the handle 0.
  EXPECT_EQ(hge->Texture_Load("Texture\\missing.png", 0, false), 0u);
  EXPECT_EQ(hge->Texture_Load("Texture\\bad.png", 0, false), 0u);
  EXPECT_EQ(hge->Texture_Load(nullptr, 0, false), 0u);
}

TEST_F(CoreLoading, RecordedQuadsNameTheirTexturesSource) {
  testsupport::HeadlessEngine run;
  ASSERT_TRUE(run.ok());
  HGE* hge = run.hge();
  const HTEXTURE loaded = hge->Texture_Load("TEXTURE\\7", 0, false);
  const HTEXTURE filled = hge->Texture_Create(2, 2);
  const HTEXTURE named = hge->Texture_Create(2, 2);
  engine::setTextureSource(named, "Texture\\3.jp2");
  const HTARGET target = hge->Target_Create(4, 4, false);
  ASSERT_TRUE(loaded && filled && named && target);

  struct Case {
    HTEXTURE texture;
    const char* source;
  } const cases[] = {
      {loaded, "TEXTURE\\7"},     // the name it was loaded under
      {filled, ""},               // filled by its maker, never named
      {named, "Texture\\3.jp2"},  // named by its maker
      {hge->Target_GetTexture(target), "target"},
      {0, ""},              // no texture
      {filled + 1000, ""},  // a stale handle
  };
  // Drops what was recorded so far, so that the quads line up one to one with the cases.
  run.recorder().clear();
  ASSERT_TRUE(hge->Gfx_BeginScene());
  for (const Case& c : cases) {
    hgeQuad quad{};
    quad.tex = c.texture;
    hge->Gfx_RenderQuad(&quad);
  }
  hge->Gfx_EndScene();
  const auto quads = run.recorder().callsOf("Quad");
  ASSERT_EQ(quads.size(), std::size(cases));
  for (size_t i = 0; i < quads.size(); ++i) {
    EXPECT_EQ(quads[i].textureSource, cases[i].source) << i;
    // The text form carries the source as its last field, and the field stays there when the name
    // is empty: such a line ends in a bare " src=".
    EXPECT_TRUE(quads[i].text.ends_with(std::string(" src=") + cases[i].source)) << quads[i].text;
  }
}

TEST_F(CoreLoading, StreamsComeThroughTheResolver) {
  testsupport::HeadlessEngine run;  // headless sound renders on the loopback device
  ASSERT_TRUE(run.ok());
  HGE* hge = run.hge();
  const HSTREAM stream = hge->Stream_Load("sound\\12", 0);
  ASSERT_NE(stream, 0u);
  const HSTREAM again = hge->Stream_Load("Sound\\12", 0);
  EXPECT_NE(again, 0u);
  EXPECT_NE(again, stream);  // each call opens a new stream
  EXPECT_EQ(hge->Stream_Load("Sound\\13", 0), 0u);
  // The file begins with RIFF like a WAV file but holds no sound after it, so finding the file is
  // not enough to get a stream.
  EXPECT_EQ(hge->Stream_Load("Sound\\noise", 0), 0u);
  hge->Stream_Free(stream);
  hge->Stream_Free(again);
}

TEST(CoreInitiate, FailureGivesTheStepAndSdlsText) {
  testsupport::HeadlessOptions options;
  // Headless mode is switched off so that the start goes through the video driver named in the
  // environment.
  options.headless = false;
  options.audio = engine::AudioMode::Off;
  options.initiate = false;
  testsupport::HeadlessEngine run(options);
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // Copied into a string at once, because the pointer from getenv may no longer be valid after the
  // setenv below.
  const std::string saved = driver ? driver : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  const bool started = run.initiate();
  // The environment is restored before the first assertion, so a failure here cannot leave the bad
  // driver name to later tests.
  if (driver) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_VIDEODRIVER");
  ASSERT_FALSE(started);
  const std::string error = run.hge()->System_GetErrorMessage();
  // rfind with position 0 asks whether the text starts with the step's name. The size check after
  // it makes sure that a reason follows the prefix.
  EXPECT_EQ(error.rfind("SDL_Init: ", 0), 0u) << error;
  EXPECT_GT(error.size(), std::string("SDL_Init: ").size()) << error;
  EXPECT_EQ(run.hge()->System_GetStateHwnd(HGE_HWND), nullptr);
  run.hge()->System_Shutdown();  // harmless after a failed start
}

}  // namespace
