#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QComboBox;
class QLineEdit;

namespace keyloom {

// What File > Export Picture writes: every layer as pages of a PDF, or the current layer as
// one SVG or PNG picture.
enum class PictureFormat { Pdf, Svg, Png };

struct PictureChoice {
    QString name;  // as typed; the command adds the format's ending when it is missing
    PictureFormat format = PictureFormat::Pdf;
};

// The ending of a format's files: ".pdf", ".svg", ".png".
QString PictureSuffix(PictureFormat format);

// Asks for the name and format of a picture; tests answer in place of the window.
class PictureChooser {
  public:
    virtual ~PictureChooser() = default;
    // baseName is offered with the chosen format's ending; nullopt when cancelled.
    virtual std::optional<PictureChoice> Choose(const QString& baseName) = 0;
};

// frmExportPicture: a name box and the format, with Export and Cancel.
class PictureDialog : public QDialog {
    Q_OBJECT

  public:
    PictureDialog(const QString& baseName, QWidget* parent = nullptr);
    PictureChoice choice() const;

  private:
    void OnFormatChanged();

    QLineEdit* m_txtPictureName = nullptr;
    QComboBox* m_cboPictureFormat = nullptr;
};

class PictureDialogChooser final : public PictureChooser {
  public:
    explicit PictureDialogChooser(QWidget* parent) : m_parent(parent) {}
    std::optional<PictureChoice> Choose(const QString& baseName) override;

  private:
    QWidget* m_parent;
};

}  // namespace keyloom
