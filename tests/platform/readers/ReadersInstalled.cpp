#include "ControlReaders.h"

#include <gtest/gtest.h>

// Every reader test asks the readers this room installs into Qt, installed
// once before the first test as the application installs them at start-up.
namespace {

class TReadersInstalled final : public ::testing::Environment {
public:
    void SetUp() override { InstallControlReaders(); }
};

[[maybe_unused]] const auto* const Installed = ::testing::AddGlobalTestEnvironment(new TReadersInstalled);

} // namespace
