// A test of what the assembled sample holds, read with the real resource
// system: a copy of the build's sample folder is the data folder, its
// registry is loaded and made the animation source, and a scene builds the
// animations whose objects a test looks up. The test program must depend on
// the sampledata target.
//
//   class MySample : public testsupport::SampleResourcesTest {};
//   TEST_F(MySample, HoldsTheScreensLayout) {
//     EXPECT_EQ(Missing("game_menu.menu", {"_show"}, {"_item_ok"}), Names{});
//   }
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/animation/animation_data.h"
#include "framework/core/animation/resource_lookup.h"
#include "framework/core/animation/scene_impl.h"
#include "framework/services/resources/resource.h"
#include "framework/services/resources/resource_cache.h"
#include "tests/support/engine/data_folder_test.h"

namespace testsupport {

class SampleResourcesTest : public DataFolderTest {
 protected:
  using Names = std::vector<std::string>;

  void SetUp() override {
    DataFolderTest::SetUp();
    if (HasFatalFailure()) return;
    namespace fs = std::filesystem;
    // The build folder, the parent of this program's folder, holds the sample.
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    const fs::path sample = self.parent_path().parent_path() / "data" / "sample";
    ASSERT_TRUE(fs::exists(sample / "Animation" / "effects.as"))
        << "build the sampledata target first";
    fs::copy(sample, data_.path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    ASSERT_FALSE(error) << error.message();
    registry = ZQ::THolder<ZQ::HGENS::CResource>(new ZQ::HGENS::CResource());
    ASSERT_TRUE(registry->Load());
    previousSource = ZQ::HGENS::GetAnimationDataSource();
    ZQ::HGENS::SetAnimationDataSource(registry.Get());
  }
  void TearDown() override {
    scene->Clear();
    ZQ::HGENS::SetAnimationDataSource(previousSource);
    registry.Reset();
    ZQ::HGENS::CResourceCache::GetInstance()->Shutdown();
    DataFolderTest::TearDown();
  }

  // The data at "module.name"; empty when the sample lacks it.
  ZQ::THolder<ZQ::IAnimationData> Data(const std::string& path) {
    const size_t dot = path.find('.');
    return registry->GetAnimationData(path.substr(0, dot), path.substr(dot + 1));
  }
  // What the animation at `path` lacks: "<path> part <name>" for each named
  // part, then "<path> object <name>" for each object; just the path when
  // the sample has no such animation.
  Names Missing(const std::string& path, const Names& parts, const Names& objects = {}) {
    const ZQ::THolder<ZQ::IAnimationData> data = Data(path);
    if (!data) return {path};
    return Missing(path, *data, scene->CreateAnimation(path), parts, objects);
  }
  // The same for an animation already made (a hosted one, say), named `what`.
  static Names Missing(const std::string& what, const ZQ::IAnimationData& data,
                       const ZQ::IAnimationPtr& animation, const Names& parts,
                       const Names& objects) {
    Names missing;
    for (const std::string& part : parts) {
      if (!data.FindNamedPart(part.c_str())) missing.push_back(what + " part " + part);
    }
    for (const std::string& object : objects) {
      if (!animation || !animation->FindObject(object)) {
        missing.push_back(what + " object " + object);
      }
    }
    return missing;
  }

  ZQ::THolder<ZQ::HGENS::CResource> registry;
  ZQ::HGENS::IAnimationDataSource* previousSource = nullptr;
  ZQ::THolder<ZQ::HGENS::CScene> scene{new ZQ::HGENS::CScene()};
};

}  // namespace testsupport
