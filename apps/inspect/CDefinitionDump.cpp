/*
 * Turns loaded control groups into a text tree or a JSON document on the stream given at
 * construction. Both forms walk the groups with an explicit stack of steps: a start step writes
 * the group's name and pushes its end step and its children, and the end step writes the group's
 * controls. The properties that only some control types have are gathered once per control into a
 * struct of optionals, which both forms then print in the same order. A property added there has
 * to be printed in both places to keep the two forms alike.
 */
#include "apps/inspect/CDefinitionDump.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "apps/session/CJsonWriter.h"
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
#include "framework/CControlModel.h"

namespace
{

// The properties a control type has beyond the common ones, read from whichever model class
// the control is.
struct OwnProperties
{
    // An optional without a value means that the control type has no such property, and nothing is
    // printed for it. A text that is present but empty is still printed, so the two cases stay
    // apart in the output.
    std::optional<CString> text;
    std::optional<bool> checked;
    std::optional<CStringList> items;
    // Read only when items holds a value, so it needs no optional of its own.
    int nSelectedIndex = 0;
    std::optional<std::array<int, 3>> range; // minimum, maximum, value
    std::optional<int> tickFrequency;
    std::optional<IpOctets> address;
    std::optional<CString> url;
};

// Gives null when the control is of another class. The pointer form of dynamic_cast does not
// throw, which lets the callers test the classes one after the other.
template <class TModel>
const TModel* As(const CControlModel& model)
{
    return dynamic_cast<const TModel*>(&model);
}

// Tries the model classes in turn, and the first match decides. A class derived from another one
// listed here would have to be tested before its base. A control that matches none comes back with
// every optional empty, so only its common properties are printed.
OwnProperties PropertiesOf(const CControlModel& model)
{
    OwnProperties own;
    // The three helpers take their model by auto, so the classes that share one need only the same
    // getters, not a common base.
    const auto checkable = [&own](const auto* pModel)
    {
        own.text = pModel->GetText();
        own.checked = pModel->IsChecked();
    };
    const auto list = [&own](const auto* pModel)
    {
        own.items = pModel->GetItems();
        own.nSelectedIndex = pModel->GetSelectedIndex();
    };
    const auto range = [&own](const auto* pModel) {
        own.range = {pModel->GetMinimum(), pModel->GetMaximum(), pModel->GetValue()};
    };
    if (const auto* p = As<CButtonModel>(model))
        own.text = p->GetText();
    else if (const auto* p = As<CGroupBoxModel>(model))
        own.text = p->GetText();
    else if (const auto* p = As<CLabelModel>(model))
        own.text = p->GetText();
    else if (const auto* p = As<CTextBoxModel>(model))
        own.text = p->GetText();
    else if (const auto* p = As<CCheckBoxModel>(model))
        checkable(p);
    else if (const auto* p = As<CRadioButtonModel>(model))
        checkable(p);
    else if (const auto* p = As<CComboBoxModel>(model))
        list(p);
    else if (const auto* p = As<CListBoxModel>(model))
        list(p);
    else if (const auto* p = As<CSpinButtonModel>(model))
        range(p);
    else if (const auto* p = As<CTrackBarModel>(model))
    {
        // A track bar has the same three numbers as a spin button and a tick frequency besides.
        range(p);
        own.tickFrequency = p->GetTickFrequency();
    }
    else if (const auto* p = As<CIpAddressModel>(model))
        own.address = p->GetAddress();
    else if (const auto* p = As<CWebBrowserModel>(model))
        own.url = p->GetUrl();
    return own;
}

CString AddressText(const IpOctets& address)
{
    CString strAddress;
    strAddress.Format("%u.%u.%u.%u", address[0], address[1], address[2], address[3]);
    return strAddress;
}

// One step of the depth-first walk of the groups, which is kept on a list of its own rather
// than on the call stack, since groups nest as deep as the file does: the start of a group
// (its name, then its child groups), or its end (its controls, after the child groups).
struct GroupStep
{
    // Borrowed from the caller's list of groups, which has to outlive the walk.
    const CControlGroup* pGroup;
    int nDepth;
    bool bEnd;
};

// Pushes the steps of the groups so that the first is taken first.
void PushGroups(std::vector<GroupStep>& steps, const CControlGroupList& groups, int nDepth)
{
    // The steps are taken from the back of the list, so the groups go on in reverse: for A, B, C
    // the list ends in C, B, A and A is taken first. Pushing them forwards would turn the file
    // order round at each level.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        steps.push_back(GroupStep{*it, nDepth, false});
}

} // namespace

