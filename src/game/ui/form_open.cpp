// The splash form.
#include "game/ui/form_open.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace quorvel::game {

namespace {

// The panel owns the returned label. The font size is set in pixels, and the object name lets
// showEvent find the label again.
QLabel* titleLine(QWidget* parent, const QString& name, const QString& text, int pixels,
                  bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// A spade drawn on the button face: the form's one picture.
QPixmap spadePicture(const QColor& face) {
    // The picture is filled with the button-face colour so that it blends with the window
    // background set in the constructor.
    QPixmap picture(128, 128);
    picture.fill(face);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font("DejaVu Sans");
    font.setPixelSize(110);
    painter.setFont(font);
    painter.setPen(QColor(0, 64, 0));
    painter.drawText(picture.rect(), Qt::AlignCenter, QString::fromUtf8("♠"));
    return picture;
}

}  // namespace

TGauge::TGauge(QWidget* parent) : QWidget(parent) {
    setObjectName("Gauge1");
    setFixedSize(15, 15);
}

void TGauge::setProgress(int percent) {
    // Values outside 0-100 are clamped. For example, 130 draws a full circle and -5 draws an empty
    // one.
    m_progress = std::clamp(percent, 0, 100);
}

void TGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the one-pixel outline inside the widget's 15x15 area.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(192, 192, 192));
    painter.drawEllipse(box);
    painter.setBrush(palette().color(QPalette::Dark));
    // Qt angles are in sixteenths of a degree. The pie starts at twelve o'clock (90°), and a
    // negative span runs clockwise. For example, 25 percent gives -25*360*16/100 = -1440, which is
    // -90°, a quarter turn.
    painter.drawPie(box, 90 * 16, -m_progress * 360 * 16 / 100);
}

TFormOpen::TFormOpen() {
    setObjectName("FormOpen");
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(377, 161);
    setAutoFillBackground(true);
    // The window background takes the button-face colour of the current palette.
    const QColor face = palette().color(QPalette::Button);
    QPalette p = palette();
    p.setColor(QPalette::Window, face);
    setPalette(p);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(rect());
    auto* picture = new QLabel(panel);
    picture->setObjectName("Image7");
    picture->setPixmap(spadePicture(face));
    picture->setGeometry(8, 16, 128, 128);
    titleLine(panel, "Image1", "Contract Bridge", 16, false)->setGeometry(150, 14, 200, 21);
    titleLine(panel, "Image2", "Quorvel", 24, true)->setGeometry(150, 40, 200, 27);
    titleLine(panel, "Image3", "Version 13.30", 12, false)->setGeometry(150, 76, 200, 15);
    titleLine(panel, "Image4", "Play against the computer", 12, false)
        ->setGeometry(150, 130, 220, 14);
    Gauge1 = new TGauge(panel);
    // The gauge sits in the top-right corner with an 8-pixel margin.
    Gauge1->move(width() - 15 - 8, 8);
    Label1 = new QLabel(panel);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setAutoFillBackground(true);
    // The notice spans from the title column (x 150) to 8 pixels from the right edge: 377-150-8 =
    // 219 pixels.
    Label1->resize(width() - 150 - 8, 48);
    Label1->hide();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The form is centred on the primary screen. Without one, it keeps its default position.
        move(screen->geometry().center() - rect().center());
    }
}

void TFormOpen::showEvent(QShowEvent* event) {
    // Every show starts the gauge at zero and hides any earlier notice.
    Gauge1->setProgress(0);
    auto* image3 = findChild<QLabel*>("Image3");
    // The notice is placed 2 pixels above the version line. This relies on the object name
    // "Image3" given by titleLine.
    Label1->move(image3->x(), image3->y() - 2);
    Label1->hide();
    QWidget::showEvent(event);
}

void TFormOpen::gaugeStep(int percent) {
    Gauge1->setProgress(percent);
    // repaint() paints synchronously, so progress shows even though no events are processed.
    repaint();
}

void TFormOpen::showNotice(const QString& text) {
    // Over the version line, which it hides while it shows.
    Label1->setText(text);
    // Label1 fills its own background, so while visible it covers the version line beneath it.
    Label1->setVisible(!text.isEmpty());
    repaint();
}

}  // namespace quorvel::game
