#pragma once

#include <string_view>
#include <vector>

#include "platform/core/CString.h"

class CControlModel;

// The control-definition format, described once: every element the loader reads, where it
// reads it, and the attributes it reads from it in its order, with how each value is taken.
// The loader reads by this description, the checker checks by it, and the format's reference
// for authors and its XML Schema are generated from it.

enum class EAttributeKind
{
    Text,     // as decoded
    Boolean,  // true when "true" in any letter case, false for any other value
    Integer,  // by the integer rule (atoi's)
    Pair,     // two attributes, each by the integer rule, read only when both are there
    Items,    // split at "|", empty pieces dropped
    Address,  // four numbers split at ".", each kept to 8 bits
    Reference // the name of an earlier control, which the loader links
};

// Gives a model the values of one attribute as the loader reads them (empty when missing).
struct AttributeApply
{
    using Apply = void (*)(CControlModel& model, std::string_view strFirst,
                           std::string_view strSecond);
    // Any model: one of a class without the property is left alone.
    Apply pfnAny = nullptr;
    // A model known to be of the class with the property, so its class is not checked again.
    Apply pfnKnown = nullptr;
    // Whether the model is of the class with the property.
    bool (*pfnTakes)(const CControlModel& model) = nullptr;

    explicit operator bool() const { return pfnAny != nullptr; }
    void operator()(CControlModel& model, std::string_view strFirst,
                    std::string_view strSecond) const
    {
        pfnAny(model, strFirst, strSecond);
    }
};

struct AttributeFormat
{
    const char* pszName;
    // The second attribute of a pair ("LocationY" after "LocationX"); null for others.
    const char* pszSecond;
    EAttributeKind kind;
    // What the control has when the attribute is missing or empty, for authors.
    const char* pszDefault;
    // How the loader takes the value, for authors; one sentence.
    const char* pszRule;
    // Empty for an attribute that the loader handles itself after the model is read.
    AttributeApply apply;
};

struct ElementFormat
{
    const char* pszName;
    // Where the loader reads it and what it stands for, for authors.
    const char* pszWhere;
    const char* pszMeaning;
    // The children it reads, in the order they must stand; for "Controls" every control type.
    std::vector<const char*> children;
    // In the order the loader reads them: for a control the common ones first.
    std::vector<AttributeFormat> attributes;
    bool bControl = false;
};

// "ControlWnd", "ControlGroups", "ControlGroup", "Controls", then the twelve control types in
// the order of their names.
const std::vector<ElementFormat>& DefinitionFormat();
// Null when the loader reads no element of that exact name.
const ElementFormat* FindElementFormat(const CString& strName);
const AttributeFormat* FindAttributeFormat(const ElementFormat& element, const CString& strName);
// The names the loader reads from the element: both of a pair.
std::vector<const char*> ReadAttributeNames(const ElementFormat& element);
