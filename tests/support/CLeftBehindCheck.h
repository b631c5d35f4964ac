#pragma once

// Fails every test that ends with more in the window system than it started with: a top-level
// window it made, a posted message, an entry in the change journal. The window system is one per
// process, so whatever one test leaves, the tests after it inherit. Every test program links it;
// it registers itself with GoogleTest before main() runs.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/WinDefs.h"

namespace bctest
{
class CLeftBehindCheck : public testing::EmptyTestEventListener
{
public:
    void OnTestStart(const testing::TestInfo& test) override;
    void OnTestEnd(const testing::TestInfo& test) override;

private:
    std::vector<HWND> m_topLevelBefore;
};
} // namespace bctest