// Only a reference to the stream is kept, so the stream must outlive this object.
CDefinitionDump::CDefinitionDump(std::ostream& out) : m_out(out) {}

// The common properties come first in a fixed order, then whichever of the own ones are there. The
// rectangle is given as a corner and a size: left 10, top 20, right 110, bottom 50 is written as
// location=10,20 size=100,30.
CString CDefinitionDump::DescribeControl(const CControlModel& model)
{
    const RECT rect = model.GetModelRect();
    CString strLine;
    // The casts make the arguments match %ld whatever integer type the fields of RECT have.
    strLine.Format("%s %s visible=%d enabled=%d readonly=%d location=%ld,%ld size=%ld,%ld",
                   model.GetType().c_str(), CJsonWriter::Quote(model.GetName()).c_str(),
                   model.IsVisible() ? 1 : 0, model.IsEnabled() ? 1 : 0, model.IsReadOnly() ? 1 : 0,
                   static_cast<long>(rect.left), static_cast<long>(rect.top),
                   static_cast<long>(rect.right - rect.left),
                   static_cast<long>(rect.bottom - rect.top));

    const OwnProperties own = PropertiesOf(model);
    CString strPart;
    if (own.text)
        strLine += " text=" + CJsonWriter::Quote(*own.text);
    if (own.checked)
        strLine += *own.checked ? " check=1" : " check=0";
    if (own.items)
    {
        strLine += " items=[";
        for (size_t i = 0; i < own.items->size(); ++i)
        {
            if (i > 0)
                strLine += ",";
            strLine += CJsonWriter::Quote((*own.items)[i]);
        }
        // The selected index follows the closed list, so two items with the second one selected
        // end in "] sel=1".
        strPart.Format("] sel=%d", own.nSelectedIndex);
        strLine += strPart;
    }
    if (own.range)
    {
        strPart.Format(" range=%d,%d pos=%d", (*own.range)[0], (*own.range)[1], (*own.range)[2]);
        strLine += strPart;
    }
    if (own.tickFrequency)
    {
        strPart.Format(" ticks=%d", *own.tickFrequency);
        strLine += strPart;
    }
    if (own.address)
        strLine += " address=" + AddressText(*own.address);
    if (own.url)
        strLine += " url=" + CJsonWriter::Quote(*own.url);
    // The linked controls are given by name alone. Describing them in full here would repeat their
    // own lines.
    if (!model.GetLinked().empty())
    {
        strLine += " manages=[";
        for (size_t i = 0; i < model.GetLinked().size(); ++i)
        {
            if (i > 0)
                strLine += ",";
            strLine += CJsonWriter::Quote(model.GetLinked()[i]->GetName());
        }
        strLine += "]";
    }
    return strLine;
}

// For a group A with a child B the output is A's name, B's name, B's controls, then A's controls.
// An empty list of groups writes nothing.
void CDefinitionDump::WriteText(const CControlGroupList& groups)
{
    std::vector<GroupStep> steps;
    PushGroups(steps, groups, 0);
    while (!steps.empty())
    {
        const GroupStep step = steps.back();
        steps.pop_back();
        // Depth 3 gives 6 blanks. Depth 40 is held at 64 blanks and gets "[40] " after them, so a
        // line's indentation has an upper bound however deep the nesting goes.
        CString strIndent(static_cast<size_t>(std::min(step.nDepth, kMaxIndentDepth)) * 2, ' ');
        if (step.nDepth > kMaxIndentDepth)
        {
            // Appended piece by piece: GCC 12 warns falsely on "[" + std::string at -O2.
            strIndent += "[";
            strIndent += std::to_string(step.nDepth).c_str();
            strIndent += "] ";
        }
        if (step.bEnd)
        {
            // The controls stand one level further in than their group's name, and carry the same
            // depth mark as it does.
            CControlModelList members;
            step.pGroup->CopyMembers(members);
            for (const CControlModel* pModel : members)
                m_out << strIndent << "  " << DescribeControl(*pModel) << '\n';
            continue;
        }
        m_out << strIndent << "group " << CJsonWriter::Quote(step.pGroup->GetName()) << '\n';
        // The end step goes on before the children, so it lies beneath them and is taken only when
        // all of their steps, and those of their descendants, are done.
        steps.push_back(GroupStep{step.pGroup, step.nDepth, true});
        CControlGroupList children;
        step.pGroup->CopyChildren(children);
        PushGroups(steps, children, step.nDepth + 1);
    }
}

