// Picture loading of the start-up layout steps.
#include "table/ui/picture_loading.h"

#include <QImageReader>

#include "platform/file_paths.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/output_words.h"
#include "state/screen_class.h"
#include "table/display_state.h"
#include "table/picture_names.h"
#include "table/ui/form_main.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/widgets.h"

namespace quorvel::table {

namespace {

// The error code carried by every failure of loadPicture.
constexpr int kPictureError = 2;

// The settings that decide which picture files are loaded, gathered once per load.
PictureChoice currentChoice() {
    return PictureChoice{state::Screen.ScreenClass, state::Config.CardDisplayType,
                         state::Config.CardFaceType, state::Config.CardBackType,
                         state::Config.OutputLanguage};
}

// The list is cleared before loading, and its size is taken from the first picture only. A failure
// returns at once, leaving the pictures loaded so far; an empty file list leaves the list empty
// and the size unchanged.
Status addPictures(ImageList& list, const std::vector<std::string>& files) {
    list.pictures.clear();
    for (const std::string& file : files) {
        auto picture = loadPicture(QString::fromStdString(file));
        if (!picture) return picture.error();
        if (list.pictures.empty()) list.size = picture.value().size();
        list.pictures.push_back(QPixmap::fromImage(picture.value()));
    }
    return success();
}

// findChild by number, without an assert: card i is Image(i + 1), the hand panels are
// Image64..Image67 and the trick pictures Image343..Image355.
void bindPictures() {
    TFormMain* window = Controls.window;
    for (int i = 0; i < 52; ++i)
        Controls.CardImages[i] = window->findChild<TImage*>(QString("Image%1").arg(i + 1));
    for (int p = 0; p < 4; ++p)
        Controls.HandPanels[p] = window->findChild<TImage*>(QString("Image%1").arg(64 + p));
    for (int t = 0; t < 13; ++t)
        Controls.TrickImages[t] = window->findChild<TImage*>(QString("Image%1").arg(343 + t));
    Controls.CardCursor = window->findChild<TImage*>("CardCursor");
}

}  // namespace

// findPath resolves the name under CardFolder. On failure the error names the path and quotes
// QImageReader's own reason.
Result<QImage> loadPicture(const QString& fileName) {
    const auto path = platform::findPath(std::filesystem::path(state::DataFolders.CardFolder) /
                                         fileName.toStdString());
    QImageReader reader(QString::fromStdString(path.string()));
    QImage image = reader.read();
    if (image.isNull()) {
        return Error{kPictureError,
                     "The picture file " + path.string() + " is missing or cannot be read (" +
                         reader.errorString().toStdString() + ").",
                     0};
    }
    return image;
}

Status LoadCardImages() {
    // Binding must come first, because the compact-display step below sets pictures on CardCursor
    // and HandPanels.
    bindPictures();
    const PictureChoice choice = currentChoice();
    if (auto done = addPictures(Controls.CardImageListV, cardImageFiles(choice)); !done)
        return done;
    // Only card display type 1 loads the cursor and the hand-panel pictures; the same panel
    // picture goes to all four panels.
    if (choice.cardDisplayType == 1) {
        auto cursor = loadPicture(QString::fromStdString(cursorFileName(choice)));
        if (!cursor) return cursor.error();
        Controls.CardCursor->setPicture(QPixmap::fromImage(cursor.value()));
        auto panel = loadPicture(QString::fromStdString(panelFileName(choice)));
        if (!panel) return panel.error();
        for (TImage* handPanel : Controls.HandPanels)
            handPanel->setPicture(QPixmap::fromImage(panel.value()));
    }
    const auto backs = backFiles(choice);
    // Eight back files, two per design: i / 2 picks the design and i % 2 the orientation, so i = 5
    // gives design 2, sideways.
    for (int i = 0; i < 8; ++i) {
        auto back = loadPicture(QString::fromStdString(backs[i]));
        if (!back) return back.error();
        Controls.CardBackBitmaps[i / 2][i % 2] = back.value();
    }
    const auto calls = callPictureFiles(choice);
    return addPictures(Controls.BidImageList, std::vector<std::string>(calls.begin(), calls.end()));
}

Status LoadBidButtonGlyphs() {
    // Glyph index order: 0..34 map to bid buttons through bidButtonOfGlyph, then pass, double,
    // redouble, NetAltBtn and NetStopBtn.
    std::array<TBitBtn*, 40> buttons{};
    for (int i = 0; i < 35; ++i) buttons[i] = Controls.BidButtons[bidButtonOfGlyph(i)];
    buttons[35] = Controls.PassButton;
    buttons[36] = Controls.DoubleButton;
    buttons[37] = Controls.RedoubleButton;
    buttons[38] = Controls.NetAltBtn;
    buttons[39] = Controls.NetStopBtn;
    // With glyph files in use, the text is cleared so only the glyph shows, and the first failing
    // file stops the loop. The buttons dressed before it keep their glyphs.
    if (state::Config.BitmapBidBtn != 0) {
        const auto files = bidGlyphFiles(state::Config.OutputLanguage);
        for (int i = 0; i < 40; ++i) {
            auto glyph = loadPicture(QString::fromStdString(files[i]));
            if (!glyph) return glyph.error();
            buttons[i]->setText(QString());
            // The pass glyph holds one image; the others an enabled and a disabled one.
            buttons[i]->setGlyph(glyph.value(), i == 35 ? 1 : 2);
        }
        return success();
    }
    // Output language 0 keeps the captions as designed. Otherwise each bid button keeps the first
    // character of its current caption and gets the strain word after it.
    if (state::Config.OutputLanguage != 0) {
        const state::OutputWords& words = state::outputWords(state::Config.OutputLanguage);
        for (int strain = 0; strain < 5; ++strain) {
            const QString word =
                QString::fromUtf8(words.strains[strain].data(), words.strains[strain].size());
            for (int level = 1; level <= 7; ++level) {
                TBitBtn* button = Controls.BidButtons[strain * 7 + level - 1];
                button->setText(button->text().left(1) + word);
            }
        }
        Controls.PassButton->setText(QString::fromUtf8(words.pass.data(), words.pass.size()));
    }
    return success();
}

}  // namespace quorvel::table
