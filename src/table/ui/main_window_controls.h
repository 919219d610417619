// MainWindowControls: the references to the main window's controls through which every
// routine outside the window's own handlers shows, hides, moves and fills them. Filled once
// at start-up (LoadCardImages binds the pictures, BindMainWindow the rest, ArrangeMainWindow
// the marker tables) and only read afterwards.
#pragma once

#include <QImage>
#include <QPixmap>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

class QAction;
class QLabel;
class QMainWindow;
class QPushButton;
class QScrollArea;
class QTimer;
class QWidget;

namespace quorvel::table {

class TBitBtn;
class TFormMain;
class TImage;
class TPanel;
class TShape;

// An image list: pictures of one size, added in order.
struct ImageList {
    QSize size;
    std::vector<QPixmap> pictures;
    const QPixmap& at(int i) const { return pictures.at(static_cast<std::size_t>(i)); }
};

struct MainWindowControls {
    TFormMain* window = nullptr;
    // Bid box.
    std::array<TBitBtn*, 35> BidButtons{};  // strain * 7 + level - 1
    TBitBtn* PassButton = nullptr;          // BitBtn36
    QPushButton* GuideBtn = nullptr;
    TBitBtn* DoubleButton = nullptr;    // BitBtn37
    TBitBtn* RedoubleButton = nullptr;  // BitBtn38
    TBitBtn* NetAltBtn = nullptr;
    TBitBtn* NetStopBtn = nullptr;
    // Auction.
    std::array<TImage*, 60> AuctionGridImages{};  // round * 4 + column S, W, N, E
    ImageList BidImageList;
    TPanel* CenterPanel = nullptr;
    std::array<QLabel*, 4> SideLabels{};     // by screen position
    std::array<TImage*, 4> Bidding{};        // call bubble pictures
    std::array<TPanel*, 4> BidPanels{};      // call bubbles
    std::array<TBitBtn*, 4> AltBtns{};       // alert buttons
    std::array<TImage*, 4> PlayCards{};      // the current trick
    std::array<TImage*, 4> PlayCardRanks{};  // compact display
    std::array<TImage*, 4> SeatPictures{};   // Image372..Image375
    std::array<TImage*, 4> NetworkMarks{};   // Image57..Image60
    TShape* DealerSide = nullptr;
    std::array<int, 4> TurnMarkerTop{};
    std::array<int, 4> TurnMarkerLeft{};
    TShape* DummyShape = nullptr;
    QLabel* DummyLabel = nullptr;
    std::array<int, 4> DummyMarkerTop{};
    std::array<int, 4> DummyMarkerLeft{};
    TImage* AlertGlyphSource = nullptr;  // Image55
    TImage* StopGlyphSource = nullptr;   // Image56
    // Computer, this user, remote human, joined guest, not yet known.
    std::array<TImage*, 5> SeatKindSources{};  // Image369, Image370, Image371, Image54, Image53
    TImage* NetworkRole = nullptr;             // Image61
    TImage* HostRoleSource = nullptr;          // Image62
    TImage* GuestRoleSource = nullptr;         // Image63
    ImageList CardImageListV;
    std::array<std::array<QImage, 2>, 4> CardBackBitmaps;  // [design][0 upright, 1 sideways]
    std::array<TImage*, 52> CardImages{};                  // suit * 13 + rank
    std::array<TImage*, 13> TrickImages{};
    std::array<TImage*, 4> HandPanels{};  // Image64..Image67
    TShape* CardSelectMark = nullptr;
    TImage* CardCursor = nullptr;
    QTimer* Timer1 = nullptr;
    // Information panel.
    TPanel* InfoPanel = nullptr;
    QLabel* BoardNoLabel = nullptr;
    QLabel* VulLabel = nullptr;
    QLabel* DealerLabel = nullptr;
    QLabel* ContractLabel = nullptr;
    QLabel* DeclarerLabel = nullptr;
    TPanel* AuctionPanel = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    TPanel* BidBtnPanel = nullptr;
    TPanel* PlayPanel = nullptr;
    QLabel* TrickNsLabel = nullptr;
    QLabel* TrickEwLabel = nullptr;
    TPanel* ContractPanel = nullptr;
    TImage* ContractImage1 = nullptr;
    TImage* ContractImage2 = nullptr;
    QPushButton* AuctionStartBtn = nullptr;
    QPushButton* PlayStartBtn = nullptr;
    QPushButton* ContinueBtn = nullptr;
    TShape* ButtonBorder = nullptr;
    QLabel* SessionStartLabel = nullptr;
    QLabel* FreePlayLabel = nullptr;
    QWidget* StatusBar = nullptr;
    std::array<QLabel*, 5> StatusPanels{};  // StatusBar0..StatusBar4
    QLabel* StatusBar4 = nullptr;           // the short notices
    // Menu items by name (NewSessionCmd ...) and the twelve action buttons.
    std::vector<QAction*> MenuItems;
    std::array<TBitBtn*, 12> ActionButtons{};
    QTimer* Timer2 = nullptr;
    QTimer* Timer4 = nullptr;
    QTimer* Timer5 = nullptr;

    QAction* menuItem(std::string_view name) const;
};

extern MainWindowControls Controls;

// The text of a message-table entry in the user-interface language, given its English
// text; English until game control installs its message table.
using CaptionLookup = std::function<QString(const char* english)>;
void setCaptionLookup(CaptionLookup lookup);
QString captionText(const char* english);

// Binds the controls of `window` into Controls and gives the menu items and action buttons
// their captions, the action buttons their font and the compass and auction heading the
// seat letters of the output language. Called once, after LoadCardImages.
void BindMainWindow();

}  // namespace quorvel::table
