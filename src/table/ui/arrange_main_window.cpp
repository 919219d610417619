// The layout of the main window by screen class.
#include "table/ui/arrange_main_window.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>

#include "platform/ui/window_placement.h"
#include "state/config.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/screen_class.h"
#include "table/display_state.h"
#include "table/layout_tables.h"
#include "table/ui/form_main.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/widgets.h"

namespace quorvel::table {

namespace {

// The grey used for the action column, the status bar and the panels, and for the whole table, the
// notices' scroll area and most shapes when MonotoneColor is 1.
const QColor kSilver(192, 192, 192);

// A Box carries both position and size. The Spot overload below takes only the position from its
// argument, and the size comes separately.
void place(QWidget* widget, const Box& box) {
    widget->setGeometry(box.left, box.top, box.width, box.height);
}
void place(QWidget* widget, const Spot& spot, int width, int height) {
    widget->setGeometry(spot.left, spot.top, width, height);
}

// Takes the face name and boldness from the Texts font slot and applies the pixel size given. The
// size is clamped to at least 1 because QFont rejects a pixel size of 0 or below. For example, a
// notice slot of height 1 with noticeFontScale 0 asks for 0 and gets 1.
QFont slotFont(int slot, int pixelSize) {
    const state::FontSlot& f = state::Texts.FontSlots[slot];
    QFont font(QString::fromStdString(f.name));
    font.setBold(f.bold);
    font.setPixelSize(std::max(1, pixelSize));
    return font;
}

// Both 3-D colours are read from the application palette on each call, so they follow the palette
// in force when the layout runs.
QColor highlightColour() {
    return QApplication::palette().color(QPalette::Light);
}
QColor shadowColour() {
    return QApplication::palette().color(QPalette::Dark);
}

// Pixels equal to the key pixel become `colour` (over the first width x height pixels).
QPixmap replaceKey(const QPixmap& pixmap, QPoint key, QSize area, const QColor& colour) {
    // A null picture comes back unchanged.
    if (pixmap.isNull()) return pixmap;
    // RGB32 makes every pixel comparable as one QRgb value whatever the source format was.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    // The key is read once before the loop, so pixels already replaced cannot change what counts
    // as the key.
    const QRgb keyColour = image.pixel(key);
    // The loop is bounded by both the area and the image. For example, a 25x25 area over a smaller
    // picture stops at the picture's edge.
    for (int y = 0; y < std::min(area.height(), image.height()); ++y) {
        for (int x = 0; x < std::min(area.width(), image.width()); ++x) {
            if (image.pixel(x, y) == keyColour) image.setPixel(x, y, colour.rgb());
        }
    }
    return QPixmap::fromImage(image);
}

// The disabled half of a glyph: pure white and grey pixels of the band take the 3-D colours.
void recolourGlyph(TBitBtn* button, int firstColumn, int lastColumn) {
    // A button without a glyph is left alone.
    if (button->glyph().isNull()) return;
    QImage glyph = button->glyph().convertToFormat(QImage::Format_RGB32);
    // Only rows 1 to 14 and the given column band are touched, each clamped to the glyph's last
    // row and column.
    for (int y = 1; y <= std::min(14, glyph.height() - 1); ++y) {
        for (int x = firstColumn; x <= std::min(lastColumn, glyph.width() - 1); ++x) {
            // Alpha is masked off so only the colour is compared. Both tests below use this
            // original value, so a pixel turned to the highlight colour is not tested again as
            // grey.
            const QRgb pixel = glyph.pixel(x, y) & 0xFFFFFF;
            if (pixel == 0xFFFFFF) glyph.setPixel(x, y, highlightColour().rgb());
            if (pixel == 0x808080) glyph.setPixel(x, y, shadowColour().rgb());
        }
    }
    // The glyph's image count is kept, so the button still splits it the same way.
    button->setGlyph(glyph, button->glyphImages());
}

// Copies the widget's palette and changes only the one role, so every other role the widget had is
// kept.
void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(role, colour);
    widget->setPalette(p);
}

// Places the panels, big buttons, bid box, auction grid and the captions of the info, contract and
// play panels for the current screen class.
void arrangeRegions(const ClassLayout& layout, bool compact) {
    TFormMain* window = Controls.window;
    const int cls = state::Screen.ScreenClass;
    place(window->findChild<QWidget*>("UpperLine"), Box{0, 0, layout.tableWidth, 1});
    place(Controls.InfoPanel, layout.infoPanel);
    place(Controls.AuctionPanel, layout.auctionPanel);
    // The play panel takes the auction panel's box, so the two occupy the same place.
    place(Controls.PlayPanel, layout.auctionPanel);
    place(Controls.ScrollBox1, layout.scrollBox);
    place(Controls.BidBtnPanel, layout.bidBtnPanel);
    for (QWidget* big :
         {static_cast<QWidget*>(Controls.AuctionStartBtn),
          static_cast<QWidget*>(Controls.PlayStartBtn), static_cast<QWidget*>(Controls.ContinueBtn),
          static_cast<QWidget*>(Controls.ButtonBorder)}) {
        // The border and the three big buttons first get the whole big-button box. The border
        // keeps it.
        place(big, layout.bigButtons);
    }
    for (QPushButton* big :
         {Controls.AuctionStartBtn, Controls.PlayStartBtn, Controls.ContinueBtn}) {
        // The buttons are then inset inside the border. For example, a box at (10,100) of 200x80
        // gives buttons at (26,120) of 168x40. raise() keeps them above the border drawn at the
        // same spot.
        big->setGeometry(layout.bigButtons.left + 16,
                         layout.bigButtons.top + layout.bigButtons.height / 4,
                         layout.bigButtons.width - 32, layout.bigButtons.height / 2);
        big->raise();
    }
    place(Controls.GuideBtn, layout.guideBtn);
    // Placed by its own function because its spot depends on whether a finished board is shown.
    PlaceSessionStartLabel();
    Controls.FreePlayLabel->move(cls == 0 ? 5 : 7, 8);

    // Bid box and auction grid.
    for (int i = 0; i < 35; ++i) place(Controls.BidButtons[i], bidBoxButton(cls, i));
    place(Controls.PassButton, bidBoxButton(cls, 35));
    place(Controls.DoubleButton, bidBoxButton(cls, 36));
    place(Controls.RedoubleButton, bidBoxButton(cls, 37));
    place(Controls.NetAltBtn, bidBoxButton(cls, 38));
    place(Controls.NetStopBtn, bidBoxButton(cls, 39));
    // Every grid cell and contract picture takes the size of a call picture.
    const QSize call = Controls.BidImageList.size;
    for (int i = 0; i < 60; ++i)
        place(Controls.AuctionGridImages[i], auctionGridSpot(cls, i), call.width(), call.height());
    const Spot last = auctionGridSpot(cls, 59);
    // The scroll content is made just tall enough for the 60th cell plus one row step and 2
    // pixels, and is 20 pixels narrower than the box.
    Controls.ScrollBox1->widget()->resize(layout.scrollBox.width - 20,
                                          last.top + layout.gridRowStep + 2);
    auto* heading = window->findChild<QLabel*>("Label7");
    QFont headingFont("Liberation Mono");
    headingFont.setBold(true);
    headingFont.setPixelSize(state::Screen.ScreenClass <= 1 ? 14 : 12);
    heading->setFont(headingFont);
    // The heading's x works out to the box's left plus half a call picture's width. It sits 16
    // pixels above the box, 15 high.
    heading->setGeometry(layout.scrollBox.left + 4 + call.width() / 2 - 4,
                         layout.scrollBox.top - 16, layout.scrollBox.width, 15);
    window->findChild<QLabel*>("AuctionTitle")->setGeometry(8, 2, 120, 16);

    // Information panel and contract panel.
    QLabel* infoLabels[] = {Controls.BoardNoLabel, Controls.VulLabel, Controls.DealerLabel,
                            Controls.ContractLabel, Controls.DeclarerLabel};
    // The five info labels share x 10 and the column width less 14. They are 20 high in classes 2
    // and above, and 16 below.
    for (int i = 0; i < 5; ++i)
        infoLabels[i]->setGeometry(10, layout.infoLabelTops[i], layout.columnWidth - 14,
                                   cls >= 2 ? 20 : 16);
    // The contract label alone is then narrowed to 80, keeping the height just set.
    Controls.ContractLabel->resize(80, Controls.ContractLabel->height());
    place(Controls.ContractPanel, layout.contractPanel);
    for (int i = 0; i < 2; ++i) {
        TImage* picture = i == 0 ? Controls.ContractImage1 : Controls.ContractImage2;
        // Each contract picture is centred vertically in the panel. For example, a panel 30 high
        // and a picture 20 high give top 5.
        place(picture,
              Spot{layout.contractImageLefts[i], (layout.contractPanel.height - call.height()) / 2},
              call.width(), call.height());
    }
    // Play panel: captions and counters keep one place in every class.
    window->findChild<QLabel*>("PlayTitle")->setGeometry(8, 4, 120, 18);
    window->findChild<QLabel*>("Label3")->setGeometry(20, 34, 50, 22);
    window->findChild<QLabel*>("Label4")->setGeometry(20, 64, 50, 22);
    Controls.TrickNsLabel->setGeometry(80, 34, 40, 22);
    Controls.TrickEwLabel->setGeometry(80, 64, 40, 22);
}

// Places the centre panel, seat letters, call bubbles, alert buttons, hands, played cards and seat
// pictures. It also copies the marker tables for the class and card display into Controls.
void arrangeCompass(const ClassLayout& layout, bool compact) {
    const int cls = state::Screen.ScreenClass;
    // The centre panel's width comes from the layout, and its height is fixed at 80.
    Controls.CenterPanel->setGeometry(layout.centerPanel.left, layout.centerPanel.top,
                                      layout.centerWidth, 80);
    for (int p = 0; p < 4; ++p) place(Controls.SideLabels[p], layout.seatLetters[p], 25, 21);
    Controls.TurnMarkerTop = turnMarkerTops(cls);
    Controls.TurnMarkerLeft = turnMarkerLefts(cls);
    Controls.DummyMarkerTop = dummyMarkerTops(cls, compact);
    Controls.DummyMarkerLeft = dummyMarkerLefts(cls, compact);
    Controls.DealerSide->resize(25, 25);
    // Lowered beneath its siblings so the controls around it stay on top.
    Controls.DealerSide->lower();
    Controls.DummyShape->resize(54, 18);
    Controls.DummyLabel->resize(48, 16);

    // Used as a size: left is the bubble's width and top its height.
    const Spot bubble = compact ? layout.bubbleSizeCompact : layout.bubbleSizeNormal;
    const QSize call = Controls.BidImageList.size;
    // In the compact display the rank sits after a mark the size of CardImageListV entry 52. The
    // normal display does not use it.
    const QSize mark = compact ? Controls.CardImageListV.at(52).size() : QSize();
    const QSize rank = Controls.CardImageListV.size;
    for (int p = 0; p < 4; ++p) {
        place(Controls.BidPanels[p], (compact ? layout.bubblesCompact : layout.bubblesNormal)[p],
              bubble.left, bubble.top);
        if (compact) {
            // Compact: the call picture sits 3 pixels in and is centred vertically. The rank
            // follows the mark with a 2-pixel gap. For example, a mark 12 wide puts the rank at x
            // 17.
            Controls.Bidding[p]->setGeometry(3, (bubble.top - call.height()) / 2, call.width(),
                                             call.height());
            Controls.PlayCardRanks[p]->setGeometry(3 + mark.width() + 2,
                                                   (bubble.top - rank.height()) / 2, rank.width(),
                                                   rank.height());
        } else {
            // Normal: the call picture is centred both ways, and the rank pictures are not placed.
            Controls.Bidding[p]->setGeometry((bubble.left - call.width()) / 2,
                                             (bubble.top - call.height()) / 2, call.width(),
                                             call.height());
        }
        place(Controls.AltBtns[p], alertButtonBox(cls, compact, p));
        // Hand panels are only moved; they keep their current size.
        place(Controls.HandPanels[p], layout.handPanels[p], Controls.HandPanels[p]->width(),
              Controls.HandPanels[p]->height());
        const QSize card = compact ? QSize() : Controls.CardImageListV.size;
        // Only the normal display takes a card picture's size for the played cards.
        place(Controls.PlayCards[p], layout.playedCards[p], card.width(), card.height());
        place(Controls.SeatPictures[p], layout.seatPictures[p], 25, 25);
    }
    // The corner marks of the seat compass and the role picture beside it.
    const Spot top = layout.seatPictures[2];
    const Spot bottom = layout.seatPictures[0];
    const Spot markSpots[4] = {{top.left - 20, top.top + 5},
                               {top.left + 30, top.top + 5},
                               {bottom.left - 20, bottom.top + 5},
                               {bottom.left + 30, bottom.top + 5}};
    for (int i = 0; i < 4; ++i) place(Controls.NetworkMarks[i], markSpots[i], 15, 15);
    // 29x7 matches the drawn role pictures. It sits at the seat picture 1's x, 12 pixels above the
    // top seat picture.
    place(Controls.NetworkRole, Spot{layout.seatPictures[1].left, top.top - 12}, 29, 7);
}

// The column shape stands right of the table for its full height. The 12 action buttons take their
// tops and heights from the layout at the column's width.
void arrangeActionColumn(const ClassLayout& layout) {
    auto* column = Controls.window->findChild<QWidget*>("Shape1");
    column->setGeometry(layout.tableWidth, 0, kActionColumnWidth, layout.tableHeight);
    for (int i = 0; i < 12; ++i) {
        Controls.ActionButtons[i]->setGeometry(layout.tableWidth, layout.actionButtonTops[i],
                                               kActionColumnWidth, layout.actionButtonHeights[i]);
    }
}

void arrangeStatusBar(const ClassLayout& layout) {
    // The bar spans the table and the action column, taking the bottom kStatusBarHeight pixels of
    // the table height.
    const int width = layout.tableWidth + kActionColumnWidth;
    Controls.StatusBar->setGeometry(0, layout.tableHeight - kStatusBarHeight, width,
                                    kStatusBarHeight);
    Controls.StatusBar4->setFont(slotFont(1, state::Texts.FontSlots[1].height));
    // Fitted after the font is set, because the panel widths depend on the text metrics.
    FitStatusPanels();
    Controls.StatusBar->raise();
}

// Where a small window of another program (the closed room's) hides least of the table:
// right of the left-hand seat's cards, below the top seat's, left of the top seat's played
// card and above the left-hand seat's; nothing is drawn there in the auction or the play.
void announceFreeArea(const ClassLayout& layout) {
    // The card length is the longer side of a card picture, or 85 while the list has no valid
    // size.
    const QSize card = Controls.CardImageListV.size;
    const int cardLength = card.isValid() ? std::max(card.width(), card.height()) : 85;
    // For example, a card length of 85 and hand panel 1 at left 10 give the corner (99,92).
    const QPoint topLeft(layout.handPanels[1].left + cardLength + 4, cardLength + 7);
    const QPoint bottomRight(layout.playedCards[2].left - 4, layout.playedCards[1].top - 4);
    // The corners are in client coordinates and are mapped to the window's own before being
    // published.
    const QRect free(Controls.window->client()->mapTo(Controls.window, topLeft),
                     Controls.window->client()->mapTo(Controls.window, bottomRight));
    // The rectangle is left as a property of the window under the platform's key.
    Controls.window->setProperty(platform::kFreeAreaProperty, free);
}

}  // namespace