// Uses the same walk as the text form, with the brackets split over the two steps: a start step
// leaves an object and its "groups" array open, and the matching end step closes both. Every start
// must therefore be paired with exactly one end.
void CDefinitionDump::WriteJson(const CControlGroupList& groups, EJsonStyle style)
{
    CJsonWriter json(m_out, style);
    json.BeginObject();
    json.Key("groups");
    json.BeginArray();
    std::vector<GroupStep> steps;
    PushGroups(steps, groups, 0);
    while (!steps.empty())
    {
        const GroupStep step = steps.back();
        steps.pop_back();
        if (step.bEnd)
        {
            // Closes the "groups" array that this group's start step opened; the children have
            // been written into it by now.
            json.EndArray();
            json.Key("controls");
            json.BeginArray();
            CControlModelList members;
            step.pGroup->CopyMembers(members);
            for (const CControlModel* pModel : members)
                WriteJsonControl(json, *pModel);
            json.EndArray();
            json.EndObject();
            continue;
        }
        json.BeginObject();
        json.Key("name");
        json.String(step.pGroup->GetName());
        json.Key("groups");
        json.BeginArray();
        // Pushed beneath the children, so that the array opened just above stays open until they
        // are written.
        steps.push_back(GroupStep{step.pGroup, step.nDepth, true});
        CControlGroupList children;
        step.pGroup->CopyChildren(children);
        PushGroups(steps, children, step.nDepth + 1);
    }
    json.EndArray();
    json.EndObject();
    json.Finish();
}

// Writes the same properties in the same order as DescribeControl, under longer keys: check
// becomes "checked", sel becomes "selectedIndex" and ticks becomes "tickFrequency".
void CDefinitionDump::WriteJsonControl(CJsonWriter& json, const CControlModel& model)
{
    const RECT rect = model.GetModelRect();
    json.BeginObject();
    json.Key("type");
    json.String(model.GetType());
    json.Key("name");
    json.String(model.GetName());
    json.Key("visible");
    json.Bool(model.IsVisible());
    json.Key("enabled");
    json.Bool(model.IsEnabled());
    json.Key("readOnly");
    json.Bool(model.IsReadOnly());
    json.Key("location");
    // Position and size are pairs of numbers, [left, top] and [width, height], kept on one line in
    // the indented style too.
    json.BeginArray(EJsonLayout::Inline);
    json.Int(rect.left);
    json.Int(rect.top);
    json.EndArray();
    json.Key("size");
    json.BeginArray(EJsonLayout::Inline);
    json.Int(rect.right - rect.left);
    json.Int(rect.bottom - rect.top);
    json.EndArray();

    const OwnProperties own = PropertiesOf(model);
    if (own.text)
    {
        json.Key("text");
        json.String(*own.text);
    }
    if (own.checked)
    {
        json.Key("checked");
        json.Bool(*own.checked);
    }
    if (own.items)
    {
        json.Key("items");
        json.BeginArray(EJsonLayout::Inline);
        for (const CString& strItem : *own.items)
            json.String(strItem);
        json.EndArray();
        json.Key("selectedIndex");
        json.Int(own.nSelectedIndex);
    }
    // The array holds minimum, maximum and value in that order, as PropertiesOf fills it.
    if (own.range)
    {
        json.Key("minimum");
        json.Int((*own.range)[0]);
        json.Key("maximum");
        json.Int((*own.range)[1]);
        json.Key("value");
        json.Int((*own.range)[2]);
    }
    if (own.tickFrequency)
    {
        json.Key("tickFrequency");
        json.Int(*own.tickFrequency);
    }
    if (own.address)
    {
        json.Key("address");
        json.String(AddressText(*own.address));
    }
    if (own.url)
    {
        json.Key("url");
        json.String(*own.url);
    }
    if (!model.GetLinked().empty())
    {
        json.Key("manages");
        json.BeginArray(EJsonLayout::Inline);
        for (const CControlModel* pLinked : model.GetLinked())
            json.String(pLinked->GetName());
        json.EndArray();
    }
    json.EndObject();
}
