#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/CControlGroup.h"
#include "platform/core/CString.h"

// What the fuzz targets share: a check that ends the run at once, and the input written to a
// file of its own, as the program reads definitions only from files.
namespace bcfuzz
{

// A result that breaks an invariant is as much a finding as a crash: say which and abort, so
// that libFuzzer keeps the input and the replay test fails.
void Check(bool bCondition, const char* pszWhat);

// Writes the bytes to this process's scratch file (the same path at every call) and returns its
// path. Several fuzzing workers each have a file of their own.
CString WriteInputFile(const uint8_t* pData, size_t nSize, const char* pszSuffix);

// The folder of this process's scratch files, made at the first call.
const CString& ScratchFolder();

// A definition file as the loader reads it, with what it read owned here.
struct LoadedFile
{
    explicit LoadedFile(const CString& strPath);
    ~LoadedFile();
    LoadedFile(const LoadedFile&) = delete;
    LoadedFile& operator=(const LoadedFile&) = delete;

    bool bLoaded = false;
    CControlGroupList groups;
    CControlModelList models;
};

// True when the text is exactly one JSON value (RFC 8259), with blanks around it allowed.
bool IsValidJson(const std::string& strText);

} // namespace bcfuzz