// The finished-board case fills the bid box's box with the wrapped text. Otherwise wrapping is
// turned off before adjustSize, so the label is sized to its unbroken lines, then moved to the
// compact or normal spot.
void PlaceSessionStartLabel() {
    const ClassLayout& layout = classLayout(state::Screen.ScreenClass);
    QLabel* label = Controls.SessionStartLabel;
    if (Glob.FinishedBoardShown == 1) {
        const Box& room = layout.bidBtnPanel;
        label->setWordWrap(true);
        label->setGeometry(room.left, room.top, room.width, room.height);
        return;
    }
    label->setWordWrap(false);
    label->adjustSize();
    const Spot notice = state::Config.CardDisplayType == 1 ? layout.sessionStartCompact
                                                           : layout.sessionStartNormal;
    label->move(notice.left, notice.top);
}

// Lays the five panels left to right from x 0. Each of the first four is the larger of its design
// width and its text advance plus room. For example, frame 1, indent -1 and text 90 give room 4
// and, against a design width of 80, 94. The fifth takes whatever remains of the bar's width.
void FitStatusPanels() {
    const int width = Controls.StatusBar->width();
    int left = 0;
    for (int n = 0; n < 5; ++n) {
        QLabel* panel = Controls.StatusPanels[n];
        int panelWidth = width - left;
        if (n < 4) {
            const int text = panel->fontMetrics().horizontalAdvance(panel->text());
            // A negative indent counts as 0.
            const int room = 2 * panel->frameWidth() + 2 * std::max(panel->indent(), 0) + 2;
            panelWidth = std::max(kStatusPanelWidths[static_cast<std::size_t>(n)], text + room);
        }
        panel->setGeometry(left, 0, panelWidth, kStatusBarHeight);
        left += panelWidth;
    }
}

