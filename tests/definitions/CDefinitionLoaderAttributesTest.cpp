/*
 * Each table row pairs the XML text of one control element with a check on the model the loader
 * builds from it. One parameterised test body serves both tables: it wraps the text with OneGroup,
 * loads it, insists on success and exactly one model, then runs the row's check on that model.
 * Visible and Rect build checks for properties of the base model, while As lets a row use the
 * getters of a concrete model class. The first table covers attribute parsing on a Label, the
 * second the content and defaults of the separate control types.
 */
#include "tests/definitions/CDefinitionLoaderTest.h"

#include <climits>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "controls/CButtonModel.h"
#include "controls/CCheckBoxModel.h"
#include "controls/CComboBoxModel.h"
#include "controls/CGroupBoxModel.h"
#include "controls/CIpAddressModel.h"
#include "controls/CLabelModel.h"
#include "controls/CListBoxModel.h"
#include "controls/CRadioButtonModel.h"
#include "controls/CSpinButtonModel.h"
#include "controls/CTextBoxModel.h"
#include "controls/CTrackBarModel.h"
#include "controls/CWebBrowserModel.h"
#include "tests/support/CaseName.h"

namespace
{

using loadertest::CLoaded;
using loadertest::OneGroup;

// Loads one control element in a group of its own and hands the model named "c" to the check.
struct ControlCase
{
    // Passed to bctest::NamedBy as the source of the test name. GoogleTest needs names that are
    // unique within one instantiation and made of letters, digits and underscores.
    const char* m_pszWhat;
    // A bare pointer is kept, so the text must outlive the test run. String literals do; text from
    // a temporary string would dangle by the time the body runs.
    const char* m_pszElement;
    // A std::function lets plain lambdas and the capturing ones made by the helpers below share
    // one field. It returns void, which the ASSERT macros need in the function that uses them.
    std::function<void(const CControlModel&)> m_check;
};

// Ties the suite name to the parameter type. It holds no state, since the test body creates a new
// CLoaded for every row.
class CDefinitionLoaderAttributesTest : public testing::TestWithParam<ControlCase>
{
};

TEST_P(CDefinitionLoaderAttributesTest, SetsTheModelFromTheElement)
{
    const ControlCase& c = GetParam();
    CLoaded loaded;
    loaded.LoadText(OneGroup(c.m_pszElement));
    // Fatal, because a failed load leaves no model worth checking. The element text is printed
    // here since the trace is not set yet.
    ASSERT_TRUE(loaded.m_bResult) << c.m_pszElement;
    // This guards the index below: with an empty list the test stops here instead of reading
    // models[0]. It also fails if one element yields more than one model.
    ASSERT_EQ(loaded.m_models.size(), 1u) << c.m_pszElement;
    // Failures inside a check report the line of a lambda, and helpers such as Visible are shared
    // by many rows. The trace adds the element text so the failing input can be seen.
    SCOPED_TRACE(c.m_pszElement);
    c.m_check(*loaded.m_models[0]);
}

// Turns a check on a concrete model into one on the base class, so the row also asserts which
// class the loader created. A lambda does not let TModel be deduced through std::function, so
// callers must name it, as in As<CButtonModel>(...).
template <class TModel>
std::function<void(const CControlModel&)> As(std::function<void(const TModel&)> check)
{
    // The check is captured by value because the parameter is gone once As returns, long before
    // the test runs.
    return [check](const CControlModel& model)
    {
        // The pointer form of dynamic_cast gives null on a mismatch, where the reference form
        // would throw.
        const auto* pTyped = dynamic_cast<const TModel*>(&model);
        // A fatal assertion returns from this lambda alone, which is enough to keep the null
        // pointer from being dereferenced below.
        ASSERT_NE(pTyped, nullptr) << "type " << model.GetType();
        check(*pTyped);
    };
}

std::function<void(const CControlModel&)> Visible(bool bExpected)
{
    return [bExpected](const CControlModel& model) { EXPECT_EQ(model.IsVisible(), bExpected); };
}

// Expects edges, not a size. LocationX 5 with SizeWidth 20 gives right 25, and LocationY 7 with
// SizeHeight 10 gives bottom 17. A location or size applies as a pair: if one half is missing or
// empty, both stay 0. Negative sizes are not clamped, so top 12 with height -4 gives bottom 8.
std::function<void(const CControlModel&)> Rect(LONG nLeft, LONG nTop, LONG nRight, LONG nBottom)
{
    return [=](const CControlModel& model)
    {
        const RECT rect = model.GetModelRect();
        // Non-fatal checks, so one run reports every edge that is off.
        EXPECT_EQ(rect.left, nLeft);
        EXPECT_EQ(rect.top, nTop);
        EXPECT_EQ(rect.right, nRight);
        EXPECT_EQ(rect.bottom, nBottom);
    };
}

// A boolean is true when its text is "true" in any letter case, with no trimming, so "yes", "1"
// and " true" all read as false. Empty text counts as absent and keeps the default. Attribute
// names do match in case: visible="false" is not taken for Visible, and the label stays visible.
// Numbers read as atoi does: "abc" is 0, "12px" is 12 and " 30" is 30.
INSTANTIATE_TEST_SUITE_P(
    Common, CDefinitionLoaderAttributesTest,
    testing::Values(
        ControlCase{"VisibleInUpperCase", "<Label Name=\"c\" Visible=\"TRUE\"/>", Visible(true)},
        ControlCase{"VisibleCapitalised", "<Label Name=\"c\" Visible=\"True\"/>", Visible(true)},
        ControlCase{"VisibleYesIsFalse", "<Label Name=\"c\" Visible=\"yes\"/>", Visible(false)},
        ControlCase{"VisibleOneIsFalse", "<Label Name=\"c\" Visible=\"1\"/>", Visible(false)},
        ControlCase{"VisibleFalse", "<Label Name=\"c\" Visible=\"false\"/>", Visible(false)},
        ControlCase{"VisibleWithLeadingBlankIsFalse", "<Label Name=\"c\" Visible=\" true\"/>",
                    Visible(false)},
        ControlCase{"VisibleEmptyKeepsTheDefault", "<Label Name=\"c\" Visible=\"\"/>",
                    Visible(true)},
        ControlCase{"VisibleByDefault", "<Label Name=\"c\"/>", Visible(true)},
        ControlCase{"AttributeNamesMatchInCase", "<Label Name=\"c\" visible=\"false\"/>",
                    Visible(true)},
        ControlCase{"EnabledAndReadOnlyInAnyCase",
                    "<Label Name=\"c\" Enabled=\"FALSE\" ReadOnly=\"tRUE\"/>",
                    [](const CControlModel& model)
                    {
                        // Both values are the opposite of the defaults shown in the next row, so
                        // neither check can pass unless the attribute was read.
                        EXPECT_FALSE(model.IsEnabled());
                        EXPECT_TRUE(model.IsReadOnly());
                    }},
        ControlCase{"EnabledAndReadOnlyEmptyKeepDefaults",
                    "<Label Name=\"c\" Enabled=\"\" ReadOnly=\"\"/>",
                    [](const CControlModel& model)
                    {
                        // Enabled is the telling one: if empty text were parsed as "not true", it
                        // would turn the control off.
                        EXPECT_TRUE(model.IsEnabled());
                        EXPECT_FALSE(model.IsReadOnly());
                    }},
        ControlCase{"SingleQuotedName", "<Label Name='c' Text='x'/>",
                    [](const CControlModel& model) { EXPECT_EQ(model.GetName(), "c"); }},
        ControlCase{"LocationAndSize",
                    "<Label Name=\"c\" LocationX=\"5\" LocationY=\"7\" SizeWidth=\"20\" "
                    "SizeHeight=\"10\"/>",
                    Rect(5, 7, 25, 17)},
        ControlCase{"LocationNeedsBothCoordinates",
                    "<Label Name=\"c\" LocationX=\"5\" SizeWidth=\"20\" SizeHeight=\"10\"/>",
                    Rect(0, 0, 20, 10)},
        ControlCase{"HalfPairsAreIgnored",
                    "<Label Name=\"c\" LocationX=\"5\" LocationY=\"\" SizeHeight=\"10\"/>",
                    Rect(0, 0, 0, 0)},
        ControlCase{"NumbersReadAsAtoi",
                    "<Label Name=\"c\" LocationX=\"abc\" LocationY=\"12px\" SizeWidth=\" 30\" "
                    "SizeHeight=\"-4\"/>",
                    Rect(0, 12, 30, 8)},
        ControlCase{"CoordinatesSaturate",
                    "<Label Name=\"c\" LocationX=\"99999999999\" LocationY=\"-99999999999\"/>",
                    [](const CControlModel& model)
                    {
                        // Eleven nines exceed a 32-bit integer, and the result must stop at the
                        // limit instead of wrapping. No size is given, so right and bottom are
                        // left unchecked.
                        const RECT rect = model.GetModelRect();
                        EXPECT_EQ(rect.left, INT_MAX);
                        EXPECT_EQ(rect.top, INT_MIN);
                    }}),
    bctest::NamedBy(&ControlCase::m_pszWhat));

// These rows go through As, so the model class is checked before its values. Entities are decoded
// before text reaches the model: &lt;b&gt; becomes <b>, and &amp; in a Url becomes a plain
// ampersand. The Checked attribute on a Button does not make the load fail.
INSTANTIATE_TEST_SUITE_P(
    PerType, CDefinitionLoaderAttributesTest,
    testing::Values(
        ControlCase{"ButtonWithoutText", "<Button Name=\"c\"/>",
                    As<CButtonModel>([](const CButtonModel& m) { EXPECT_EQ(m.GetText(), ""); })},
        ControlCase{
            "ButtonTextDecoded",
            "<Button Name=\"c\" Text=\"a &lt;b&gt; &apos;c&apos;\" Checked=\"true\"/>",
            As<CButtonModel>([](const CButtonModel& m) { EXPECT_EQ(m.GetText(), "a <b> 'c'"); })},
        ControlCase{"CheckBoxTextAndMark", "<CheckBox Name=\"c\" Text=\"Bold\" Checked=\"True\"/>",
                    As<CCheckBoxModel>(
                        [](const CCheckBoxModel& m)
                        {
                            EXPECT_EQ(m.GetText(), "Bold");
                            EXPECT_TRUE(m.IsChecked());
                        })},
        ControlCase{"CheckBoxEmptyMarkIsOff", "<CheckBox Name=\"c\" Checked=\"\"/>",
                    As<CCheckBoxModel>(
                        [](const CCheckBoxModel& m)
                        {
                            // An empty mark leaves the box unchecked, and the missing Text gives
                            // an empty string.
                            EXPECT_EQ(m.GetText(), "");
                            EXPECT_FALSE(m.IsChecked());
                        })},
        ControlCase{"ComboBoxUnreadableIndexIsZero",
                    "<ComboBox Name=\"c\" Items=\"Red||Green\" SelectedIndex=\"abc\" Text=\"x\"/>",
                    As<CComboBoxModel>(
                        [](const CComboBoxModel& m)
                        {
                            // The empty piece between the two bars is dropped, leaving two items.
                            // "abc" reads as 0, which selects Red and is not the same as no
                            // selection. The extra parentheses keep the macro from splitting its
                            // arguments at the commas inside the braces.
                            EXPECT_EQ(m.GetItems(), (CStringList{"Red", "Green"}));
                            EXPECT_EQ(m.GetSelectedIndex(), 0);
                        })},
        ControlCase{"ComboBoxItemsKeepTheirBlanks",
                    "<ComboBox Name=\"c\" Items=\" Red | Green\" SelectedIndex=\"1\"/>",
                    As<CComboBoxModel>(
                        [](const CComboBoxModel& m)
                        {
                            // Splitting at the bar does not trim, so the blanks around each name
                            // stay part of the item.
                            EXPECT_EQ(m.GetItems(), (CStringList{" Red ", " Green"}));
                            EXPECT_EQ(m.GetSelectedIndex(), 1);
                        })},
        ControlCase{"ComboBoxWithoutItems", "<ComboBox Name=\"c\" Items=\"|\" SelectedIndex=\"\"/>",
                    As<CComboBoxModel>(
                        [](const CComboBoxModel& m)
                        {
                            // A lone bar yields nothing but empty pieces, so the list is empty. An
                            // index of -1 means no selection.
                            EXPECT_TRUE(m.GetItems().empty());
                            EXPECT_EQ(m.GetSelectedIndex(), -1);
                        })},
        ControlCase{
            "GroupBoxWithoutText", "<GroupBox Name=\"c\"/>",
            As<CGroupBoxModel>([](const CGroupBoxModel& m) { EXPECT_EQ(m.GetText(), ""); })},
        ControlCase{"IpAddress", "<IpAddress Name=\"c\" IP=\"10.1.2.3\"/>",
                    As<CIpAddressModel>(
                        [](const CIpAddressModel& m) {
                            EXPECT_EQ(m.GetAddress(), (IpOctets{10, 1, 2, 3}));
                        })},
        ControlCase{"IpAddressByDefault", "<IpAddress Name=\"c\"/>",
                    As<CIpAddressModel>(
                        [](const CIpAddressModel& m) {
                            // A missing IP attribute gives four zero octets.
                            EXPECT_EQ(m.GetAddress(), (IpOctets{0, 0, 0, 0}));
                        })},
        ControlCase{"LabelWithoutText", "<Label Name=\"c\"/>",
                    As<CLabelModel>([](const CLabelModel& m) { EXPECT_EQ(m.GetText(), ""); })},
        ControlCase{"ListBoxItemsAndSelection",
                    "<ListBox Name=\"c\" Items=\"Mon|Tue|Wed\" SelectedIndex=\"2\"/>",
                    As<CListBoxModel>(
                        [](const CListBoxModel& m)
                        {
                            // The index counts from zero, so 2 is the last of three items, Wed.
                            EXPECT_EQ(m.GetItems(), (CStringList{"Mon", "Tue", "Wed"}));
                            EXPECT_EQ(m.GetSelectedIndex(), 2);
                        })},
        ControlCase{"ListBoxSelectionWithoutItems", "<ListBox Name=\"c\" SelectedIndex=\"0\"/>",
                    As<CListBoxModel>(
                        [](const CListBoxModel& m)
                        {
                            // Index 0 is a readable number but names no item in an empty list, so
                            // the model reports -1 instead.
                            EXPECT_TRUE(m.GetItems().empty());
                            EXPECT_EQ(m.GetSelectedIndex(), -1);
                        })},
        ControlCase{"RadioButtonTextAndMark",
                    "<RadioButton Name=\"c\" Text=\"Small\" Checked=\"TRUE\"/>",
                    As<CRadioButtonModel>(
                        [](const CRadioButtonModel& m)
                        {
                            EXPECT_EQ(m.GetText(), "Small");
                            EXPECT_TRUE(m.IsChecked());
                        })},
        ControlCase{"SpinButtonRangeAndValue",
                    "<SpinButton Name=\"c\" Minimum=\"-5\" Maximum=\"70000\" Value=\"3\"/>",
                    As<CSpinButtonModel>(
                        [](const CSpinButtonModel& m)
                        {
                            // A negative minimum is kept, and 70000 does not fit in 16 bits, so
                            // the range must not be narrowed on its way to the model.
                            EXPECT_EQ(m.GetMinimum(), -5);
                            EXPECT_EQ(m.GetMaximum(), 70000);
                            EXPECT_EQ(m.GetValue(), 3);
                        })},
        ControlCase{"SpinButtonUnreadableValues",
                    "<SpinButton Name=\"c\" Minimum=\"\" Value=\"x\"/>",
                    As<CSpinButtonModel>(
                        [](const CSpinButtonModel& m)
                        {
                            // An empty Minimum gives 0, an absent Maximum gives 100, and the
                            // unreadable Value gives 0.
                            EXPECT_EQ(m.GetMinimum(), 0);
                            EXPECT_EQ(m.GetMaximum(), 100);
                            EXPECT_EQ(m.GetValue(), 0);
                        })},
        ControlCase{"TextBoxWithoutText", "<TextBox Name=\"c\"/>",
                    As<CTextBoxModel>([](const CTextBoxModel& m) { EXPECT_EQ(m.GetText(), ""); })},
        ControlCase{"TrackBarRangeTicksAndValue",
                    "<TrackBar Name=\"c\" Minimum=\"10\" Maximum=\"20\" TickFrequency=\"0\" "
                    "Value=\"99\"/>",
                    As<CTrackBarModel>(
                        [](const CTrackBarModel& m)
                        {
                            // The model keeps what the element says: 99 is not pulled back to the
                            // maximum of 20, and a tick frequency of 0 is not replaced by the
                            // default of 10.
                            EXPECT_EQ(m.GetMinimum(), 10);
                            EXPECT_EQ(m.GetMaximum(), 20);
                            EXPECT_EQ(m.GetTickFrequency(), 0);
                            EXPECT_EQ(m.GetValue(), 99);
                        })},
        ControlCase{"TrackBarByDefault", "<TrackBar Name=\"c\"/>",
                    As<CTrackBarModel>(
                        [](const CTrackBarModel& m)
                        {
                            // With no attributes the value starts at 50, halfway along the default
                            // range, not at its minimum.
                            EXPECT_EQ(m.GetMinimum(), 0);
                            EXPECT_EQ(m.GetMaximum(), 100);
                            EXPECT_EQ(m.GetTickFrequency(), 10);
                            EXPECT_EQ(m.GetValue(), 50);
                        })},
        ControlCase{
            "WebBrowserWithoutUrl", "<WebBrowser Name=\"c\"/>",
            As<CWebBrowserModel>([](const CWebBrowserModel& m) { EXPECT_EQ(m.GetUrl(), ""); })},
        ControlCase{
            "WebBrowserUrlDecoded",
            "<WebBrowser Name=\"c\" Url=\"https://example.org/?a=1&amp;b=2\"/>",
            As<CWebBrowserModel>([](const CWebBrowserModel& m)
                                 { EXPECT_EQ(m.GetUrl(), "https://example.org/?a=1&b=2"); })}),
    bctest::NamedBy(&ControlCase::m_pszWhat));

} // namespace
