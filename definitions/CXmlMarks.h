#pragma once

#include <memory>

// The offsets of the bytes that end a tag search ('<', '>' and zero bytes) in a text, found a
// window at a time ahead of the parse. A search then steps through a short list of offsets
// instead of through the bytes: where each scan would have to wait for the one before it to
// find its end, the windows are marked sixteen or thirty-two bytes to a step with nothing to
// wait for, and the parse reads the list.
class CXmlMarks
{
public:
    // Marks with the processor's fastest way; another way (1 to WayCount() - 1, the last the
    // plain loop over the bytes) gives the same marks, for tests to compare.
    explicit CXmlMarks(int nWay = 0);
    static int WayCount();

    // Marks the text pText[0, nLength) and its terminating zero at pText[nLength].
    void Start(const char* pText, int nLength);
    // Gives back the list's memory.
    void Stop();

    // The offset of the first byte at or after nFrom that is c or a zero byte, as a scan of the
    // bytes would find it; c is '<' or '>'. The text's terminating zero ends every search, and a
    // search from past it gives its offset.
    int Find(char c, int nFrom);

private:
    void MarkWindow(int nFrom);

    int (*m_markBytes)(const char* pText, int nFrom, int nTo, int* pMarks) = nullptr;

    const char* m_pText = "";
    int m_nLength = 0;
    std::unique_ptr<int[]> m_pMarks;
    int m_nCount = 0;  // marks in the window
    int m_nCursor = 0; // the first mark after the last one found
    int m_nFrom = 0;   // the window: offsets [m_nFrom, m_nTo)
    int m_nTo = 0;
};

inline int CXmlMarks::Find(char c, int nFrom)
{
    if (nFrom > m_nLength)
        return m_nLength;
    for (;;)
    {
        if (nFrom < m_nFrom || nFrom >= m_nTo)
            MarkWindow(nFrom);
        const int* pMarks = m_pMarks.get();
        int k = m_nCursor;
        // A search behind the last one found starts over from where it belongs.
        while (k > 0 && pMarks[k - 1] >= nFrom)
            --k;
        for (; k < m_nCount; ++k)
        {
            const int nMark = pMarks[k];
            const char cMark = m_pText[nMark];
            if (nMark >= nFrom && (cMark == c || cMark == '\0'))
            {
                m_nCursor = k + 1;
                return nMark;
            }
        }
        // Nothing in this window: on from its end, which the terminating zero bounds.
        m_nCursor = m_nCount;
        nFrom = m_nTo;
    }
}