namespace {

// Starts from the client's current colour. A valid TableTopColor replaces it, turns the notices
// yellow and raises the centre panel. TableTopColor 0 on a palette whose Light colour is not white
// takes the 3-D colours instead. Monotone then overrides the table with silver.
void colourTable() {
    QWidget* client = Controls.window->client();
    QColor table = client->palette().color(QPalette::Window);
    const QColor wanted =
        tableTopColour(state::Config.TableTopColor, state::Config.TableTopUserColor);
    QColor notice = Controls.SessionStartLabel->palette().color(QPalette::WindowText);
    if (wanted.isValid()) {
        table = wanted;
        notice = Qt::yellow;
        Controls.CenterPanel->raised = true;
    } else if (state::Config.TableTopColor == 0 && highlightColour() != QColor(Qt::white)) {
        table = highlightColour();
        notice = shadowColour();
    }
    if (state::Config.MonotoneColor == 1) table = kSilver;
    setColour(client, QPalette::Window, table);
    // The auction grid's background is silver in monotone and a pale ivory otherwise.
    setColour(Controls.ScrollBox1->widget(), QPalette::Window,
              state::Config.MonotoneColor == 1 ? kSilver : QColor(255, 255, 240));
    for (QLabel* label : {Controls.SessionStartLabel, Controls.FreePlayLabel}) {
        setColour(label, QPalette::WindowText,
                  state::Config.MonotoneColor == 1 ? QColor(128, 128, 128) : notice);
    }
    auto* column = Controls.window->findChild<QWidget*>("Shape1");
    setColour(column, QPalette::Window, kSilver);
    auto* upperLine = Controls.window->findChild<QWidget*>("UpperLine");
    setColour(upperLine, QPalette::Window, QColor(128, 128, 128));
    setColour(Controls.StatusBar, QPalette::Window, kSilver);
    for (QWidget* panel :
         {static_cast<QWidget*>(Controls.InfoPanel), static_cast<QWidget*>(Controls.AuctionPanel),
          static_cast<QWidget*>(Controls.PlayPanel), static_cast<QWidget*>(Controls.BidBtnPanel)}) {
        static_cast<TPanel*>(panel)->setColour(kSilver);
    }
    Controls.CenterPanel->setColour(state::Config.MonotoneColor == 1 ? kSilver : QColor(0, 96, 0));
    // Monotone drops the borders of the centre panel and bubbles and greys every shape and letter.
    if (state::Config.MonotoneColor == 1) {
        Controls.CenterPanel->bordered = false;
        for (TPanel* bubble : Controls.BidPanels) {
            bubble->setColour(kSilver);
            bubble->bordered = false;
        }
        Controls.ContractPanel->setColour(kSilver);
        for (QLabel* letter : Controls.SideLabels)
            setColour(letter, QPalette::WindowText, QColor(128, 128, 128));
        Controls.DealerSide->brush = kSilver;
        Controls.DummyShape->brush = kSilver;
        Controls.ButtonBorder->pen = highlightColour();
        Controls.ButtonBorder->brush = highlightColour();
    } else {
        for (QLabel* letter : Controls.SideLabels)
            setColour(letter, QPalette::WindowText, Qt::black);
        Controls.CenterPanel->setColour(QColor(0, 100, 0));
        for (QLabel* letter : Controls.SideLabels)
            setColour(letter, QPalette::WindowText, Qt::white);
    }
}

// Must follow colourTable, since it reads the table colour that colourTable has just set.
void blendSmallPictures() {
    const QColor table = Controls.window->client()->palette().color(QPalette::Window);
    for (TImage* source : Controls.SeatKindSources) {
        // The key is the bottom-right pixel. In monotone the whole picture becomes the table
        // colour.
        QPixmap picture = replaceKey(source->picture(), {24, 24}, {25, 25}, table);
        if (state::Config.MonotoneColor == 1) picture.fill(table);
        source->setPicture(picture);
    }
    for (int i = 0; i < 4; ++i) {
        // Even marks take their key from the bottom-right corner, and odd ones from the top-right.
        const QPoint key = (i % 2 == 0) ? QPoint(14, 14) : QPoint(14, 0);
        Controls.NetworkMarks[i]->setPicture(
            replaceKey(Controls.NetworkMarks[i]->picture(), key, {15, 15}, table));
    }
    for (TImage* role : {Controls.HostRoleSource, Controls.GuestRoleSource}) {
        // The key is the top-right pixel of the 29x7 role picture.
        role->setPicture(replaceKey(role->picture(), {28, 0}, {29, 7}, table));
    }
}

}  // namespace

