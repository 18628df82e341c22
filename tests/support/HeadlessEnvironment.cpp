// Every test program that drives the window framework runs on the headless backend: it is
// installed before the first test, as a program's start-up installs its own.
#include <gtest/gtest.h>

#include "platform/headless/HeadlessBackend.h"
#include "platform/window/Backend.h"

namespace quillon::test {
namespace {

class THeadlessEnvironment : public ::testing::Environment {
public:
    void SetUp() override { platform::SetBackend(&platform::Headless()); }
};

[[maybe_unused]] ::testing::Environment* const Installed =
    ::testing::AddGlobalTestEnvironment(new THeadlessEnvironment);

} // namespace
} // namespace quillon::test
