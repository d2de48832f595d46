// The file streams and the memory stream on real files, found through the
// engine like every data file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "framework/services/resources/binary_encoding.h"
#include "framework/services/resources/blob_reader.h"
#include "framework/services/resources/data_stream.h"
#include "tests/support/engine/data_folder_test.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/temp_dir.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

using ZQ::HGENS::CreateBlobReader;
using ZQ::HGENS::CreateDataInputStream;
using ZQ::HGENS::CreateDataOutputStream;

// The data folder is the current directory.
class StreamFiles : public testsupport::DataFolderTest {
 protected:
  // Widens char by char without decoding, which is right only for ASCII paths.
  std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }
};

TEST_F(StreamFiles, MemoryStreamDeliversWhatRemainsAndMarksShortReads) {
  ASSERT_TRUE(data_.write("Binary/ten.bin", "0123456789"));
  const auto blob = CreateBlobReader();
  ASSERT_TRUE(blob->Open("binary\\TEN.bin"));
  EXPECT_EQ(blob->GetSize(), 10u);

  // Leaves two of the ten bytes, so the next read of four delivers "89" and must not touch the
  // last two places of the buffer.
  EXPECT_EQ(blob->Skip(8), 8u);
  char buffer[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(blob->Read(buffer, 4), 2u);
  EXPECT_EQ(std::string(buffer, 4), "89cd") << "the rest of the buffer is left alone";
  EXPECT_TRUE(blob->IsDamaged());
  EXPECT_EQ(blob->Read(buffer, 4), 0u);

  ASSERT_TRUE(blob->Open("Binary/ten.bin"));
  EXPECT_FALSE(blob->IsDamaged()) << "new data, no damage";
  // Seven bytes can be skipped only if the second Open also rewound the stream, which stood at its
  // end.
  EXPECT_EQ(blob->Skip(7), 7u);
  EXPECT_EQ(blob->GetRemaining(), 3u);
  // A skip past the end reports the three bytes it really passed and stops at position 10.
  EXPECT_EQ(blob->Skip(5), 3u);
  EXPECT_EQ(blob->GetPosition(), 10u);
  EXPECT_EQ(blob->GetRemaining(), 0u);
}

TEST_F(StreamFiles, MemoryStreamOpenOfAMissingResourceLeavesItEmpty) {
  ASSERT_TRUE(data_.write("a.bin", "abc"));
  const auto blob = CreateBlobReader();
  ASSERT_TRUE(blob->Open(u"a.bin"));
  // A failed Open also gives up the data of the earlier one; the old three bytes must not stay
  // readable.
  EXPECT_FALSE(blob->Open("missing.bin"));
  EXPECT_EQ(blob->GetSize(), 0u);
  EXPECT_EQ(blob->GetData(), nullptr);
  char c = 0;
  EXPECT_EQ(blob->Read(&c, 1), 0u);
  EXPECT_EQ(blob->GetRemaining(), 0u);
}

TEST_F(StreamFiles, MemoryStreamGivesTheFirstBufferBackBeforeLoadingTheSecond) {
  ASSERT_TRUE(data_.write("first.bin", "first"));
  ASSERT_TRUE(data_.write("second.bin", "second!"));
  const auto blob = CreateBlobReader();
  ASSERT_TRUE(blob->Open("first.bin"));
  // Kept only as an address for the sanitizer to look up. It must not be read through after the
  // second Open.
  const unsigned char* first = blob->GetData();
  char c = 0;
  blob->Read(&c, 1);
  ASSERT_TRUE(blob->Open("second.bin"));
  EXPECT_EQ(blob->GetSize(), 7u);
  EXPECT_EQ(blob->GetPosition(), 0u) << "rewound";
  std::string text(7, '\0');
  EXPECT_EQ(blob->Read(text.data(), 7), 7u);
  EXPECT_EQ(text, "second!");
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer poisons freed memory and holds it back from reuse for a while, so a poisoned
  // address shows the buffer was released.
  EXPECT_TRUE(__asan_address_is_poisoned(first)) << "the first buffer was freed";
#else
  (void)first;
#endif
}

TEST_F(StreamFiles, FileInputFindsGameDataAndUserFilesAndCountsWhatRemains) {
  // The length is given because the text starts with zero bytes, which would otherwise end it at
  // once.
  ASSERT_TRUE(data_.write("Binary/Level.bin", std::string("\x00\x00\x01\x02tail", 8)));
  const auto in = CreateDataInputStream();
  ASSERT_TRUE(in->Open("BINARY\\level.BIN")) << "backslashes and any case";
  EXPECT_EQ(in->GetRemaining(), 8u);
  // Takes the bytes 00 00 01 02 and leaves the four of "tail", so the skip of ten below comes up
  // six short.
  EXPECT_EQ(ZQ::ReadInt32BE(*in), 258);
  EXPECT_EQ(in->GetRemaining(), 4u);
  EXPECT_EQ(in->Skip(10), 4u);
  EXPECT_TRUE(in->IsDamaged());
  EXPECT_EQ(in->GetRemaining(), 0u);

  // An absolute name is a user file, used as given.
  const auto user = CreateDataInputStream();
  ASSERT_TRUE(user->Open(Wide(data_.file("Binary/Level.bin"))));
  EXPECT_EQ(user->GetRemaining(), 8u);
  // The same file with a small "b" and "l": the loose matching shown above for game data must not
  // apply here. This relies on a file system that tells case apart.
  EXPECT_FALSE(CreateDataInputStream()->Open(Wide(data_.file("binary/level.bin"))))
      << "user paths are not matched loosely";

  const auto missing = CreateDataInputStream();
  EXPECT_FALSE(missing->Open(u"nothing.bin"));
  char c = 'x';
  EXPECT_EQ(missing->Read(&c, 1), 0u);
  EXPECT_EQ(c, 'x');
  EXPECT_EQ(missing->GetRemaining(), 0u);
}

TEST_F(StreamFiles, FileOutputTruncatesWritesZerosAndRoundTrips) {
  // At 25 bytes the old contents are longer than the 10 written below, so a missing truncation
  // would show as a leftover tail.
  ASSERT_TRUE(data_.write("out.bin", "old contents that must go"));
  {
    const auto out = CreateDataOutputStream();
    ASSERT_TRUE(out->Open(u"out.bin"));
    ZQ::WriteVarInt(300, *out);
    EXPECT_EQ(out->WriteZeros(3), 3u);
    ZQ::WriteWString(u"Ab", *out);
    out->Close();
    EXPECT_FALSE(out->IsFailed());
    out->Close();  // a second close is harmless
  }
  // Two bytes for 300, three zeros, then the unit count 2 and two units high byte first: ten
  // bytes, with the length given because of the zeros.
  EXPECT_EQ(data_.read("out.bin"), std::string("\xAC\x02\0\0\0\x02\0A\0b", 10));

  const auto in = CreateBlobReader();
  ASSERT_TRUE(in->Open("out.bin"));
  EXPECT_EQ(ZQ::ReadVarInt(*in), 300u);
  EXPECT_EQ(in->Skip(3), 3u);
  std::u16string text;
  ZQ::ReadWString(text, *in);
  EXPECT_EQ(text, u"Ab");
  EXPECT_FALSE(in->IsDamaged());
}

TEST_F(StreamFiles, FileOutputFailuresShowInTheFailedState) {
  const auto noFolder = CreateDataOutputStream();
  // Here the open itself fails, and the failed state is set without a Close.
  EXPECT_FALSE(noFolder->Open(Wide(data_.file("no/such/folder/x.bin"))));
  EXPECT_TRUE(noFolder->IsFailed());

  // A full device accepts the open and fails when the data is flushed.
  const auto full = CreateDataOutputStream();
  ASSERT_TRUE(full->Open(u"/dev/full"));
  EXPECT_FALSE(full->IsFailed());
  full->WriteZeros(1 << 16);
  // The state is read only after Close, so the result does not depend on how much the stream
  // buffers before it writes.
  full->Close();
  EXPECT_TRUE(full->IsFailed());
}

}  // namespace
