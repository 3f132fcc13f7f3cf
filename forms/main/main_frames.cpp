#include "forms/main/main_frames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "forms/common/twips.h"

namespace keyloom {

namespace {

// Frames: grey with white captions; their children are placed in twips from the frame's corner.
QGroupBox* MakeFrame(QWidget* parent, const char* name, const char* caption) {
    auto* frame = new QGroupBox(QString::fromUtf8(caption), parent);
    frame->setObjectName(QString::fromUtf8(name));
    frame->setFlat(true);
    frame->setStyleSheet(
        QStringLiteral("QGroupBox#%1 { background-color: #808080; border: 1px solid #606060;"
                       " margin: 0px; padding: 0px; }"
                       "QGroupBox#%1::title { subcontrol-origin: padding;"
                       " subcontrol-position: top left; left: 6px; top: 0px;"
                       " color: white; background-color: #808080; }")
            .arg(QString::fromUtf8(name)));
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

}  // namespace

MainFrames BuildMainFrames(QWidget* central) {
    using namespace frames;
    MainFrames f;
    f.source = MakeFrame(central, "fraSource", " Source ");
    f.source->setGeometry(TwipsRect(kLeft, kSourceTop, kWidth, 1220));

    QWidget* statusStrip = MakeStrip(f.source, "picStatus", TwipsRect(120, 240, 10815, 375));
    f.lblStatus = Place(new QLabel(statusStrip), "lblStatus", TwipsRect(60, 45, 10695, 285));

    QWidget* applyStrip = MakeStrip(f.source, "picApplyAllLayer", TwipsRect(1200, 720, 2655, 375));
    f.parts.chkApplyAllLayer =
        Place(new QCheckBox(QStringLiteral("Apply to all layer"), applyStrip), "chkApplyAllLayer",
              TwipsRect(105, 30, 2490, 315));

    QWidget* layerStrip = MakeStrip(f.source, "picLayer", TwipsRect(3960, 720, 5895, 375));
    Place(new QLabel(QStringLiteral("Layer : "), layerStrip), "lblLayer",
          TwipsRect(75, 45, 630, 285));
    f.parts.cboLayer = Place(new QComboBox(layerStrip), "cboLayer", TwipsRect(705, 15, 1800, 345));
    Place(new QLabel(QStringLiteral("to"), layerStrip), "lblToLayer",
          TwipsRect(2580, 45, 225, 285));
    f.parts.cboToLayer =
        Place(new QComboBox(layerStrip), "cboToLayer", TwipsRect(2820, 15, 1800, 345));
    f.parts.cmdLayerCopy = Place(new QPushButton(QStringLiteral("Copy Layer"), layerStrip),
                                 "cmdLayerCopy", TwipsRect(4680, 15, 1185, 345));
    for (QComboBox* list : {f.parts.cboLayer, f.parts.cboToLayer}) list->setEditable(true);
    // Beside the layer strip, to the right edge of the status strip.
    QWidget* layerEdit = MakeStrip(f.source, "picLayerEdit", TwipsRect(9900, 720, 1035, 375));
    f.parts.cmdLayerSwap = Place(new QPushButton(QStringLiteral("Swap"), layerEdit), "cmdLayerSwap",
                                 TwipsRect(15, 15, 495, 345));
    f.parts.cmdLayerClear = Place(new QPushButton(QStringLiteral("Clear"), layerEdit),
                                  "cmdLayerClear", TwipsRect(525, 15, 495, 345));
    for (QPushButton* button : {f.parts.cmdLayerSwap, f.parts.cmdLayerClear})
        button->setAccessibleName(button->text());

    f.chooseKeys = MakeFrame(central, "fraChooseKeys", " Choose Keys ");
    f.chooseKeys->setGeometry(TwipsRect(kLeft, 3840, kWidth, 1205));

    f.lblFileLocation = Place(new QLabel(QStringLiteral("File : "), central), "lblFileLocation",
                              TwipsRect(kLeft, 0, 600, 315));
    f.txtFileLocation =
        Place(new QLineEdit(central), "txtFileLocation", TwipsRect(720, 0, 10455, 315));
    f.txtFileLocation->setReadOnly(true);

    f.parts.sourceFrame = f.source;
    f.parts.chooseKeysFrame = f.chooseKeys;
    return f;
}

}  // namespace keyloom
