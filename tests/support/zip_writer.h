// Test packs: the tool library's ZIP writer under the names the tests use.
#pragma once

#include "tools/writers/pack_writer.h"

namespace testsupport {

using tools::WriteZip;
using tools::ZipEntry;

}  // namespace testsupport
