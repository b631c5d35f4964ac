// Parse throughput of CXmlDocument beside its peers, on the same generated definition files in
// memory: a memchr scan for '<' (the floor any tag reader sits on), pugixml building its DOM,
// and expat with empty handlers.
//
//   bc_bench_xml [benchmark options]     run and print a summary table (medians when repeated)
//   bc_bench_xml --write-files DIR       write the generated files to DIR and stop

#include "bench/DefinitionGenerator.h"
#include "bench/MedianReporter.h"
#include "definitions/CXmlDocument.h"

#include <benchmark/benchmark.h>
#include <expat.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

// One generated input: the label that ends its benchmark names and heads its table column, and the
// byte count asked of the generator.
struct Size
{
    const char* m_pszName;
    size_t m_nBytes;
};

// The labels count in powers of two: 1MB asks for 1048576 bytes and 128MB for 134217728. The
// summary's MB/s divides by 1e6 instead.
constexpr Size kSizes[] = {
    {"1MB", size_t{1} << 20}, {"16MB", size_t{16} << 20}, {"128MB", size_t{128} << 20}};

// Generates the text for a size on the first request and returns the same string afterwards, so
// every parser reads identical bytes.
const std::string& Definitions(const Size& size)
{
    // The map is static and its nodes do not move when others are added, so the references that
    // main captures for later runs stay valid.
    static std::map<size_t, std::string> texts;
    auto it = texts.find(size.m_nBytes);
    // Looking up first matters: a bare emplace would generate the whole text again even when the
    // key is present.
    if (it == texts.end())
        it = texts.emplace(size.m_nBytes, GenerateDefinitions(size.m_nBytes)).first;
    return it->second;
}

void Finish(benchmark::State& state, const std::string& strText)
{
    // Needs the finished loop, because the total is iterations times text size. The 64-bit casts
    // are necessary: 16 iterations of 134217728 bytes give 2147483648, one more than a 32-bit int
    // holds. The library turns this total into the bytes_per_second counter that BytesPerSecond
    // reads.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(strText.size()));
}

void Memchr(benchmark::State& state, const std::string& strText)
{
    for (auto _ : state)
    {
        const char* p = strText.data();
        const char* pEnd = p + strText.size();
        size_t nCount = 0;
        // Each search resumes one byte past the last hit, so "<a/><b/>" is found at 0 and 4 and
        // counts 2. A '<' as the last byte leaves a length of 0, for which memchr returns null and
        // the loop ends.
        while (const void* pFound = std::memchr(p, '<', static_cast<size_t>(pEnd - p)))
        {
            ++nCount;
            p = static_cast<const char*>(pFound) + 1;
        }
        // Without a use of the count the compiler could drop the whole scan, and the floor would
        // look far too fast.
        benchmark::DoNotOptimize(nCount);
    }
    Finish(state, strText);
}

// Only the parse itself is timed: making documents and parsers, copying buffers that a parse
// takes over, and freeing everything afterwards happen with the clock paused, for every peer
// alike.

// From the caller's bytes, as the loader does it: the document copies the text.
void XmlDocument(benchmark::State& state, const std::string& strText)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto pDoc = std::make_unique<CXmlDocument>();
        state.ResumeTiming();
        // Only a pointer is passed, with no length, while Finish counts the full size of the text.
        if (!pDoc->Parse(strText.c_str()))
            state.SkipWithError(pDoc->GetErrorText().c_str());
        state.PauseTiming();
        pDoc.reset();
        state.ResumeTiming();
    }
    Finish(state, strText);
}

// A text read into a string and moved in, without a copy.
void XmlDocumentMoved(benchmark::State& state, const std::string& strText)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto pDoc = std::make_unique<CXmlDocument>();
        std::string strCopy = strText;
        state.ResumeTiming();
        // The move gives the buffer away, which is why each iteration makes a fresh copy before
        // the clock resumes.
        if (!pDoc->Parse(std::move(strCopy)))
            state.SkipWithError(pDoc->GetErrorText().c_str());
        state.PauseTiming();
        pDoc.reset();
        state.ResumeTiming();
    }
    Finish(state, strText);
}

