/*
 * Builds a table of the elements of a definition file and answers lookups in it by name. Small
 * setter templates turn raw attribute strings into typed values through the parsers, Apply wraps
 * each setter into function pointers, and the helper functions below assemble those with the
 * author texts into attribute lists. DefinitionFormat joins the lists into one table on its first
 * call and keeps it; the two finders return pointers into such a table or element. The order of
 * entries carries meaning: attributes stand in reading order, and the element list is indexed by
 * position once.
 */
#include "definitions/DefinitionFormat.h"

#include <type_traits>

#include "controls/CCaptionModel.h"
#include "controls/CCheckableModel.h"
#include "controls/CIpAddressModel.h"
#include "controls/CListModel.h"
#include "controls/CRangeModel.h"
#include "controls/CTextBoxModel.h"
#include "controls/CTrackBarModel.h"
#include "controls/CWebBrowserModel.h"
#include "definitions/DefinitionAttributes.h"
#include "framework/CControlModel.h"

namespace
{

// Each sets one property of the model class that has it, from the values as read. A text goes
// to the setter where it stands, so that the model's own copy is the only one.
template <class TModel, void (TModel::*pfnSet)(std::string_view)>
void SetText(TModel& model, std::string_view strValue, std::string_view)
{
    (model.*pfnSet)(strValue);
}

// A missing value leaves the model's own default, but a value that is present and not "true"
// overrides it: Visible="yes" calls the setter with false, although the default is true.
template <class TModel, void (TModel::*pfnSet)(bool)>
void SetBool(TModel& model, std::string_view strValue, std::string_view)
{
    if (const auto bValue = ParseBool(strValue))
        (model.*pfnSet)(*bValue);
}

// Text without digits still counts as a value. Maximum="abc" calls the setter with 0 instead of
// leaving the default of 100; only an empty string skips the call.
template <class TModel, void (TModel::*pfnSet)(int)>
void SetInt(TModel& model, std::string_view strValue, std::string_view)
{
    if (const auto nValue = ParseInt(strValue))
        (model.*pfnSet)(*nValue);
}

// Half a pair changes nothing: LocationX="10" without LocationY leaves the control where it was,
// while "10" with "abc" gives the point 10, 0.
void SetLocation(CControlModel& model, std::string_view strX, std::string_view strY)
{
    if (const auto location = ParseIntPair(strX, strY))
        model.SetLocation(POINT{location->first, location->second});
}

// Follows the same all-or-nothing rule as the location. The numbers are handed on as parsed, so a
// negative width reaches the model unchanged.
void SetSize(CControlModel& model, std::string_view strWidth, std::string_view strHeight)
{
    if (const auto size = ParseIntPair(strWidth, strHeight))
        model.SetSize(SIZE{size->first, size->second});
}

// The items are read into a list of their own, which the model takes whole.
void SetItems(CListModel& model, std::string_view strValue, std::string_view)
{
    // "a||b" gives the two items a and b. A value of only "|" still parses, so the model is then
    // handed an empty list; an empty value makes no call.
    CStringList items;
    if (ParseItems(strValue, items))
        model.AddItems(std::move(items));
}

// The setter of a property of TModel as an attribute's apply: a model of another class is
// left alone.
template <class TModel, void (*pfnSet)(TModel&, std::string_view, std::string_view)>
constexpr AttributeApply Apply()
{
    // The lambdas capture nothing, since the setter is a template argument; that lets them convert
    // to plain function pointers and the whole object be a constant. The second one casts without
    // a check, so it may be called only for a model that the third has accepted; on another class
    // the cast is undefined behaviour.
    return {[](CControlModel& model, std::string_view strFirst, std::string_view strSecond)
            {
                // The cast also succeeds for classes derived from TModel, so a property of a base
                // class is described once and works for the controls built on it.
                if (auto* pModel = dynamic_cast<TModel*>(&model))
                    pfnSet(*pModel, strFirst, strSecond);
            },
            [](CControlModel& model, std::string_view strFirst, std::string_view strSecond)
            { pfnSet(static_cast<TModel&>(model), strFirst, strSecond); },
            [](const CControlModel& model)
            {
                // Every model is a CControlModel, so the answer for the common attributes is known
                // at compile time and needs no cast.
                if constexpr (std::is_same_v<TModel, CControlModel>)
                    return true;
                else
                    return dynamic_cast<const TModel*>(&model) != nullptr;
            }};
}

// Unlike the parsed kinds below, a text is passed on without a test for empty, so a missing
// attribute reaches the setter as an empty string.
template <class TModel, void (TModel::*pfnSet)(std::string_view)>
constexpr AttributeApply ApplyText = Apply<TModel, SetText<TModel, pfnSet>>();
template <class TModel, void (TModel::*pfnSet)(bool)>
constexpr AttributeApply ApplyBool = Apply<TModel, SetBool<TModel, pfnSet>>();
template <class TModel, void (TModel::*pfnSet)(int)>
constexpr AttributeApply ApplyInt = Apply<TModel, SetInt<TModel, pfnSet>>();
// Bound to the base class, as is the size, so these two apply to a model of any control.
constexpr AttributeApply ApplyLocation = Apply<CControlModel, SetLocation>();
constexpr AttributeApply ApplySize = Apply<CControlModel, SetSize>();
constexpr AttributeApply ApplyItems = Apply<CListModel, SetItems>();

// Words for authors only; the parsing itself is done by ParseInt. A change to the rule there has
// to be repeated here, or the generated reference will be wrong.
constexpr const char* kIntegerRule =
    "leading white space, an optional sign, then decimal digits up to the first other "
    "character, as atoi reads them (\"12px\" is 12, \"abc\" is 0); beyond the 32-bit range the "
    "nearest limit";
// Describes ParseBool in the same way and must be kept in step with it.
constexpr const char* kBooleanRule =
    "true when the whole value is \"true\" in any mix of letter case; any other value is false "
    "(\"yes\", \"1\" and \" true\" included)";

// The attributes shared by all control elements, in reading order. The default column is text as
// well: nothing here applies it, so it has to agree with what the model classes start with.
std::vector<AttributeFormat> CommonAttributes()
{
    return {
        {"Name", nullptr, EAttributeKind::Text, "empty",
         "as written; a control without a name is never shown, nor is a second control of the "
         "same name in one group",
         ApplyText<CControlModel, &CControlModel::SetName>},
        {"Visible", nullptr, EAttributeKind::Boolean, "true", kBooleanRule,
         ApplyBool<CControlModel, &CControlModel::SetVisible>},
        {"Enabled", nullptr, EAttributeKind::Boolean, "true", kBooleanRule,
         ApplyBool<CControlModel, &CControlModel::SetEnabled>},
        {"ReadOnly", nullptr, EAttributeKind::Boolean, "false", kBooleanRule,
         ApplyBool<CControlModel, &CControlModel::SetReadOnly>},
        {"LocationX", "LocationY", EAttributeKind::Pair, "0, 0",
         "the place of the control's top left corner on the surface, in pixels; read only when "
         "both are given, each by the integer rule",
         ApplyLocation},
        {"SizeWidth", "SizeHeight", EAttributeKind::Pair, "0, 0",
         "the control's width and height in pixels; read only when both are given, each by the "
         "integer rule",
         ApplySize},
    };
}

// The apply is a parameter because the text setter belongs to different classes: CCaptionModel for
// the controls with a caption, CTextBoxModel for the text box.
AttributeFormat TextOf(AttributeApply apply)
{
    return {"Text", nullptr, EAttributeKind::Text, "empty", "the caption or text, as written",
            apply};
}

// Used for both the check box and the radio button, whose mark is set through CCheckableModel.
AttributeFormat Checked()
{
    return {"Checked", nullptr,      EAttributeKind::Boolean,
            "false",   kBooleanRule, ApplyBool<CCheckableModel, &CCheckableModel::SetChecked>};
}

// Items must stay ahead of SelectedIndex, because the index refers to the items already in the
// model: with "a|b", index 1 means b only once both are added.
std::vector<AttributeFormat> ListAttributes()
{
    return {{"Items", nullptr, EAttributeKind::Items, "no items",
             "split at \"|\" into items, blanks kept and empty items dropped; an item cannot hold "
             "\"|\"",
             ApplyItems},
            {"SelectedIndex", nullptr, EAttributeKind::Integer, "-1 (none)",
             "the index of the chosen item, from 0, by the integer rule; read after the items, and "
             "ignored when no item has it",
             ApplyInt<CListModel, &CListModel::SetSelectedIndex>}};
}

// Serves the spin button and the track bar. bTicks selects both the extra tick attribute and the
// wording of the rule for Value; the default text differs too, "0" for one and "50" for the other.
std::vector<AttributeFormat> RangeAttributes(const char* pszValueDefault, bool bTicks)
{
    std::vector<AttributeFormat> attributes = {
        {"Minimum", nullptr, EAttributeKind::Integer, "0", kIntegerRule,
         ApplyInt<CRangeModel, &CRangeModel::SetMinimum>},
        {"Maximum", nullptr, EAttributeKind::Integer, "100", kIntegerRule,
         ApplyInt<CRangeModel, &CRangeModel::SetMaximum>},
    };
    // The tick setter is a member of CTrackBarModel, not of CRangeModel, so this row would do
    // nothing for a model of another class.
    if (bTicks)
        attributes.push_back({"TickFrequency", nullptr, EAttributeKind::Integer, "10",
                              "a tick mark every so many steps, by the integer rule",
                              ApplyInt<CTrackBarModel, &CTrackBarModel::SetTickFrequency>});
    // Added last so that the model has received both limits before the position that has to lie
    // between them.
    attributes.push_back({"Value", nullptr, EAttributeKind::Integer, pszValueDefault,
                          bTicks ? "the position, by the integer rule; the control keeps it "
                                   "inside the range"
                                 : "the position, by the integer rule; the control keeps the low "
                                   "16 bits of each number and the position inside the range",
                          ApplyInt<CRangeModel, &CRangeModel::SetValue>});
    return attributes;
}

// Makes the entry of one control type. The caller gives only what is special to the type; the
// place and the common attributes are filled in here.
ElementFormat Control(const char* pszName, const char* pszMeaning, std::vector<AttributeFormat> own)
{
    // The final true sets bControl, by which DefinitionFormat later finds the names to list under
    // "Controls". The four structural elements leave it at false.
    ElementFormat element{pszName, "a child of \"Controls\"", pszMeaning,
                          {},      CommonAttributes(),        true};
    // The common attributes come first, so for a button the order is Name to SizeHeight, then
    // Text.
    element.attributes.insert(element.attributes.end(), own.begin(), own.end());
    return element;
}

} // namespace

