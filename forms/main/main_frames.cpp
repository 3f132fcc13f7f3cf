#include "forms/main/main_frames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <iterator>

#include "forms/common/twips.h"

namespace keyloom {

namespace {

// A frame: grey with a darker border and its caption in white at the top left. It draws itself,
// so that its colours reach none of the many keys inside it (a style sheet here would set up
// every child widget through the style sheet machinery, and a palette would be inherited).
class FrameBox final : public QGroupBox {
  public:
    FrameBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        p.setPen(QColor(0x60, 0x60, 0x60));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(Qt::white);
        p.setFont(font());
        p.drawText(QPoint(6, fontMetrics().ascent()), title());
    }
};

// Frames: grey with white captions; their children are placed in twips from the frame's corner.
QGroupBox* MakeFrame(QWidget* parent, const char* name) {
    auto* frame = new FrameBox(QString(), parent);
    frame->setObjectName(QString::fromUtf8(name));
    frame->setFlat(true);
    return frame;
}

QWidget* MakeStrip(QWidget* parent, const char* name, QRect twipsRect) {
    auto* strip = new QWidget(parent);
    strip->setObjectName(QString::fromUtf8(name));
    strip->setAutoFillBackground(true);
    strip->setGeometry(twipsRect);
    return strip;
}

template <typename W>
W* Place(W* widget, const char* name, QRect twipsRect) {
    widget->setObjectName(QString::fromUtf8(name));
    widget->setGeometry(twipsRect);
    return widget;
}

struct FrameCaption {
    const char* name;
    const char* text;
    bool accessible;  // the caption is the control's accessible name too
};
const FrameCaption kFrameCaptions[] = {
    {"fraSource", QT_TRANSLATE_NOOP("keyloom::MainFrames", " Source "), false},
    {"fraChooseKeys", QT_TRANSLATE_NOOP("keyloom::MainFrames", " Choose Keys "), false},
    {"chkApplyAllLayer", QT_TRANSLATE_NOOP("keyloom::MainFrames", "Apply to all layer"), false},
    {"lblLayer", QT_TRANSLATE_NOOP("keyloom::MainFrames", "Layer : "), false},
    {"lblToLayer", QT_TRANSLATE_NOOP("keyloom::MainFrames", "to"), false},
    {"cmdLayerCopy", QT_TRANSLATE_NOOP("keyloom::MainFrames", "Copy Layer"), false},
    {"cmdLayerSwap", QT_TRANSLATE_NOOP("keyloom::MainFrames", "Swap"), true},
    {"cmdLayerClear", QT_TRANSLATE_NOOP("keyloom::MainFrames", "Clear"), true},
    {"lblFileLocation", QT_TRANSLATE_NOOP("keyloom::MainFrames", "File : "), false},
    {"lblEmptyHint",
     QT_TRANSLATE_NOOP("keyloom::MainFrames",
                       "File > New (Ctrl+N) 로 새 펌웨어를 만들거나 File > Open (Ctrl+O) 으로 "
                       "펌웨어 파일을 여세요."),
     true},
};

}  // namespace

void SetMainFrameCaptions(QWidget* central) {
    for (const FrameCaption& c : kFrameCaptions) {
        auto* widget = central->findChild<QWidget*>(QString::fromUtf8(c.name));
        if (!widget) continue;
        const QString text = QCoreApplication::translate("keyloom::MainFrames", c.text);
        if (auto* frame = qobject_cast<QGroupBox*>(widget))
            frame->setTitle(text);
        else if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(text);
        if (c.accessible) widget->setAccessibleName(text);
    }
}