// A file's bytes read into a document text, as the loader reads a file, and parsed where they
// are.
void XmlDocumentText(benchmark::State& state, const std::string& strText)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto pDoc = std::make_unique<CXmlDocument>();
        CXmlDocumentText text;
        // Room has to be reserved before the bytes are copied to GetData, and SetSize then states
        // how many of them are text.
        text.Reserve(strText.size());
        std::memcpy(text.GetData(), strText.data(), strText.size());
        text.SetSize(strText.size());
        state.ResumeTiming();
        if (!pDoc->Parse(std::move(text)))
            state.SkipWithError(pDoc->GetErrorText().c_str());
        state.PauseTiming();
        pDoc.reset();
        state.ResumeTiming();
    }
    Finish(state, strText);
}

void Pugixml(benchmark::State& state, const std::string& strText)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto pDoc = std::make_unique<pugi::xml_document>();
        state.ResumeTiming();
        // load_buffer leaves the caller's bytes alone and works on its own copy, which makes it
        // the peer of XmlDocument; that copy is part of the timed work.
        if (!pDoc->load_buffer(strText.data(), strText.size()))
            state.SkipWithError("pugixml failed");
        state.PauseTiming();
        pDoc.reset();
        state.ResumeTiming();
    }
    Finish(state, strText);
}

// pugixml parsing a buffer of its own in place, the peer of the moved text.
void PugixmlInPlace(benchmark::State& state, const std::string& strText)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto pDoc = std::make_unique<pugi::xml_document>();
        std::string strCopy = strText;
        state.ResumeTiming();
        if (!pDoc->load_buffer_inplace(strCopy.data(), strCopy.size()))
            state.SkipWithError("pugixml failed");
        state.PauseTiming();
        // The tree points into strCopy, which load_buffer_inplace does not take over, so the
        // document goes before the text.
        pDoc.reset();
        strCopy = std::string();
        state.ResumeTiming();
    }
    Finish(state, strText);
}

// Registered so that expat makes its callback for each start and end tag; the empty bodies keep
// the cost to the parser and the calls. XMLCALL must match the calling convention expat expects.
void XMLCALL OnStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL OnEnd(void*, const XML_Char*) {}

void Expat(benchmark::State& state, const std::string& strText)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        // A parser that has been given its final buffer cannot take another document as it is, so
        // each iteration creates one. The null encoding leaves the choice to the document.
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetElementHandler(parser, OnStart, OnEnd);
        state.ResumeTiming();
        // The whole text goes in as one final buffer (the last argument is 1), so an unclosed
        // element counts as an error. The length parameter is an int: the largest size, 134217728,
        // fits, but a text of 2 GiB would not.
        if (XML_Parse(parser, strText.data(), static_cast<int>(strText.size()), 1) != XML_STATUS_OK)
            state.SkipWithError(XML_ErrorString(XML_GetErrorCode(parser)));
        state.PauseTiming();
        XML_ParserFree(parser);
        state.ResumeTiming();
    }
    Finish(state, strText);
}

using Function = void (*)(benchmark::State&, const std::string&);

struct Parser
{
    const char* m_pszName;
    Function m_pFunction;
};

// The order is part of the contract: PrintSummary takes entry 0 as the floor and picks its ratio
// pairs by index, so an entry inserted or moved here means changing those indexes too.
constexpr Parser kParsers[] = {
    {"memchr('<')", Memchr},
    {"CXmlDocument", XmlDocument},
    {"CXmlDocument moved", XmlDocumentMoved},
    {"CXmlDocument text", XmlDocumentText},
    {"pugixml", Pugixml},
    {"pugixml in place", PugixmlInPlace},
    {"expat", Expat},
};

// Gives -1 when a run carries no such counter, a value no real rate can have; the summary prints a
// dash for it.
double BytesPerSecond(const benchmark::BenchmarkReporter::Run& run)
{
    auto it = run.counters.find("bytes_per_second");
    return it == run.counters.end() ? -1.0 : it->second.value;
}

class CSummaryReporter : public CMedianReporter
{
public:
    CSummaryReporter() : CMedianReporter(BytesPerSecond) {}

