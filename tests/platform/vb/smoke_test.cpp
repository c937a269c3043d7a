/*
 * Links only if the vb layer defines layerVersion, which must return 1.
 */
#include <gtest/gtest.h>
namespace vb { int layerVersion(); }
TEST(Vb, Builds) { EXPECT_EQ(vb::layerVersion(), 1); }
