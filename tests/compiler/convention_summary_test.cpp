// The convention card's lines and the summary's chapters for the defaults and for the
// option sets that change them.
#include <gtest/gtest.h>

#include <algorithm>

#include "compiler/convention_card.h"
#include "compiler/summary_files.h"
#include "module_fixture.h"

namespace quorvel::compiler {
namespace {

// Builds the card from the options translated to generator settings, the options themselves and
// the title.
std::vector<std::string> card(const SystemOptions& o, const std::string& title = "My system") {
    return ConventionCardLines(TranslateOptions(o), o, title);
}

TEST(ConventionCard, DefaultLines) {
    const auto lines = card(test::defaultOptions());
    // The card always has 217 lines. Expected numbers are 1-based, hence number - 1 when indexing.
    ASSERT_EQ(lines.size(), 217u);
    const std::pair<int, std::string> expected[] = {
        {1, "Col.1-20 are comments. You can write messages after ':' (col.21-127)."},
        {3, "Do not delete or move lines."},
        {4, std::string(126, '-')},
        {5, "TITLE              :My system"},
        {6, "GENERAL APPROACH   :American Five Card Majors"},
        {8, " 2C(x)             :0"},
        {11, " Other             :"},
        {13, " Bal.              :Good 12 HCP"},
        {14, " Unbal.            :11 HCP"},
        {15, "NOTRUMP OPENING... " + std::string(107, '-')},
        {16, " 1NT               :16 to 18"},
        {20, " Non-Forc.(x)      :1"},
        {28, " 3C                :Slam try"},
        {30, "1NT-3H/3S          :Game forcing"},
        {64, "2NT=               :12 to 15 HCP"},
        {65, "3NT=               :16 to 18 HCP"},
        {70, "     3+(x)         :1"},
        {82, "1C-1NT             : 8 to 11"},
        {88, "HCP                : 21+"},
        {94, "                   :"},
        {96, "HCP                : 21+"},
        {100, "                   :9+ playing tricks"},
        {112, "2S OPEN" + std::string(105, '-')},
        {113, "HCP                :21 or more "},
        {128, "                   :2NT after 1 over 1 is forcing and shows 18+ HCP"},
        {143, "2C shows           :Clubs"},
        {178, "HCP                :Good 9 to 16"},
        {186, "Other              :2-level: 12 to 16"},
        {216, "4NT                :Simple Blackwood.  New suit bid is an escape bid to 5NT"},
        {217, "                   :"},
    };
    for (const auto& [number, text] : expected) {
        EXPECT_EQ(lines[static_cast<std::size_t>(number - 1)], text) << "line " << number;
    }
    // Every line after the head is a heading, a sub-heading or a labelled value; flags hold 0 or 1.
    for (std::size_t i = 5; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        SCOPED_TRACE(i + 1);
        if (line.find("-----") != std::string::npos) {
            EXPECT_EQ(line.size(), i + 1 == 112 ? 112u : 126u);
        } else if (line.size() >= 20 && line[19] == ':') {
            if (line.find("(x)") != std::string::npos)
                EXPECT_TRUE(line.substr(20) == "0" || line.substr(20) == "1");
        } else {
            // Anything else must end before the colon column.
            EXPECT_LT(line.size(), 20u);  // a sub-heading such as "STAYMAN"
        }
    }
}

TEST(ConventionCard, OptionSetsChangeTheirLines) {
    struct Case {
        const char* what;
        void (*set)(SystemOptions&);
        std::vector<std::pair<int, std::string>> lines;
    };
    const Case cases[] = {
        {"Precision",
         [](SystemOptions& o) {
             o.BaseSystem = 1;
             o.GeneralApproach = 2;
         },
         {{6, "GENERAL APPROACH   :Precision"},
          {16, " 1NT               :13 to 15"},
          {13, " Bal.              :Good 12 HCP"}}},
        {"Schenken",
         [](SystemOptions& o) { o.BaseSystem = 2; },
         {{6, "GENERAL APPROACH   :Schenken"}}},
        {"four-response Stayman",
         [](SystemOptions& o) { o.OneNTStayman = 3; },
         {{19, " 2C Forc. (x)      :0"}, {21, " 4-resp.  (x)      :1"}}},
        {"minor-suit transfers",
         [](SystemOptions& o) {
             o.OneNTTwoLevel = 4;
             o.OneNTThreeMinor = 3;
         },
         {{26, " 2S                :Transfer to C"},
          {28, " 3C                :Transfer to D"},
          {29, " 3D                :Invitational"},
          {34,
           "                   :                 Responder's new suit bids = Singleton or void."}}},
        {"weak twos",
         [](SystemOptions& o) {
             o.TwoBids = 2;
             o.WeakTwoRange = 3;
             o.WeakTwoNewSuit = 2;
         },
         {{96, "HCP                : 6 to 10"},
          {103, "                   :          New suit forcing"},
          {105, "HCP                : 6 to 10"},
          {113, "HCP                : 6 to 10"},
          {94, "                   :2D = Neg. 0-7 HCP, 2N Second Negative"}}},
        {"key-card 1430 when a suit is agreed",
         [](SystemOptions& o) {
             o.FourNTConvention = 1;
             o.KeyCardResponses = 1;
         },
         {{216,
           "4NT                :Roman Key Card Blackwood (1430) If there is an agreed trump suit."},
          {217, "                   :Simple Blackwood if there has been no agreement."}}},
        {"two over one with Jacoby 2NT",
         [](SystemOptions& o) {
             o.GeneralApproach = 5;
             o.MajorRaises = 7;
         },
         {{62, " 1NT Forcing(x)    :1"},
          {61, "Other              :2NT: Jacoby"},
          {64, "2NT=               :"},
          {129, "                   :2NT after 2 over 1 shows 12-14 HCP or 18+ HCP"}}},
        {"maximal and support doubles",
         [](SystemOptions& o) {
             o.MaximalDouble = 1;
             o.SupportDouble = 1;
         },
         {{175, "Other              :Maximal Double (Game Try Double)"},
          {176, "                   :Support Double (Through 2H)"}}},
        {"four-card overcalls, intermediate jumps",
         [](SystemOptions& o) {
             o.FourCardOvercall = 1;
             o.JumpOvercall = 2;
             o.TwoLevelOvercall = 2;
         },
         {{186, "Other              :1-level: 4+card,  2-level: 11 to 16"},
          {189, "Intermediate(x)    :1"}}},
    };
    // Every case starts again from the defaults, so no option set leaks into the next, and the
    // card stays 217 lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SystemOptions o = test::defaultOptions();
        c.set(o);
        const auto lines = card(o);
        ASSERT_EQ(lines.size(), 217u);
        for (const auto& [number, text] : c.lines)
            EXPECT_EQ(lines[static_cast<std::size_t>(number - 1)], text) << number;
    }
    // The title is cut to 80.
    EXPECT_EQ(card(test::defaultOptions(), std::string(90, 'T'))[4].size(), 100u);
}

// Values are read from column 21 on, with tabs expanded to eight columns.
TEST(ConventionCard, ReaderTakesValuesFromColumnTwentyOne) {
    test::TempFolder temp;
    const SystemOptions o = test::defaultOptions();
    // The title is written with code ABC and read back with "abc", so the file is found whatever
    // the case of the code.
    ASSERT_TRUE(WriteConventionCard(temp.path(), "ABC", TranslateOptions(o), o, "Long title"));
    EXPECT_EQ(ReadConventionTitle(temp.path(), "abc").value(), "Long title");

    // The first line ends exactly at the colon in column 20 and yields a blank. In the second, the
    // tab puts the colon in column 20 and the "1" in column 21, giving "1 ". The third is too
    // short and yields nothing, and a read past the end yields a blank.
    auto reader = state::TextFileReader::fromText("1234567890123456789:\n\tx(x)       :1\nshort\n");
    EXPECT_EQ(ReadConventionLine(reader), " ");   // exactly 20 columns
    EXPECT_EQ(ReadConventionLine(reader), "1 ");  // the tab fills columns 1-8
    EXPECT_EQ(ReadConventionLine(reader), "");    // shorter than 20: no value character
    EXPECT_EQ(ReadConventionLine(reader), " ");   // past the end
    // No card was written for XYZ, so the title read fails.
    EXPECT_FALSE(ReadConventionTitle(temp.path(), "XYZ"));
}

// Lists one chapter's modules in step order, with "+" marking a step that appends to the chapter's
// file rather than starting it. For chapter 7 that gives SLAM1.S07, then +SLAM2S.S07 and
// +SLAM3.S07.
std::vector<std::string> chapterModules(const std::vector<SummaryStep>& steps, int chapter) {
    std::vector<std::string> out;
    for (const SummaryStep& s : steps) {
        if (s.chapter == chapter) out.push_back(std::string(s.append ? "+" : "") + s.module);
    }
    return out;
}

TEST(SummaryFiles, DefaultChapters) {
    // Chapter 0 is the index, chapters 1 to 11 follow, and each chapter's first step starts its
    // file.
    const SystemOptions o = test::defaultOptions();
    const auto steps = SummarySteps(TranslateOptions(o), o);
    using V = std::vector<std::string>;
    EXPECT_EQ(chapterModules(steps, 0), V{"SUMMINDX.001"});
    EXPECT_EQ(chapterModules(steps, 1), (V{"OP5M.S01", "+OP1L12.S01"}));
    EXPECT_EQ(chapterModules(steps, 2), V{"5AL1ML.S02"});
    EXPECT_EQ(chapterModules(steps, 3),
              (V{"1_1OST.S03", "+1_2Q.S03", "+1LMFML.S03", "+1LMAJ.S03"}));
    EXPECT_EQ(chapterModules(steps, 4),
              (V{"1N31.S04", "+1N612.S04", "+1N621.S04", "+1N631.S04", "+1N642.S04", "+1NT0.S04"}));
    EXPECT_EQ(chapterModules(steps, 5), V{"OP2L41.S05"});
    EXPECT_EQ(chapterModules(steps, 6),
              (V{"OP2N4371.S06", "+OP2N71T0.S06", "+OP3N2527.S06", "+OP3L1.S06"}));
    EXPECT_EQ(chapterModules(steps, 7), (V{"SLAM1.S07", "+SLAM2S.S07", "+SLAM3.S07"}));
    EXPECT_EQ(chapterModules(steps, 8),
              (V{"OFD1K1J1.S08", "+OFH1.S08", "+OFF1.S08", "+OF670.S08"}));
    EXPECT_EQ(chapterModules(steps, 9), (V{"OVJ1.S09", "+OVC1.S09", "+OVA51.S09", "+OVB14.S09",
                                           "+OVB.S09", "+OVBW.S09", "+OVE1.S09", "+OVG1.S09"}));
    EXPECT_EQ(chapterModules(steps, 10), (V{"OV651.S10", "+OV.S10"}));
    EXPECT_EQ(chapterModules(steps, 11), V{"OVROPEN.S11"});
}

TEST(SummaryFiles, ChoicesThatChangeChapters) {
    // Each call builds the steps from the defaults changed by one option set. The count helper
    // then tallies the steps naming a module.
    auto steps = [](void (*set)(SystemOptions&)) {
        SystemOptions o = test::defaultOptions();
        set(o);
        return SummarySteps(TranslateOptions(o), o);
    };
    auto count = [](const std::vector<SummaryStep>& s, const std::string& module) {
        return std::count_if(s.begin(), s.end(),
                             [&](const SummaryStep& x) { return x.module == module; });
    };
    // With approach 2 and raises 6, SPL.S03 is used twice, while approach 5 with raises 7 uses it
    // once.
    EXPECT_EQ(count(steps([](SystemOptions& o) {
                        o.GeneralApproach = 2;
                        o.MajorRaises = 6;
                    }),
                    "SPL.S03"),
              2);
    EXPECT_EQ(count(steps([](SystemOptions& o) {
                        o.GeneralApproach = 5;
                        o.MajorRaises = 7;
                    }),
                    "SPL.S03"),
              1);
    EXPECT_EQ(count(steps([](SystemOptions& o) { o.OneNTStayman = 3; }), "1N613.S04"), 1);
    // Minor-suit transfers drop every module whose name begins with "1N63".
    const auto transfers = steps([](SystemOptions& o) { o.OneNTTwoLevel = 4; });
    EXPECT_TRUE(std::none_of(transfers.begin(), transfers.end(),
                             [](const SummaryStep& s) { return s.module.rfind("1N63", 0) == 0; }));
    EXPECT_EQ(count(steps([](SystemOptions& o) {
                        o.TwoNTResponses = 3;
                        o.TwoNTTexas = 1;
                    }),
                    "OP2NT1.S06"),
              1);
    // Approach 2 with raises 9 leaves chapter 2 with no step at all.
    EXPECT_TRUE(chapterModules(steps([](SystemOptions& o) {
                                   o.GeneralApproach = 2;
                                   o.MajorRaises = 9;
                               }),
                               2)
                    .empty());
}

// A missing module is logged and leaves its chapter short; only the last step, the
// reopening chapter's copy, fails the summary.
TEST(SummaryFiles, WriterGoesOnAfterAFailureAndOnlyTheLastStepCounts) {
    // Every step's module is written as a two-line file, then two are removed: chapter 1's first
    // copy and the last module of chapter 7.
    test::TempFolder temp;
    const SystemOptions o = test::defaultOptions();
    const GeneratorSettings g = TranslateOptions(o);
    for (const SummaryStep& step : SummarySteps(g, o))
        temp.write("summary/" + step.module, "* starred\r\nline\r\n");
    std::filesystem::remove(temp.path() / "summary/OP5M.S01");  // chapter 1's copy
    std::filesystem::remove(temp.path() / "summary/SLAM3.S07");
    std::filesystem::create_directories(temp.path() / "out");
    LogFile log = LogFile::inMemory();
    // The missing modules do not fail the run: the result still reports 0 and the misses go to the
    // log.
    SummaryResult result =
        WriteSummaryFiles(temp.path() / "summary", temp.path() / "out", "ABC", g, o, log);
    EXPECT_EQ(result.ioResult, 0) << result.failureText;
    // When chapter 1's first copy is missing, the log holds the not-found line and then the lines
    // about SUMM01.ABC, in that order.
    EXPECT_NE(log.text().find("File OP5M.S01 not found.\r\nFile SUMM01.ABC could not be opened.\r\n"
                              "SUMM01.ABC has been created.\r\n"),
              std::string::npos);
    EXPECT_NE(log.text().find("File SLAM3.S07 not found."), std::string::npos);
    // Each copied line gains a leading tab. SUMM07 holds only SLAM1 and SLAM2S, since SLAM3 was
    // missing.
    EXPECT_EQ(temp.read("out/SUMM07.ABC"), "\t* starred\r\n\tline\r\n\t* starred\r\n\tline\r\n");
    EXPECT_EQ(temp.read("out/SUMMINDX.ABC"), "\t* starred\r\n\tline\r\n");
    // With its first copy missing, chapter 1's file is absent from the output folder after the
    // run.
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "out/SUMM01.ABC"));

    // Once the last step's module, OVROPEN.S11, is removed, the run fails and its failure text
    // names that file.
    std::filesystem::remove(temp.path() / "summary/OVROPEN.S11");
    result = WriteSummaryFiles(temp.path() / "summary", temp.path() / "out", "ABC", g, o, log);
    EXPECT_EQ(result.failureText, "File OVROPEN.S11 not found.");
}

}  // namespace
}  // namespace quorvel::compiler