// Values 1 to 3 are fixed greens, olives and teals, and 4 is the user's colour. Any other value, 0
// included, gives an invalid QColor.
QColor tableTopColour(int tableTopColor, int tableTopUserColor) {
    switch (tableTopColor) {
        case 1:
            return QColor(0, 128, 0);
        case 2:
            return QColor(128, 128, 0);
        case 3:
            return QColor(0, 128, 128);
        case 4:
            // A Windows colour value: red in the low byte.
            return QColor(tableTopUserColor & 0xFF, (tableTopUserColor >> 8) & 0xFF,
                          (tableTopUserColor >> 16) & 0xFF);
        default:
            return QColor();
    }
}

void drawDesignPictures() {
    // Seat kinds: computer, user, remote human, joined guest, unknown; the key colour is
    // the bottom-right pixel (magenta), which the layout turns into the table colour.
    const QColor key(255, 0, 255);
    const QColor fills[] = {QColor(90, 90, 90), QColor(0, 90, 220), QColor(220, 120, 0),
                            QColor(0, 160, 160), QColor(160, 160, 160)};
    const char* letters[] = {"C", "U", "R", "G", "?"};
    for (int i = 0; i < 5; ++i) {
        QPixmap picture(25, 25);
        picture.fill(key);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(fills[i]);
        painter.setPen(Qt::black);
        // The circle spans 1.5 to 22.5, so the pixel at (24,24), which blendSmallPictures reads as
        // the key, stays magenta.
        painter.drawEllipse(QRectF(1.5, 1.5, 21, 21));
        painter.setPen(Qt::white);
        painter.setFont(QFont("DejaVu Sans", 8, QFont::Bold));
        painter.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, letters[i]);
        painter.end();
        Controls.SeatKindSources[i]->setPicture(picture);
    }
    for (int i = 0; i < 4; ++i) {
        QPixmap mark(15, 15);
        mark.fill(key);
        QPainter painter(&mark);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(255, 215, 0));
        painter.setPen(QColor(120, 80, 0));
        // The dot spans 3 to 11, leaving the corners (14,14) and (14,0) read as keys in magenta.
        painter.drawEllipse(QRectF(3, 3, 8, 8));
        painter.end();
        Controls.NetworkMarks[i]->setPicture(mark);
    }
    const char* roles[] = {"HOST", "GUEST"};
    TImage* roleSources[] = {Controls.HostRoleSource, Controls.GuestRoleSource};
    for (int i = 0; i < 2; ++i) {
        QPixmap role(29, 7);
        role.fill(key);
        QPainter painter(&role);
        painter.setPen(Qt::yellow);
        QFont font("DejaVu Sans", 5);
        font.setPixelSize(7);
        painter.setFont(font);
        // The text is bounded to the first 28 columns, so column 28, where the key is read at
        // (28,0), stays magenta.
        painter.drawText(QRect(0, 0, 28, 7), Qt::AlignCenter, roles[i]);
        painter.end();
        roleSources[i]->setPicture(role);
    }
    // These glyphs are drawn on silver rather than the key and are not blended. ShowAlertMark
    // takes its glyph from AlertGlyphSource.
    for (TImage* glyphSource : {Controls.AlertGlyphSource, Controls.StopGlyphSource}) {
        const bool alert = glyphSource == Controls.AlertGlyphSource;
        QPixmap glyph(20, 16);
        glyph.fill(QColor(192, 192, 192));
        QPainter painter(&glyph);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(alert ? QColor(255, 160, 0) : QColor(210, 20, 20));
        painter.setPen(Qt::black);
        painter.drawEllipse(QRectF(2.5, 0.5, 14, 14));
        painter.setPen(Qt::white);
        painter.setFont(QFont("DejaVu Sans", 8, QFont::Bold));
        painter.drawText(QRect(2, 0, 15, 15), Qt::AlignCenter, alert ? "!" : "S");
        painter.end();
        glyphSource->setPicture(glyph);
    }
}

