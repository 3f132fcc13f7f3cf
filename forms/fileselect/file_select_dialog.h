#pragma once

#include <QDialog>
#include <QString>
#include <filesystem>
#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace keyloom {

class DialogService;

// Enter and keypad Enter in a file window: on list they confirm the name (run), on a push button
// they press it. True when the event was such a key and has been handled.
bool HandleChooserEnter(QObject* watched, QEvent* event, const QWidget* list,
                        const std::function<void()>& run);

// frmFileSelect: lists the *.hex files of the program's folder and returns the chosen bare name.
// Mode 1 opens (the name box is read-only, the list takes the focus), mode 2 saves (the name box
// holds the proposed name for editing and takes the focus, the name selected).
class FileSelectDialog : public QDialog {
    Q_OBJECT

  public:
    // Builds the window for a mode (1 Open, 2 Save) and fills the list. Any other mode shows
    // "type unknown"; the window then closes as soon as it is run.
    FileSelectDialog(int mode, const QString& proposedFileName, const std::filesystem::path& folder,
                     DialogService& dialogs, QWidget* parent = nullptr);

    // Shows the window modally and returns ChosenFileName: the trimmed name, "" for Cancel or an
    // empty name. For an unknown mode previous is returned unchanged.
    QString Run(const QString& previous = QString());

    QString chosenFileName() const { return m_chosen; }
    bool focusPlaced() const { return m_focusPlaced; }
    bool modeKnown() const { return m_mode == 1 || m_mode == 2; }

  public slots:
    void OnRun();        // cmdRun, Enter in the name box, a double click on the list
    void OnCancel();     // cmdCancel, Escape
    void OnFocusTick();  // tmrFocus

  protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FillList(const std::filesystem::path& folder);
    void FocusNameBox();  // Save mode: the name box, its text selected

    int m_mode;
    DialogService& m_dialogs;
    QString m_chosen;
    bool m_focusPlaced = false;
    QListWidget* m_lstFile = nullptr;
    QLineEdit* m_txtSelectFile = nullptr;
    QPushButton* m_cmdRun = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QTimer* m_tmrFocus = nullptr;
};

}  // namespace keyloom
