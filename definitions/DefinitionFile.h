#pragma once

#include <cstddef>

#include "definitions/CXmlDocumentText.h"
#include "platform/core/CString.h"

// How a control-definition file becomes the text the reader parses. The file is read once,
// whatever kind of file it is; the bytes then give the text. Loader and checker share both
// steps, so that they turn away exactly the same files.

// The document addresses its text with signed 32-bit offsets; a longer file or text cannot be
// indexed.
constexpr size_t kMaxDefinitionBytes = 2147483647 - 16;

// The bytes of one file, or why there are none.
struct DefinitionFileBytes
{
    CString strBytes;
    // The errno of the failed open or read; 0 when the bytes were read.
    int nError = 0;
    // The file holds more than kMaxDefinitionBytes; nothing was kept.
    bool bTooLarge = false;
    // A path that names no regular file, refused under ENonRegularFiles::Refuse.
    bool bNotRegular = false;
    // A regular file, whose length was taken before it was read.
    bool bRegular = false;
    // The length of a regular file as it was announced before reading, else the bytes read.
    long long nLength = 0;
};

// What reading does with a path that names no regular file: a pipe, a FIFO, a terminal. Waiting
// for such a file to give its bytes is what a command-line tool does; a program with a window
// must not hang on it.
enum class ENonRegularFiles
{
    ReadWhole,
    Refuse
};

// For every later read in this process; ReadWhole unless changed. Returns the policy it replaces.
ENonRegularFiles SetNonRegularDefinitionFiles(ENonRegularFiles policy);

// Opens the path once. A regular file is read as long as it was when opened; anything else is
// read up to its end. False, with nError, bTooLarge or bNotRegular set, when nothing can be read.
bool ReadDefinitionFile(const CString& strPath, DefinitionFileBytes& file);
// The same with the bytes read straight into a document text (file.strBytes stays empty), which
// the document can parse where they are.
bool ReadDefinitionFile(const CString& strPath, DefinitionFileBytes& file, CXmlDocumentText& text);
// The same for an open descriptor, which is read from where it stands and left open.
bool ReadDefinitionDescriptor(int nDescriptor, DefinitionFileBytes& file);

enum class EDefinitionText
{
    Accepted,
    // A zero byte (or zero UTF-16 character) ends the text early: shorter than half the bytes
    // read minus 20 bytes, as UTF-16 without its byte-order mark gives.
    CutShort,
    // The text holds more bytes than nMaxText (UTF-16 text can grow by half in UTF-8).
    TooLarge
};

// The text of the bytes in the narrow encoding (UTF-8): after the UTF-16 little-endian
// byte-order mark, the UTF-16 text converted up to its first zero character; otherwise the bytes
// up to the first zero byte. The bytes are taken over, so that a narrow file is held once.
EDefinitionText DefinitionTextFromBytes(CString&& strBytes, CString& strText,
                                        size_t nMaxText = kMaxDefinitionBytes);
// The same for bytes read into a document text. Narrow bytes stay where they were read, cut at
// their first zero byte; UTF-16 bytes are converted into strConverted, the text is emptied and
// bConverted set.
EDefinitionText DefinitionTextFromBytes(CXmlDocumentText& text, CString& strConverted,
                                        bool& bConverted, size_t nMaxText = kMaxDefinitionBytes);