// The table is a local static: it is built on the first call, once even if several threads call
// together, and is not changed afterwards. Pointers and references into it therefore stay valid
// until the program's statics are destroyed.
const std::vector<ElementFormat>& DefinitionFormat()
{
    static const std::vector<ElementFormat> format = []
    {
        const auto captionText = ApplyText<CCaptionModel, &CCaptionModel::SetText>;
        // The first four entries must keep their places, as "Controls" is addressed by its index
        // below. An attribute with an empty apply, such as the group's Name or RadioManager, must
        // be tested before use, since calling it would go through a null pointer.
        std::vector<ElementFormat> elements = {
            {"ControlWnd",
             "the root element",
             "the whole definition; a file whose root has another name loads nothing",
             {"ControlGroups"},
             {}},
            {"ControlGroups",
             "the first child of that name of \"ControlWnd\" or of a \"ControlGroup\"",
             "a list of groups, read in order",
             {"ControlGroup"},
             {}},
            {"ControlGroup",
             "a child of \"ControlGroups\"",
             "one group, shown as a node of the tree; its child groups come first, then its "
             "controls",
             {"ControlGroups", "Controls"},
             {{"Name",
               nullptr,
               EAttributeKind::Text,
               "none",
               "the group's name in the tree; a group without one ends the reading of its list, "
               "so it and the groups after it are not read",
               {}}}},
            {"Controls",
             "the first child of that name of a \"ControlGroup\" after its \"ControlGroups\"",
             "the controls the group shows, read in order",
             {},
             {}},
            Control("Button", "a push button; a click raises \"Button.Click\"",
                    {TextOf(captionText)}),
            Control("CheckBox",
                    "a check box; a change of its mark raises \"CheckBox.CheckedChanged\"",
                    {TextOf(captionText), Checked()}),
            Control("ComboBox",
                    "a drop-down list; a person's choice raises "
                    "\"ComboBox.SelectedIndexChanged\"",
                    ListAttributes()),
            Control("GroupBox", "a frame with a caption around other controls",
                    {TextOf(captionText)}),
            Control("IpAddress",
                    "four number fields of an IP address; a change raises "
                    "\"IpAddress.TextChanged\"",
                    {{"IP", nullptr, EAttributeKind::Address, "0.0.0.0",
                      "split at \".\" into four numbers, each by the integer rule and kept to its "
                      "low 8 bits; missing numbers are 0",
                      ApplyText<CIpAddressModel, &CIpAddressModel::SetIp>}}),
            Control("Label", "a line of static text", {TextOf(captionText)}),
            Control("ListBox", "a list; a person's choice raises \"ListBox.SelectedIndexChanged\"",
                    ListAttributes()),
            Control("RadioButton",
                    "a radio button; a change of its mark raises \"RadioButton.CheckedChanged\"",
                    {TextOf(captionText),
                     Checked(),
                     {"RadioManager",
                      nullptr,
                      EAttributeKind::Reference,
                      "none",
                      "the name of a radio button earlier in the file: every earlier radio "
                      "button of that name manages this one and clears it when it is checked; a "
                      "load makes at most 100,000 such links",
                      {}}}),
            Control("SpinButton", "up and down arrows; a press raises \"SpinButton.Click\"",
                    RangeAttributes("0", false)),
            Control("TextBox",
                    "a one-line text field; leaving it raises \"TextBox.LostFocus\", Enter "
                    "\"TextBox.EnterKeyPress\"",
                    {TextOf(ApplyText<CTextBoxModel, &CTextBoxModel::SetText>)}),
            Control("TrackBar", "a slider; a move raises \"TrackBar.ValueChanged\"",
                    RangeAttributes("50", true)),
            Control("WebBrowser",
                    "a web view; a finished navigation raises \"WebBrowser.NavigateCompleted\"",
                    {{"Url", nullptr, EAttributeKind::Text, "the home page",
                      "the address it opens, as written",
                      ApplyText<CWebBrowserModel, &CWebBrowserModel::SetUrl>}}),
        };
        // Index 3 is "Controls". Its children are gathered from the table, so a new Control entry
        // is listed without further work. The loop adds to that entry's own child list, not to the
        // vector being walked, so the iteration stays valid.
        for (const ElementFormat& element : elements)
            if (element.bControl)
                elements[3].children.push_back(element.pszName);
        return elements;
    }();
    return format;
}

// A plain search through the sixteen entries. The match is exact, so "button" finds nothing and
// gives null.
const ElementFormat* FindElementFormat(const CString& strName)
{
    for (const ElementFormat& element : DefinitionFormat())
        if (strName == element.pszName)
            return &element;
    return nullptr;
}

// Either name of a pair finds the same entry: "LocationX" and "LocationY" both return the one
// whose pszSecond is "LocationY". A caller that needs to know which half it asked for must compare
// the names itself.
const AttributeFormat* FindAttributeFormat(const ElementFormat& element, const CString& strName)
{
    for (const AttributeFormat& attribute : element.attributes)
        if (strName == attribute.pszName || (attribute.pszSecond && strName == attribute.pszSecond))
            return &attribute;
    return nullptr;
}

// Gives names, not entries, so the result can be longer than the attribute list: a button has
// seven entries but nine names, as location and size count twice. The pointers are those of the
// table, not copies.
std::vector<const char*> ReadAttributeNames(const ElementFormat& element)
{
    std::vector<const char*> names;
    for (const AttributeFormat& attribute : element.attributes)
    {
        names.push_back(attribute.pszName);
        if (attribute.pszSecond)
            names.push_back(attribute.pszSecond);
    }
    return names;
}
