#pragma once
// The API tests run each case against both stores, over real HTTP.
#include <gtest/gtest.h>

#include <memory>

#include "support/ServiceUnderTest.h"

namespace velmora::testing {

// Rate limits out of the way, except in the tests of the limits.
inline const std::vector<std::string> kNoRateLimits{"--address-rate", "100000", "--player-rate", "100000"};

class ApiTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { service = std::make_unique<ServiceUnderTest>(GetParam(), kNoRateLimits); }
    void TearDown() override {
        if (HasFailure() && service) std::cerr << "server log:\n" << service->Log();
    }
    std::unique_ptr<ServiceUnderTest> service;
};

}  // namespace velmora::testing

#define VELMORA_ON_BOTH_STORES(Suite)                                                                  \
    INSTANTIATE_TEST_SUITE_P(Stores, Suite,                                                          \
                             ::testing::Values(velmora::testing::StoreKind::Sqlite,                  \
                                               velmora::testing::StoreKind::Redis),                  \
                             [](const auto& info) { return velmora::testing::StoreName(info.param); })
