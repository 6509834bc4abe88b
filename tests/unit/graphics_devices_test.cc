/*
 * Builds a small imitation of a device folder for each case and asks HasGraphicsDevice whether it
 * holds a device to draw through. SetUp makes a temporary folder, the test fills it through Make,
 * and TearDown empties it from the list Make kept.
 */
#include "cef/backend_qt/start_up/graphics_devices.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

namespace ravelune_test {
namespace {

struct DeviceFolder {
  const char* label;
  // Entries under the folder; a trailing slash makes a folder.
  std::vector<std::string> entries;
  bool has_device;
};

void PrintTo(const DeviceFolder& folder, std::ostream* out) {
  *out << folder.label;
}

class GraphicsDevicesTest : public ::testing::TestWithParam<DeviceFolder> {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the six X characters in place with the name it
    // chose.
    char path[] = "/tmp/ravelune-dev-XXXXXX";
    ASSERT_NE(mkdtemp(path), nullptr);
    dev_ = path;
  }
  void TearDown() override {
    // Newest first, as remove fails on a folder that isn't empty: dri/renderD128 has to go before
    // dri/.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it)
      ASSERT_EQ(remove(it->c_str()), 0) << *it;
    rmdir(dev_.c_str());
  }

  void Make(const std::string& entry) {
    const std::string path = dev_ + "/" + entry;
    // Entries must not be empty, and a folder must be listed before what it holds, since mkdir
    // makes one level only.
    if (entry.back() == '/') {
      ASSERT_EQ(mkdir(path.c_str(), 0700), 0) << path;
    } else {
      FILE* file = fopen(path.c_str(), "w");
      ASSERT_NE(file, nullptr) << path;
      fclose(file);
    }
    made_.push_back(path);
  }

  std::string dev_;
  std::vector<std::string> made_;
};

TEST_P(GraphicsDevicesTest, FindsTheNodesAGpuDriverDrawsThrough) {
  for (const std::string& entry : GetParam().entries)
    Make(entry);
  EXPECT_EQ(backend_qt::HasGraphicsDevice(dev_), GetParam().has_device);
}

// The same name counts by its place: card0 under dri/ is a device, card0 beside it is not.
INSTANTIATE_TEST_SUITE_P(
    Folders,
    GraphicsDevicesTest,
    ::testing::Values(
        DeviceFolder{"Empty", {}, false},
        DeviceFolder{"RenderNode", {"dri/", "dri/renderD128"}, true},
        DeviceFolder{"CardOnly", {"dri/", "dri/card0"}, true},
        DeviceFolder{"NvidiaDevice", {"nvidiactl", "nvidia0"}, true},
        // The control node and the folders udev adds name no device.
        DeviceFolder{"NvidiaControlOnly", {"nvidiactl"}, false},
        DeviceFolder{"DriFoldersOnly", {"dri/", "dri/by-path/"}, false},
        DeviceFolder{"OtherDevices", {"null", "fb0", "card0"}, false}),
    [](const ::testing::TestParamInfo<DeviceFolder>& info) {
      return std::string(info.param.label);
    });

}  // namespace
}  // namespace ravelune_test
