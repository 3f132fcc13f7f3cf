/*
 * Shows the RGB presets as columns, placed in twips: each column has a code box, a clickable
 * colour sample and a delay box. Each box's textChanged runs a rule that rewrites its text in
 * place. For code boxes the same rule repaints the sample, so every route that sets a code ends in
 * a painted sample: typing, filling from the image, or the colour chooser. Apply hands all box
 * texts to EditorState::ApplyRgbPresets as one recorded document change, writes back any codes it
 * altered, and reports the outcome through the DialogService. Esc is swallowed, so only Close
 * shuts the window.
 */
#include "forms/rgb/rgb_window.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <string>

#include "core/catalogue/firmware_ids.h"
#include "forms/common/form_look.h"
#include "forms/common/twips.h"
#include "forms/rgb/select_all_line_edit.h"
#include "forms/shared/document_editor.h"
#include "forms/shared/status_control.h"
#include "forms/shared/step_names.h"
#include "platform/dialog_service.h"

namespace keyloom {

namespace {

QString Title() {
    return RgbWindow::tr("RGB Color Preset");
}

// Window size in twips; the constructor converts it with TwipsToPixels and fixes it.
constexpr int kWidthTwips = 12630;
constexpr int kHeightTwips = 2655;
// Column 15 starts at 960 + 720 × 15 = 11760 and, being 735 wide, ends at 12495, inside the 12630
// twips window. Neighbouring columns overlap by 15 twips.
constexpr int kColumnLeft = 960;  // column n at 960 + 720 n
constexpr int kColumnStep = 720;
constexpr int kColumnWidth = 735;
constexpr int kRowHeight = 375;
// Tops of the four rows (number heading, code, sample, delay), each kRowHeight tall.
constexpr int kHeadingTop = 240;
constexpr int kCodeTop = 600;
constexpr int kSampleTop = 960;
constexpr int kDelayTop = 1320;

// Captions of the three row headings; index gives the lblLabelColor_<index> object name, so the
// names run 0, 3, 4 as listed.
struct RowHeading {
    int index;  // lblLabelColor(index)
    int top;
    const char* caption;
};
constexpr RowHeading kRowHeadings[] = {
    {0, kCodeTop, "RGB"}, {3, kSampleTop, "Color"}, {4, kDelayTop, "Delay"}};

// All buttons share top 2160, width 1575 and height kRowHeight; only the left edge differs, and
// the last one ends at 10920 + 1575 = 12495.
struct ButtonPlace {
    const char* name;
    const char* caption;
    int left;
};
constexpr ButtonPlace kButtons[] = {
    {"cmdLoad", "&Load", 7560}, {"cmdApply", "&Apply", 9240}, {"cmdClose", "&Close", 10920}};

// Builds control-array style object names: Indexed("txtRGB_Code", 3) gives "txtRGB_Code_3".
QString Indexed(const char* array, int n) {
    return QString::fromUtf8(array) + QLatin1Char('_') + QString::number(n);
}

// Boxed, centred, word-wrapping caption label, used for both the row headings and the column
// numbers; the caption is also its accessible name.
QLabel* MakeHeading(QWidget* parent, const QString& name, const QString& caption, QRect place) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(KoreanFontPoints(QStringLiteral("돋움체"), 9.75));
    SetColours(label, ColourOfBgr(0xFF8080), SystemWindowColour());
    label->setAccessibleName(caption);
    return label;
}

// Two upper-case hex digits per channel, zero padded: red 255, green 8, blue 0 gives "FF0800".
// Alpha is dropped.
QString CodeOf(const QColor& colour) {
    return QStringLiteral("%1%2%3")
        .arg(colour.red(), 2, 16, QLatin1Char('0'))
        .arg(colour.green(), 2, 16, QLatin1Char('0'))
        .arg(colour.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

std::string Std(const QString& text) {
    return text.toStdString();
}

}  // namespace

RgbWindow::RgbWindow(DocumentEditor& document, DialogService& dialogs, StatusControl& status,
                     ColorChooser chooser, QWidget* parent)
    : QDialog(parent),
      m_document(document),
      m_dialogs(dialogs),
      m_status(status),
      m_chooser(std::move(chooser)) {
    setObjectName(QStringLiteral("frmRGB"));
    setWindowTitle(Title());
    // Fixed tool-window border, no control box, no minimise or maximise button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));
    SetColours(this, ColourOfBgr(0x808080));

    for (const RowHeading& h : kRowHeadings)
        MakeHeading(this, Indexed("lblLabelColor", h.index), QString::fromUtf8(h.caption),
                    TwipsRect(120, h.top, 855, kRowHeight));

    const QFont boxFont = KoreanFontPoints(QStringLiteral("굴림"), 9);
    // i is the array index and n the zero-based preset number used in names and captions; left is
    // that column's x position in twips.
    for (int n = 0; n < kRgbPresetCount; ++n) {
        const auto i = static_cast<size_t>(n);
        const int left = kColumnLeft + kColumnStep * n;
        // Load of the window: headings "No.1".."No.16", empty codes (white samples), delays 0.
        const QString number = QStringLiteral("No.%1").arg(n + 1);
        m_headings[i] = MakeHeading(this, Indexed("llblLabelRGB", n), number,
                                    TwipsRect(left, kHeadingTop, kColumnWidth, kRowHeight));

        m_codes[i] = new SelectAllLineEdit(this);
        m_codes[i]->setObjectName(Indexed("txtRGB_Code", n));
        m_codes[i]->setAccessibleName(number + RgbWindow::tr(" RGB"));
        m_codes[i]->setGeometry(TwipsRect(left, kCodeTop, kColumnWidth, kRowHeight));

        auto* sample = new QFrame(this);
        sample->setObjectName(Indexed("picRGB", n));
        sample->setAccessibleName(number + RgbWindow::tr(" Color"));
        sample->setGeometry(TwipsRect(left, kSampleTop, kColumnWidth, kRowHeight));
        sample->setFrameShape(QFrame::Box);
        sample->setCursor(Qt::PointingHandCursor);
        sample->setToolTip(RgbWindow::tr("클릭하면 색을 고를 수 있습니다."));
        // The window filters this frame's events, so a left click on the sample reaches
        // ChooseColour through eventFilter.
        sample->installEventFilter(this);
        // Samples start white, the colour shown for an empty code box.
        SetColours(sample, Qt::white);
        m_samples[i] = sample;

        m_delays[i] = new SelectAllLineEdit(this);
        m_delays[i]->setObjectName(Indexed("txtRGB_Delay", n));
        m_delays[i]->setAccessibleName(number + RgbWindow::tr(" Delay"));
        m_delays[i]->setGeometry(TwipsRect(left, kDelayTop, kColumnWidth, kRowHeight));

        for (QLineEdit* box : {m_codes[i], m_delays[i]}) {
            box->setAlignment(Qt::AlignCenter);
            box->setFont(boxFont);
        }
        // These are connected before the delay is set to "0", so that first text already passes
        // through the delay rule. n is captured by value, so each lambda keeps its own column.
        connect(m_codes[i], &QLineEdit::textChanged, this, [this, n] { OnCodeChanged(n); });
        connect(m_delays[i], &QLineEdit::textChanged, this, [this, n] { OnDelayChanged(n); });
        m_delays[i]->setText(QStringLiteral("0"));
    }

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("linRule"));
    // Geometry is given in pixels here: a rule 3 pixels high, running from 120 to 12480 twips
    // across.
    line->setGeometry(TwipsToPixels(120), TwipsToPixels(1920), TwipsToPixels(12480 - 120), 3);
    SetColours(line, SystemWindowColour());

    const QFont buttonFont = KoreanFontPoints(QStringLiteral("굴림"), 9.75);
    // Pointers to the button fields, in the same order as kButtons, so the loop can store each new
    // button in its own field.
    QPushButton** buttonSlots[] = {&m_cmdLoad, &m_cmdApply, &m_cmdClose};
    for (size_t k = 0; k < std::size(kButtons); ++k) {
        auto* b = new QPushButton(QString::fromUtf8(kButtons[k].caption), this);
        b->setObjectName(QString::fromUtf8(kButtons[k].name));
        b->setGeometry(TwipsRect(kButtons[k].left, 2160, 1575, kRowHeight));
        b->setFont(buttonFont);
        b->setAutoDefault(false);
        // The caption "&Load" carries an Alt mnemonic; the accessible name drops the ampersand and
        // reads "Load".
        b->setAccessibleName(b->text().remove(QLatin1Char('&')));
        PaintButton(b, ColourOfBgr(0xFFC0C0));
        *buttonSlots[k] = b;
    }
    connect(m_cmdLoad, &QPushButton::clicked, this, &RgbWindow::Load);
    connect(m_cmdApply, &QPushButton::clicked, this, &RgbWindow::Apply);
    connect(m_cmdClose, &QPushButton::clicked, this, &RgbWindow::close);

    // The window opens with the image's presets, so that Apply writes back unchanged every
    // preset the user did not touch. Only a Yrk Custom image keeps presets; elsewhere those
    // bytes are program code and the boxes start empty.
    if (m_document.state().firmwareType() == firmware::kYrkCustom) FillFromImage();
}

void RgbWindow::keyPressEvent(QKeyEvent* event) {
    // Close is the way out; Esc does not drop the boxes' edits.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Only a left-button release on one of the sample frames is consumed. The frame is found by a
// linear scan over the columns, and every other event goes to the base filter.
bool RgbWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int n = 0; n < kRgbPresetCount; ++n) {
            if (watched == m_samples[static_cast<size_t>(n)]) {
                ChooseColour(n);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Rule for code box n: rewrite the text to its normalised form, then paint the sample from the
// kept text.
void RgbWindow::OnCodeChanged(int n) {
    QLineEdit* box = m_codes[static_cast<size_t>(n)];
    const QString kept = QString::fromStdString(NormaliseRgbCodeText(Std(box->text())));
    // Setting the kept text runs this rule again, which then paints the sample.
    if (kept != box->text()) return box->setText(kept);
    // When the kept text gives no colour, the sample is white, as for an empty box. A colour comes
    // back as a number that ColourOfBgr reads in BGR order.
    const auto colour = RgbSampleColour(Std(kept));
    SetColours(m_samples[static_cast<size_t>(n)],
               colour ? ColourOfBgr(static_cast<unsigned>(*colour)) : QColor(Qt::white));
}

// Same rewrite rule for delay box n; setting the kept text re-enters this handler with that text.
void RgbWindow::OnDelayChanged(int n) {
    QLineEdit* box = m_delays[static_cast<size_t>(n)];
    const QString kept = QString::fromStdString(NormaliseRgbDelayText(Std(box->text())));
    if (kept != box->text()) box->setText(kept);
}

// With no chooser set, a click does nothing. The dialog opens on the sample's current colour, or
// white when the code gives none. A cancelled or invalid choice leaves the box alone; a chosen
// colour is written as text, and OnCodeChanged then paints the sample.
void RgbWindow::ChooseColour(int n) {
    if (!m_chooser) return;
    QLineEdit* box = m_codes[static_cast<size_t>(n)];
    const auto current = RgbSampleColour(Std(box->text()));
    const QColor initial =
        current ? ColourOfBgr(static_cast<unsigned>(*current)) : QColor(Qt::white);
    const std::optional<QColor> chosen = m_chooser(initial, this);
    if (chosen && chosen->isValid()) box->setText(CodeOf(*chosen));
}

// Setting the texts runs the boxes' change rules, so each sample repaints and each text is
// normalised just like typed input.
void RgbWindow::FillFromImage() {
    const RgbPresets presets = ReadRgbPresets(m_document.state().image());
    for (size_t n = 0; n < presets.size(); ++n) {
        m_codes[n]->setText(QString::fromStdString(RgbCodeText(presets[n])));
        m_delays[n]->setText(QString::number(presets[n].delay));
    }
}

void RgbWindow::Load() {
    FillFromImage();
    m_dialogs.Inform(RgbWindow::tr("프리셋을 로드하였습니다."), Title(), DialogIcon::Information);
}

// Reads the box texts as they stand at the moment of Apply, so what is written is exactly what the
// boxes show.
void RgbWindow::Apply() {
    RgbBoxTexts codes;
    RgbBoxTexts delays;
    for (size_t n = 0; n < codes.size(); ++n) {
        codes[n] = Std(m_codes[n]->text());
        delays[n] = Std(m_delays[n]->text());
    }
    EditorState& s = m_document.state();
    RgbApplyResult result;
    // The whole ApplyRgbPresets call runs inside RecordDocumentChange under the RGB preset step
    // name. result is filled inside the callback and read after it returns.
    m_document.RecordDocumentChange(StepName(steps::kRgbColorPreset), [&] {
        result = s.ApplyRgbPresets(codes, delays);
    });
    // Codes not six characters long are emptied up to where Apply stopped.
    for (size_t n = 0; n < codes.size(); ++n)
        if (result.value.codes[n] != codes[n])
            m_codes[n]->setText(QString::fromStdString(result.value.codes[n]));

    DialogService& dialogs = m_dialogs;
    // preset is zero-based: preset 0 reads as "No.1" in the messages.
    const QString number = QStringLiteral("No.%1").arg(result.value.preset + 1);
    switch (result.status) {
        // Only a successful apply refreshes the status. Every other branch shows its message and
        // leaves the status as it was.
        case RgbApplyStatus::Applied:
            m_status.RefreshStatus();
            dialogs.Inform(RgbWindow::tr("설정된 프리셋이 적용되었습니다."), Title(),
                           DialogIcon::Information);
            return;
        case RgbApplyStatus::BadDelay: {
            QLineEdit* box = m_delays[static_cast<size_t>(result.value.preset)];
            // A box without a number gets the bare message; a number outside 0..255 (a
            // negative one, say) is named.
            const bool numberTyped = NormaliseRgbDelayText(Std(box->text())) == Std(box->text());
            dialogs.Inform(numberTyped ? RgbWindow::tr("error: delay value\r\n\r\n%1 Delay: "
                                                       "0에서 255 사이의 값을 입력하십시오.")
                                             .arg(number)
                                       : RgbWindow::tr("error: delay value"),
                           Title(), DialogIcon::None);
            // Focus and a full selection move to the failing delay box, so typing replaces its
            // value straight away.
            box->setFocus();
            box->selectAll();
            return;
        }
        // A bad code leaves the focus where it was; the code boxes were already updated from the
        // result above.
        case RgbApplyStatus::BadCode:
            dialogs.Inform(
                RgbWindow::tr("%1 RGB: 16진수 여섯 자리(RRGGBB)가 아닙니다.").arg(number), Title(),
                DialogIcon::Exclamation);
            return;
        case RgbApplyStatus::NoRegion:
            dialogs.Inform(
                RgbWindow::tr("프리셋을 쓸 수 없습니다. 지금 펌웨어에는 RGB 프리셋 영역"
                              "(0x6FC0..0x6FFF)이 없습니다.\r\n\r\n아무것도 쓰지 않았습니다."),
                Title(), DialogIcon::Exclamation);
            return;
        case RgbApplyStatus::NotCustomImage:
            dialogs.Inform(
                RgbWindow::tr("프리셋을 쓸 수 없습니다. 지금 펌웨어는 Yrk Custom 펌웨어가 "
                              "아닙니다.\r\n\r\n이 펌웨어의 0x6FC0..0x6FFF에는 프로그램 코드가 "
                              "있어 덮어쓰지 않습니다. 아무것도 쓰지 않았습니다."),
                Title(), DialogIcon::Exclamation);
            return;
    }
}

// The window deletes itself on close, so the returned pointer is valid only while it is open.
// show() returns at once, and application modality blocks the other windows until Close.
RgbWindow* ShowRgbWindow(DocumentEditor& document, DialogService& dialogs, StatusControl& status,
                         ColorChooser chooser, QWidget* parent) {
    auto* window = new RgbWindow(document, dialogs, status, std::move(chooser), parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    if (parent) window->setWindowIcon(parent->windowIcon());
    CentreOnScreen(window, parent);
    window->show();
    return window;
}

}  // namespace keyloom
