/*
 * Checks the table that turns a type name into a model and into the window object that shows it. A
 * new registry already holds the types listed below; Register adds further pairs of factories, and
 * NewModel and NewWnd look the name up and pass ownership of a fresh object to the caller. The
 * window objects have no window behind them yet, so the tests need no parent or host.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "controls/CTextBoxEdit.h"
#include "controls/CWebBrowser2.h"
#include "framework/CControlModel.h"
#include "framework/CControlTypeRegistry.h"
#include "platform/controls/CButton.h"
#include "platform/controls/CComboBox.h"
#include "platform/controls/CIPAddressCtrl.h"
#include "platform/controls/CListBox.h"
#include "platform/controls/CSliderCtrl.h"
#include "platform/controls/CSpinButtonCtrl.h"
#include "platform/controls/CStatic.h"

namespace
{
struct TypeCase
{
    const char* pszType;
    std::function<bool(CWnd*)> isWindowClass;
};

// Builds a check that passes for T and for classes derived from it.
template <typename T>
std::function<bool(CWnd*)> Is()
{
    return [](CWnd* p) { return dynamic_cast<T*>(p) != nullptr; };
}

const TypeCase kTypes[] = {
    {"Button", Is<CButton>()},
    {"CheckBox", Is<CButton>()},
    {"ComboBox", Is<CComboBox>()},
    {"GroupBox", Is<CButton>()},
    {"IpAddress", Is<CIPAddressCtrl>()},
    {"Label", Is<CStatic>()},
    {"ListBox", Is<CListBox>()},
    {"RadioButton", Is<CButton>()},
    {"SpinButton", Is<CSpinButtonCtrl>()},
    {"TextBox", Is<CTextBoxEdit>()},
    {"TrackBar", Is<CSliderCtrl>()},
    {"WebBrowser", Is<CWebBrowser2>()},
};

// Together with MakeNothing, a pair whose results are easily told from those of the built-in
// Button factories.
CWnd* MakeStatic()
{
    return new CStatic;
}
CControlModel* MakeNothing()
{
    return nullptr;
}
} // namespace

TEST(ControlTypeRegistry, EveryTypeMakesItsModelAndAnUncreatedWindowObject)
{
    CControlTypeRegistry registry;
    for (const TypeCase& c : kTypes)
    {
        SCOPED_TRACE(c.pszType);
        std::unique_ptr<CControlModel> pModel(registry.NewModel(c.pszType));
        ASSERT_NE(pModel, nullptr);
        EXPECT_EQ(pModel->GetType(), c.pszType) << "a model finds its window factory again";

        std::unique_ptr<CWnd> pWnd(registry.NewWnd(c.pszType));
        ASSERT_NE(pWnd, nullptr);
        EXPECT_TRUE(c.isWindowClass(pWnd.get()));
        EXPECT_EQ(pWnd->GetSafeHwnd(), nullptr);

        // The first pair is still alive, so a different address proves a new object rather than
        // reused memory.
        std::unique_ptr<CWnd> pSecond(registry.NewWnd(c.pszType));
        std::unique_ptr<CControlModel> pSecondModel(registry.NewModel(c.pszType));
        EXPECT_NE(pSecond.get(), pWnd.get());
        EXPECT_NE(pSecondModel.get(), pModel.get());
    }
}

TEST(ControlTypeRegistry, NamesAreExact)
{
    CControlTypeRegistry registry;
    // Covers case, added blanks, a shortened name, the empty name and the base class's default
    // type, none of which may match.
    for (const char* pszName : {"Control", "", "button", "Button ", " Button", "BUTTON", "Butto"})
    {
        SCOPED_TRACE(pszName);
        EXPECT_EQ(registry.NewWnd(pszName), nullptr);
        EXPECT_EQ(registry.NewModel(pszName), nullptr);
    }
}

TEST(ControlTypeRegistry, TheFirstRegistrationWins)
{
    CControlTypeRegistry registry;
    // A refused registration replaces neither factory, as the two lookups below show.
    EXPECT_FALSE(registry.Register("Button", &MakeStatic, &MakeNothing));
    std::unique_ptr<CControlModel> pModel(registry.NewModel("Button"));
    ASSERT_NE(pModel, nullptr);
    EXPECT_EQ(pModel->GetType(), "Button");
    std::unique_ptr<CWnd> pWnd(registry.NewWnd("Button"));
    EXPECT_NE(dynamic_cast<CButton*>(pWnd.get()), nullptr);

    EXPECT_TRUE(registry.Register("Static", &MakeStatic, &MakeNothing));
    EXPECT_FALSE(registry.Register("Static", nullptr, nullptr));
    std::unique_ptr<CWnd> pStatic(registry.NewWnd("Static"));
    EXPECT_NE(dynamic_cast<CStatic*>(pStatic.get()), nullptr);
    // This null comes from the factory itself, not from a failed lookup.
    EXPECT_EQ(registry.NewModel("Static"), nullptr);
}

TEST(ControlTypeRegistry, AMissingFactoryYieldsNothing)
{
    CControlTypeRegistry registry;
    // Null factories are accepted at registration and only show as null results later.
    ASSERT_TRUE(registry.Register("Empty", nullptr, nullptr));
    EXPECT_EQ(registry.NewWnd("Empty"), nullptr);
    EXPECT_EQ(registry.NewModel("Empty"), nullptr);
}
