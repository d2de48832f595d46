// A headless engine in a fresh data folder, a registry of its own, and the
// runs of the resource-description script through the reader.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "framework/services/resources/resource.h"
#include "framework/services/resources/resource_cache.h"
#include "framework/services/resources/resource_script.h"
#include "platform/folders.h"
#include "tests/support/engine/data_folder_test.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/temp_dir.h"
#include "tools/writers/script_writer.h"

namespace scripttest {

using Lines = std::vector<std::string>;

class ScriptTest : public testsupport::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    if (HasFatalFailure()) return;
    registry_ = ZQ::THolder<ZQ::HGENS::CResource>(new ZQ::HGENS::CResource());
  }
  void TearDown() override {
    ZQ::HGENS::CResourceCache::GetInstance()->Shutdown();
    DataFolderTest::TearDown();
  }

  // Loads (compiling when needed) and runs the data folder's script.
  void LoadAndRun() {
    const ZQ::THolder<ZQ::HGENS::CResourceReader> reader(
        new ZQ::HGENS::CResourceReader(registry_.Get()));
    reader->Load();
    reader->Run();
  }
  // Writes the script as "Animation/effects.as" and runs it.
  void Run(const tools::ScriptWriter& script) {
    ASSERT_TRUE(script.Save(data_.file("Animation/effects.as")));
    LoadAndRun();
  }

  // The animation data's object data at `index`, as the concrete kind.
  template <class T>
  T* ObjectData(const std::string& module, const std::string& name, int index) {
    const ZQ::THolder<ZQ::IAnimationData> data = registry_->GetAnimationData(module, name);
    if (!data) return nullptr;
    return dynamic_cast<T*>(data->GetObjectData(index).Get());
  }

  ZQ::THolder<ZQ::HGENS::CResource> registry_;
};

}  // namespace scripttest
