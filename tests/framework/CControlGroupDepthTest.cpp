#include <gtest/gtest.h>

#include "framework/CControlGroup.h"

// A file can nest groups as deep as it likes; deleting the root must not use a stack frame per
// level.
TEST(CControlGroupDepth, AHundredThousandNestedGroupsAreDeletedWithTheirRoot)
{
    auto* pRoot = new CControlGroup;
    CControlGroup* pInner = pRoot;
    for (int i = 0; i < 100000; ++i)
    {
        auto* pChild = new CControlGroup;
        pInner->AddChild(pChild);
        if (i % 2 == 0)
            pInner->AddChild(new CControlGroup); // a sibling at every other level
        pInner = pChild;
    }
    delete pRoot; // LeakSanitizer reports any group left behind
    SUCCEED();
}