MainFrames BuildMainFrames(QWidget* central) {
    using namespace frames;
    MainFrames f;
    f.source = MakeFrame(central, "fraSource");
    f.source->setGeometry(TwipsRect(kLeft, kSourceTop, kWidth, 1220));

    QWidget* statusStrip = MakeStrip(f.source, "picStatus", TwipsRect(120, 240, 10815, 375));
    f.lblStatus = Place(new QLabel(statusStrip), "lblStatus", TwipsRect(60, 45, 10695, 285));
    // Shown while the document's program code is a bundled stand-in.
    const QString standIn = QCoreApplication::translate("keyloom::MainWindow",
                                                        "대체 코드: 플래시할 수 없는 파일입니다");
    f.lblStandIn =
        Place(new QLabel(standIn, statusStrip), "lblStandIn", TwipsRect(5400, 45, 5355, 285));
    f.lblStandIn->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f.lblStandIn->setAccessibleName(standIn);
    f.lblStandIn->setToolTip(QCoreApplication::translate(
        "keyloom::MainWindow",
        "이 문서는 프로그램에 들어 있는 대체 템플릿으로 만들어졌습니다. 편집과 저장은 되지만, "
        "플래시하면 키보드가 입력을 멈춥니다.\n제조사의 펌웨어 파일을 templates 폴더에 넣고 "
        "다시 만들거나, 제조사의 파일을 열어 편집하세요."));
    QPalette warning = f.lblStandIn->palette();
    warning.setColor(QPalette::WindowText, QColor(0xA0, 0x00, 0x00));
    f.lblStandIn->setPalette(warning);
    f.lblStandIn->hide();

    // Swap and Clear (left of the row) need room for their captions: the "Apply to all layer"
    // strip gives up the empty part at its right end.
    constexpr int kEditButtonWidth = 690;
    constexpr int kEditStripWidth = 3 * 15 + 2 * kEditButtonWidth;
    constexpr int kApplyLeft = 120 + kEditStripWidth + 45;
    QWidget* applyStrip =
        MakeStrip(f.source, "picApplyAllLayer", TwipsRect(kApplyLeft, 720, 3855 - kApplyLeft, 375));
    f.parts.chkApplyAllLayer = Place(new QCheckBox(applyStrip), "chkApplyAllLayer",
                                     TwipsRect(105, 30, 3855 - kApplyLeft - 165, 315));

    // The layer lists are wider than the original 1800 twips, which clip "Layer Temporarily"
    // in the Korean fonts installed here: the strip keeps its place and grows to the right
    // edge of the status strip, and both lists take the room.
    constexpr int kListWidth = 2340;
    constexpr int kListsGrowth = 2 * (kListWidth - 1800);
    QWidget* layerStrip =
        MakeStrip(f.source, "picLayer", TwipsRect(3960, 720, 5895 + kListsGrowth, 375));
    Place(new QLabel(layerStrip), "lblLayer", TwipsRect(75, 45, 630, 285));
    f.parts.cboLayer =
        Place(new QComboBox(layerStrip), "cboLayer", TwipsRect(705, 15, kListWidth, 345));
    constexpr int kToLeft = 705 + kListWidth + 75;
    Place(new QLabel(layerStrip), "lblToLayer", TwipsRect(kToLeft, 45, 225, 285));
    f.parts.cboToLayer = Place(new QComboBox(layerStrip), "cboToLayer",
                               TwipsRect(kToLeft + 240, 15, kListWidth, 345));
    f.parts.cmdLayerCopy = Place(new QPushButton(layerStrip), "cmdLayerCopy",
                                 TwipsRect(kToLeft + 240 + kListWidth + 60, 15, 1185, 345));
    for (QComboBox* list : {f.parts.cboLayer, f.parts.cboToLayer}) list->setEditable(true);
    // Swap and Clear act on the same lists as Copy Layer. The layer strip reaches the right edge
    // of the status strip, so they take the free room at the left of the row.
    QWidget* layerEdit =
        MakeStrip(f.source, "picLayerEdit", TwipsRect(120, 720, kEditStripWidth, 375));
    f.parts.cmdLayerSwap =
        Place(new QPushButton(layerEdit), "cmdLayerSwap", TwipsRect(15, 15, kEditButtonWidth, 345));
    f.parts.cmdLayerClear = Place(new QPushButton(layerEdit), "cmdLayerClear",
                                  TwipsRect(30 + kEditButtonWidth, 15, kEditButtonWidth, 345));

    f.chooseKeys = MakeFrame(central, "fraChooseKeys");
    f.chooseKeys->setGeometry(TwipsRect(kLeft, 3840, kWidth, 1205));

    // Until a firmware is loaded the frame is empty: say where to start.
    QWidget* hintStrip = MakeStrip(f.chooseKeys, "picEmptyHint", TwipsRect(120, 300, 10815, 675));
    f.lblEmptyHint = Place(new QLabel(hintStrip), "lblEmptyHint", TwipsRect(0, 0, 10815, 675));
    f.lblEmptyHint->setAlignment(Qt::AlignCenter);
    f.lblEmptyHint->setWordWrap(true);
    // The only Korean text of the empty window, drawn without hinting: hinting a first Korean
    // glyph sets the hinter up for the script from sample glyphs all over the font file, which
    // start-up would read before its first paint for a line that looks the same unhinted.
    QFont hintFont = f.lblEmptyHint->font();
    hintFont.setHintingPreference(QFont::PreferNoHinting);
    f.lblEmptyHint->setFont(hintFont);

    f.lblFileLocation =
        Place(new QLabel(central), "lblFileLocation", TwipsRect(kLeft, 0, 600, 315));
    f.txtFileLocation =
        Place(new QLineEdit(central), "txtFileLocation", TwipsRect(720, 0, 10455, 315));
    f.txtFileLocation->setReadOnly(true);

    // Tab follows the row from left to right: Swap, Clear, the check box, the lists, Copy Layer.
    QWidget* const row[] = {f.parts.cmdLayerSwap, f.parts.cmdLayerClear, f.parts.chkApplyAllLayer,
                            f.parts.cboLayer,     f.parts.cboToLayer,    f.parts.cmdLayerCopy};
    for (size_t i = 1; i < std::size(row); ++i) QWidget::setTabOrder(row[i - 1], row[i]);

    f.parts.sourceFrame = f.source;
    f.parts.chooseKeysFrame = f.chooseKeys;
    SetMainFrameCaptions(central);
    return f;
}

}  // namespace keyloom