void ArrangeMainWindow() {
    const ClassLayout& layout = classLayout(state::Screen.ScreenClass);
    const bool compact = state::Config.CardDisplayType == 1;
    // The returned Spot is a size, left being the width and top the height. The mark is a
    // rectangle in the compact display or when CardSelectMark is 1, and a circle otherwise.
    const Spot mark =
        cardSelectMarkSize(state::Screen.ScreenClass, compact, state::Config.CardSelectMark);
    Controls.CardSelectMark->kind =
        (compact || state::Config.CardSelectMark == 1) ? TShape::Rectangle : TShape::Circle;
    Controls.CardSelectMark->resize(mark.left, mark.top);

    const state::FontSlot& notice = state::Texts.FontSlots[2];
    // Scale 0 takes one pixel off the slot height, scale 1 keeps it, and any other scale
    // multiplies by 23/20 in integers. For example, 20 becomes 23.
    const int noticeSize = layout.noticeFontScale == 0   ? notice.height - 1
                           : layout.noticeFontScale == 1 ? notice.height
                                                         : notice.height * 23 / 20;
    Controls.SessionStartLabel->setFont(slotFont(2, noticeSize));
    // The two manager link modes prompt for a network connection, the pipe mode shows nothing, and
    // every other mode prompts for a new session.
    if (state::Config.OneHandPlay == state::link_mode::OneHandManager ||
        state::Config.OneHandPlay == state::link_mode::TableManager) {
        Controls.SessionStartLabel->setText(captionText("Please choose") + "\n" +
                                            captionText("Connect from the Network menu") + "\n" +
                                            captionText("to start One Hand Play"));
    } else if (state::Config.OneHandPlay == state::link_mode::Pipe) {
        Controls.SessionStartLabel->clear();
    } else {
        Controls.SessionStartLabel->setText(captionText("Please choose") + "\n" +
                                            captionText("NewSession from the menu bar") + "\n" +
                                            captionText("to start a new session"));
    }
    Controls.FreePlayLabel->setFont(slotFont(2, noticeSize));

    // Text and font are set first, so PlaceSessionStartLabel measures the final text. Colours
    // follow all the placement, the blending follows the colours, and the free area is published
    // last, once the hands and played cards are placed.
    arrangeRegions(layout, compact);
    arrangeCompass(layout, compact);
    arrangeActionColumn(layout);
    arrangeStatusBar(layout);
    colourTable();
    blendSmallPictures();
    // Bids, double and redouble recolour columns 30 to 55, and the two network buttons 45 to 82.
    // The pass button is not recoloured.
    for (TBitBtn* button : Controls.BidButtons) recolourGlyph(button, 30, 55);
    recolourGlyph(Controls.DoubleButton, 30, 55);
    recolourGlyph(Controls.RedoubleButton, 30, 55);
    recolourGlyph(Controls.NetAltBtn, 45, 82);
    recolourGlyph(Controls.NetStopBtn, 45, 82);
    Controls.SessionStartLabel->raise();
    announceFreeArea(layout);
}

}  // namespace quorvel::table
