// The picture-file naming contract: the names the program loads by screen class, face set,
// back type and output language.
#include "table/picture_names.h"

#include <gtest/gtest.h>

namespace quorvel::table {
namespace {

// Defaults: no alternative faces, back type "1" and language 0.
PictureChoice choice(int screenClass, int display, std::string face = "", std::string back = "1",
                     int language = 0) {
    return PictureChoice{screenClass, display, face, back, language};
}

TEST(PictureNames, FacesBacksAndCallsBySizeClass) {
    struct Row {
        PictureChoice choice;
        const char* clubAce;
        const char* firstBack;
        const char* oneClub;
    };
    // Classes 0 and 1 share the 0-class backs and call pictures, and classes 3 and 2 share the
    // call pictures. A non-empty face turns the s in sca into j.
    const Row rows[] = {
        {choice(0, 1), "Card0cba.bmp", "Back01v1.bmp", "Bid01c.bmp"},
        {choice(1, 0), "Card0sca.bmp", "Back01v1.bmp", "Bid01c.bmp"},
        {choice(1, 1), "Card1cba.bmp", "Back01v1.bmp", "Bid01c.bmp"},
        {choice(2, 0), "Card2sca.bmp", "Back21v1.bmp", "Bid21c.bmp"},
        {choice(3, 0), "Card3sca.bmp", "Back31v1.bmp", "Bid21c.bmp"},
        {choice(3, 0, "x"), "Card3jca.bmp", "Back31v1.bmp", "Bid21c.bmp"},
        // The compact display wins over the alternative faces.
        {choice(2, 1, "x"), "Card2cba.bmp", "Back21v1.bmp", "Bid21c.bmp"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clubAce);
        EXPECT_EQ(cardImageFiles(row.choice)[0], row.clubAce);
        EXPECT_EQ(backFiles(row.choice)[0], row.firstBack);
        EXPECT_EQ(callPictureFiles(row.choice)[0], row.oneClub);
    }
}

// Language 1 adds "_fr" only where a letter is language-dependent: the ace and NT get it, while
// the ten, the two, a club and the pass and redouble pictures keep plain names.
TEST(PictureNames, OnlyLanguageLettersCarryTheSuffix) {
    const auto french = choice(2, 0, "", "1", 1);
    const auto faces = cardImageFiles(french);
    EXPECT_EQ(faces[0], "Card2sca_fr.bmp");
    EXPECT_EQ(faces[4], "Card2sct.bmp");
    EXPECT_EQ(faces[51], "Card2ss2.bmp");
    const auto calls = callPictureFiles(french);
    EXPECT_EQ(calls[4], "Bid21nt_fr.bmp");
    EXPECT_EQ(calls[0], "Bid21c.bmp");
    EXPECT_EQ(calls[35], "Bid2pass.bmp");
    EXPECT_EQ(calls[37], "Bid2xx.bmp");
    const auto glyphs = bidGlyphFiles(1);
    EXPECT_EQ(glyphs[4], "Btn1NT_fr.bmp");
    EXPECT_EQ(glyphs[35], "BtnPass_fr.bmp");
    EXPECT_EQ(glyphs[36], "BtnX.bmp");
    EXPECT_EQ(glyphs[39], "BtnStop.bmp");
    // For language 9 the Pass glyph name carries "***" where the suffix goes.
    EXPECT_EQ(bidGlyphFiles(9)[35], "BtnPass***.bmp");
}

TEST(PictureNames, CompactExtrasAndBackOrder) {
    const auto compact = choice(1, 1);
    const auto files = cardImageFiles(compact);
    // Compact lists hold 52 faces plus four suit marks, clubs first.
    ASSERT_EQ(files.size(), 56u);
    EXPECT_EQ(files[13], "Card1cra.bmp");  // diamond ace: red
    EXPECT_EQ(files[52], "Mark1c.bmp");
    EXPECT_EQ(files[55], "Mark1s.bmp");
    EXPECT_EQ(cursorFileName(compact), "Cursor1.bmp");
    EXPECT_EQ(panelFileName(compact), "Panel1.bmp");
    EXPECT_EQ(cardImageFiles(choice(1, 0)).size(), 52u);

    // Backs come in vertical and horizontal pairs: index 2n is v(n + 1) and 2n + 1 is h(n + 1), so
    // 4 is v3 and 7 is h4.
    const auto backs = backFiles(choice(2, 0, "", "12"));
    EXPECT_EQ(backs[1], "Back212h1.bmp");
    EXPECT_EQ(backs[4], "Back212v3.bmp");
    EXPECT_EQ(backs[7], "Back212h4.bmp");
}

// Glyph g has level g / 5 and strain g % 5, giving button strain * 7 + level: glyph 5 is 0 * 7 + 1
// = 1, and glyph 34 is 4 * 7 + 6 = 34.
TEST(PictureNames, GlyphLoadOrderMapsToBidButtons) {
    // Load order runs level by level; buttons are indexed strain * 7 + level - 1.
    EXPECT_EQ(bidButtonOfGlyph(0), 0);    // 1C
    EXPECT_EQ(bidButtonOfGlyph(4), 28);   // 1NT
    EXPECT_EQ(bidButtonOfGlyph(5), 1);    // 2C
    EXPECT_EQ(bidButtonOfGlyph(34), 34);  // 7NT
}

}  // namespace
}  // namespace quorvel::table
