#include "forms/main/command_host.h"

#include <QPointer>
#include <QTimer>

#include "forms/main/main_window.h"
#include "forms/main/undo/undo_history.h"

namespace keyloom {

namespace {

class TimerPause final : public StatusPause {
  public:
    explicit TimerPause(MainWindow& window) : m_window(&window) { m_window->PauseStatusRefresh(); }
    ~TimerPause() override {
        if (m_window) m_window->ResumeStatusRefresh();
    }

  private:
    QPointer<MainWindow> m_window;
};

class HistoryEdit final : public DocumentEdit {
  public:
    explicit HistoryEdit(std::unique_ptr<UndoHistory::Edit> edit) : m_edit(std::move(edit)) {}

  private:
    std::unique_ptr<UndoHistory::Edit> m_edit;
};

class MainWindowHost final : public CommandHost {
  public:
    explicit MainWindowHost(MainWindow& window) : m_window(window) {}
    MainState& state() override { return m_window.state(); }
    DialogService& dialogs() override { return m_window.dialogs(); }
    MainViews& views() override { return m_window.views(); }
    QWidget* window() override { return &m_window; }
    bool ConfirmDiscardChanges(const QString& title) override {
        return m_window.ConfirmDiscardChanges(title);
    }
    bool NewForFirmwareId(const std::string& id) override { return m_window.NewForFirmwareId(id); }
    void FinishKeymapRead(KeymapReadStatus status) override { m_window.FinishKeymapRead(status); }
    void HighlightPosition(int position) override { m_window.views().HighlightPosition(position); }
    void ClearSelection() override {
        m_window.state().selectedPosition = -1;
        m_window.views().HighlightPosition(-1);
    }
    void RefreshSourceView() override { m_window.views().RefreshSourceView(); }
    void SetFileLocation(const QString& text) override { m_window.SetFileLocation(text); }
    void SetCaption(const QString& caption) override { m_window.SetCaption(caption); }
    void RefreshStatus() override { m_window.RefreshStatus(); }
    std::unique_ptr<StatusPause> PauseStatus() override {
        return std::make_unique<TimerPause>(m_window);
    }
    std::unique_ptr<DocumentEdit> BeginDocumentEdit(const QString& text) override {
        return std::make_unique<HistoryEdit>(m_window.history().Begin(text));
    }
    void ClearDocumentHistory() override { m_window.history().Clear(); }
    void MarkDocumentSaved() override { m_window.history().MarkSaved(); }

  private:
    MainWindow& m_window;
};

}  // namespace

std::unique_ptr<CommandHost> MakeMainWindowHost(MainWindow& window) {
    return std::make_unique<MainWindowHost>(window);
}

}  // namespace keyloom
