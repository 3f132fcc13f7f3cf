#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUndoStack>
#include <functional>
#include <memory>

#include "forms/main/undo/document_delta.h"

class QAction;

namespace keyloom {

class MainViews;

// What the history needs of the window whose document it keeps.
class UndoWindow {
  public:
    virtual ~UndoWindow() = default;
    virtual EditorState& state() = 0;
    virtual MainViews& views() = 0;
    virtual QString Caption() const = 0;
    virtual QString FileLocation() const = 0;
    virtual void SetCaption(const QString& caption) = 0;
    virtual void SetFileLocation(const QString& text) = 0;
    // Brings menus, views and sizes into line with the document.
    virtual void RefreshStatus() = 0;
};

// The main window's undo history: one step per change of the document (image, key map,
// firmware, layout, dirty flags) made in the window or its tool windows, at most kLimit steps.
//
// Begin() is the one way in: from then until the returned edit ends, everything done to the
// document is one step, pushed when the edit ends if the document then differs. Record() is the
// same around one function call. Undo and redo restore the document, the window caption and the
// "File : " box as they were, and redraw (menus, layer list and palette when the firmware or
// layout changed, then the view). New and Open clear the history. Save keeps it and marks the
// saved point: at that point the dirty flags are clear; away from it, a part counts as changed
// when a step between here and the saved point changed it (or it was changed before).
class UndoHistory : public QObject {
    Q_OBJECT

  public:
    static constexpr int kLimit = 200;

    // What a step restores of the window beside the document.
    struct ViewTexts {
        QString caption;
        QString fileLocation;
        bool operator==(const ViewTexts&) const = default;
    };

    // The Edit menu's entries (mnuUndo, mnuRedo) are wired by the window through Attach.
    UndoHistory(std::unique_ptr<UndoWindow> window, QObject* parent);

    // Captions, enabled states and shortcuts of the Edit menu's entries follow the history.
    void Attach(QAction* undo, QAction* redo);
    // The entries' captions in the language now in force.
    void Retranslate();
    // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z typed in a text box (the layer lists' text parts) undo and
    // redo the document, not the box's text.
    void RouteShortcutsFrom(QWidget* textBox);

    // One step named text ("배정: Layer 1, Esc → F1") for what happens to the document
    // until the edit ends. An edit begun while another is open belongs to the outer one.
    class Edit {
      public:
        ~Edit();
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;

      private:
        friend class UndoHistory;
        Edit(UndoHistory& history, const QString& text);
        QPointer<UndoHistory> m_history;
        bool m_outer = false;
        QString m_text;
        Document m_before;
        ViewTexts m_textsBefore;
    };
    std::unique_ptr<Edit> Begin(const QString& text);
    // Runs change inside an edit.
    void Record(const QString& text, const std::function<void()>& change);
    void Clear();
    // The document was saved: this is the point where nothing is unsaved.
    void MarkSaved();

    void Undo();
    void Redo();

    const QUndoStack& stack() const { return m_stack; }
    // Memory the steps hold (bytes, roughly).
    std::size_t Bytes() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    friend class DocumentStep;
    ViewTexts CurrentTexts() const;
    void End(Edit& edit);
    void Restore(const DocumentDelta& delta, DocumentDelta::Side side, const ViewTexts& leaving,
                 const ViewTexts& entering);
    void SettleFlags();
    void Redraw(FirmwareType firmwareTypeBefore, LayoutId layoutIdBefore);

    std::unique_ptr<UndoWindow> m_window;
    QUndoStack m_stack;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    int m_recording = 0;
    bool m_clearedWhileRecording = false;
    // Save has marked a point since the history was last cleared.
    bool m_savedSinceClear = false;
};

}  // namespace keyloom
