/*
 * Flattens a control model into a plain record and reduces a list of records to one number. The
 * record copies what it reads, so it can outlive the model. A field added to the record has to be
 * filled in from the model and also fed to the hash, or a difference in it goes unnoticed by the
 * checksum.
 */
#include "bench/ControlRecord.h"

#include <memory>

#include "controls/CCaptionModel.h"
#include "controls/CCheckableModel.h"
#include "controls/CIpAddressModel.h"
#include "controls/CListModel.h"
#include "controls/CRangeModel.h"
#include "controls/CTextBoxModel.h"
#include "controls/CTrackBarModel.h"
#include "controls/CWebBrowserModel.h"
#include "framework/CControlTypeRegistry.h"

ControlRecord RecordOfModel(const CControlModel& model)
{
    ControlRecord record;
    record.strType = model.GetType();
    record.strName = model.GetName();
    record.bVisible = model.IsVisible();
    record.bEnabled = model.IsEnabled();
    record.bReadOnly = model.IsReadOnly();
    const RECT rect = model.GetModelRect();
    record.nX = rect.left;
    record.nY = rect.top;
    record.nWidth = rect.right - rect.left;
    record.nHeight = rect.bottom - rect.top;
    record.nLinks = static_cast<int>(model.GetLinked().size());
    // The casts are tried one by one rather than as a chain, so a model that fits several types
    // fills the fields of each; for the text, the last match wins.
    if (const auto* pCaption = dynamic_cast<const CCaptionModel*>(&model))
        record.strText = pCaption->GetText();
    if (const auto* pText = dynamic_cast<const CTextBoxModel*>(&model))
        record.strText = pText->GetText();
    if (const auto* pWeb = dynamic_cast<const CWebBrowserModel*>(&model))
        record.strText = pWeb->GetUrl();
    if (const auto* pCheck = dynamic_cast<const CCheckableModel*>(&model))
        record.bChecked = pCheck->IsChecked();
    if (const auto* pList = dynamic_cast<const CListModel*>(&model))
    {
        record.items.assign(pList->GetItems().begin(), pList->GetItems().end());
        record.nSelectedIndex = pList->GetSelectedIndex();
    }
    if (const auto* pRange = dynamic_cast<const CRangeModel*>(&model))
    {
        record.nMinimum = pRange->GetMinimum();
        record.nMaximum = pRange->GetMaximum();
        record.nValue = pRange->GetValue();
    }
    if (const auto* pTrack = dynamic_cast<const CTrackBarModel*>(&model))
        record.nTickFrequency = pTrack->GetTickFrequency();
    if (const auto* pIp = dynamic_cast<const CIpAddressModel*>(&model))
        for (int i = 0; i < 4; ++i)
            record.address[i] = pIp->GetAddress()[static_cast<size_t>(i)];
    return record;
}

ControlRecord DefaultRecord(const std::string& strType)
{
    CControlTypeRegistry registry;
    std::unique_ptr<CControlModel> pModel(registry.NewModel(strType));
    // A type the registry makes no model for gives the plain default record, whose type name is
    // empty.
    if (!pModel)
        return ControlRecord{};
    return RecordOfModel(*pModel);
}

namespace
{

class CHash
{
public:
    void Bytes(const void* pData, size_t nBytes)
    {
        const auto* p = static_cast<const unsigned char*>(pData);
        // XOR first, then multiply, is what makes this FNV-1a; FNV-1 does the reverse and gives
        // other values.
        for (size_t i = 0; i < nBytes; ++i)
            m_nHash = (m_nHash ^ p[i]) * 0x100000001B3ULL;
    }
    void Text(const std::string& str)
    {
        // The length goes first to mark where a text ends: without it "ab" then "c" would hash
        // like "a" then "bc".
        Int(static_cast<int>(str.size()));
        Bytes(str.data(), str.size());
    }
    // Hashes the int as it lies in memory, so checksums compare only between builds with the same
    // int size and byte order.
    void Int(int n) { Bytes(&n, sizeof n); }
    uint64_t Value() const { return m_nHash; }

private:
    uint64_t m_nHash = 0xCBF29CE484222325ULL;
};

} // namespace

uint64_t ChecksumOf(const std::vector<ControlRecord>& records)
{
    CHash hash;
    for (const ControlRecord& r : records)
    {
        hash.Text(r.strType);
        hash.Text(r.strName);
        for (int n : {int{r.bVisible}, int{r.bEnabled}, int{r.bReadOnly}, r.nX, r.nY, r.nWidth,
                      r.nHeight, int{r.bChecked}, r.nSelectedIndex, r.nMinimum, r.nMaximum,
                      r.nValue, r.nTickFrequency, r.nLinks})
            hash.Int(n);
        hash.Text(r.strText);
        hash.Int(static_cast<int>(r.items.size()));
        for (const std::string& strItem : r.items)
            hash.Text(strItem);
        hash.Bytes(r.address, sizeof r.address);
    }
    return hash.Value();
}