    // Reads the figures collected during the run, so it belongs after RunSpecifiedBenchmarks. A
    // parser at 500 MB/s over a floor of 2000 MB/s prints "500 (25.0%)".
    void PrintSummary() const
    {
        std::printf("\nThroughput in MB/s (share of the memchr floor)\n%-20s", "");
        for (const Size& size : kSizes)
            std::printf("%20s", size.m_pszName);
        std::printf("\n");
        for (const Parser& parser : kParsers)
        {
            std::printf("%-20s", parser.m_pszName);
            for (const Size& size : kSizes)
            {
                const double dRate = RateOf(parser, size);
                const double dFloor = RateOf(kParsers[0], size);
                char szCell[64];
                if (dRate <= 0)
                    std::snprintf(szCell, sizeof szCell, "-");
                else
                    std::snprintf(szCell, sizeof szCell, "%.0f (%.1f%%)", dRate / 1e6,
                                  dFloor > 0 ? 100 * dRate / dFloor : 0.0);
                std::printf("%20s", szCell);
            }
            std::printf("\n");
        }
        std::printf("\nCXmlDocument / pugixml, same input way\n%-20s", "");
        for (const Size& size : kSizes)
            std::printf("%20s", size.m_pszName);
        // Pairs by how the input arrives: copied from the caller (1 with 4), and owned by the
        // parse (2 and 3, both with 5).
        const std::pair<const Parser&, const Parser&> pairs[] = {
            {kParsers[1], kParsers[4]}, {kParsers[2], kParsers[5]}, {kParsers[3], kParsers[5]}};
        for (const auto& [ours, theirs] : pairs)
        {
            std::printf("\n%-20s", ours.m_pszName);
            for (const Size& size : kSizes)
            {
                const double dTheirs = RateOf(theirs, size);
                char szCell[32];
                // Above 1 means CXmlDocument is faster: 900 against 600 MB/s prints "1.50x". A
                // peer without a positive rate prints "0.00x" rather than dividing by it.
                std::snprintf(szCell, sizeof szCell, "%.2fx",
                              dTheirs > 0 ? RateOf(ours, size) / dTheirs : 0.0);
                std::printf("%20s", szCell);
            }
        }
        std::printf("\n");
    }

    // Used both to register a benchmark and to look up its figure, as in "pugixml/16MB"; the two
    // must agree or the table finds nothing.
    static std::string Name(const Parser& parser, const Size& size)
    {
        return std::string(parser.m_pszName) + "/" + size.m_pszName;
    }

private:
    double RateOf(const Parser& parser, const Size& size) const
    {
        return FigureOf(Name(parser, size));
    }
};

// Stops at the first file that cannot be opened or is written short and returns 1, leaving the
// files written before it in place.
int WriteFiles(const char* pszDirectory)
{
    for (const Size& size : kSizes)
    {
        const std::string strPath =
            std::string(pszDirectory) + "/definitions-" + size.m_pszName + ".xml";
        const std::string& strText = Definitions(size);
        // Binary mode keeps line ends untranslated, so the file holds the same bytes the
        // benchmarks parse.
        FILE* pFile = std::fopen(strPath.c_str(), "wb");
        if (!pFile || std::fwrite(strText.data(), 1, strText.size(), pFile) != strText.size())
        {
            std::fprintf(stderr, "cannot write %s\n", strPath.c_str());
            if (pFile)
                std::fclose(pFile);
            return 1;
        }
        std::fclose(pFile);
        std::printf("%s: %zu bytes\n", strPath.c_str(), strText.size());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Needs exactly the option and a directory; the option alone falls through and is rejected
    // below as unrecognized.
    if (argc == 3 && std::strcmp(argv[1], "--write-files") == 0)
        return WriteFiles(argv[2]);

    // Generates all three texts before any flag is read, so even a filtered run pays for them in
    // time and memory.
    for (const Size& size : kSizes)
    {
        const std::string& strText = Definitions(size);
        for (const Parser& parser : kParsers)
        {
            const Function pFunction = parser.m_pFunction;
            // The lambda runs later, inside RunSpecifiedBenchmarks: it copies the function pointer
            // and refers to the text kept by Definitions. The temporary name is copied by the
            // library. Real time makes the rates count elapsed rather than processor time.
            benchmark::RegisterBenchmark(CSummaryReporter::Name(parser, size).c_str(),
                                         [pFunction, &strText](benchmark::State& state)
                                         { pFunction(state, strText); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }

    // Initialize removes the flags it knows from argv, so whatever remains is a mistake and ends
    // the program before anything is measured.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CSummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
