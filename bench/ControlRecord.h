#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CControlModel;

// What a loader read for one control, field by field, so that two loaders can be shown to have
// read the same controls with the same values. Fields a type does not have stay at their zero
// values.
struct ControlRecord
{
    std::string strType;
    std::string strName;
    bool bVisible = true;
    bool bEnabled = true;
    bool bReadOnly = false;
    int nX = 0;
    int nY = 0;
    int nWidth = 0;
    int nHeight = 0;
    std::string strText; // caption, text box text or web address
    bool bChecked = false;
    std::vector<std::string> items;
    int nSelectedIndex = -1;
    int nMinimum = 0;
    int nMaximum = 0;
    int nValue = 0;
    int nTickFrequency = 0;
    unsigned char address[4] = {0, 0, 0, 0};
    int nLinks = 0; // controls this one was linked to as their radio manager
};

// The record of a loaded model, read through the models' own accessors.
ControlRecord RecordOfModel(const CControlModel& model);

// The record of a fresh model of the type: the values a loader leaves where a file says nothing.
ControlRecord DefaultRecord(const std::string& strType);

// An FNV-1a hash over every field of every record, in order.
uint64_t ChecksumOf(const std::vector<ControlRecord>& records);
